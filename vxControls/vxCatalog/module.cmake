# The description column (vxCatalogDescriptions.cpp) includes every file of
# descriptions/: the list is written here at configure time, and the glob is
# looked at again on every build, so a new .def file needs no other edit.
file(GLOB vx_description_files CONFIGURE_DEPENDS "${MODULE_DIR}/descriptions/*.def")
list(SORT vx_description_files)
set(vx_description_includes "// Written by vxControls/vxCatalog/module.cmake: every descriptions/*.def.\n")
foreach(file IN LISTS vx_description_files)
  get_filename_component(stem "${file}" NAME_WE)
  string(APPEND vx_description_includes "#undef VX_DESCRIPTIONS_MODULE\n#define VX_DESCRIPTIONS_MODULE \"${stem}\"\n"
         "#include \"vxControls/vxCatalog/descriptions/${stem}.def\"\n")
endforeach()
file(CONFIGURE OUTPUT "${CMAKE_BINARY_DIR}/vxcatalog/vxCatalogDescriptionFiles.inc"
     CONTENT "${vx_description_includes}" @ONLY)
target_include_directories(${TARGET} PRIVATE "${CMAKE_BINARY_DIR}/vxcatalog")
