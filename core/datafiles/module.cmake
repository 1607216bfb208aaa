# The IDE's embedded data files: embed_data.py copies the files of data/ (and
# the licence texts of the libraries the IDE uses) into the build folder and
# writes vxDataFilesData.cpp, which pulls every file in with .incbin.
find_program(VX_DATA_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH)
if(NOT VX_DATA_PYTHON)
  find_program(VX_DATA_PYTHON python3 REQUIRED)
endif()
set(vx_data_out "${CMAKE_BINARY_DIR}/vxdatafiles")
file(GLOB_RECURSE vx_data_inputs CONFIGURE_DEPENDS "${MODULE_DIR}/data/*")
add_custom_command(
  OUTPUT "${vx_data_out}/vxDataFilesData.cpp"
  COMMAND "${VX_DATA_PYTHON}" "${MODULE_DIR}/tools/embed_data.py"
          --out "${vx_data_out}" --data "${MODULE_DIR}/data"
  DEPENDS "${MODULE_DIR}/tools/embed_data.py" "${CMAKE_SOURCE_DIR}/cmake/embed_files.py" ${vx_data_inputs}
  COMMENT "Building embedded data files"
  VERBATIM)
target_sources(${TARGET} PRIVATE "${vx_data_out}/vxDataFilesData.cpp")
