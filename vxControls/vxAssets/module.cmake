# Embedded assets: make_assets.py converts and subsets the fonts, draws the
# pictures, gathers the licence texts and writes vxAssetsData.cpp, which pulls
# every file in with .incbin. Slow steps are cached in the dependency cache.
# VX_ASSET_GLYPH_TEXTS names the UTF-8 texts (set by the program that uses the
# toolkit) whose characters the Chinese font subset must cover.
find_program(VX_ASSET_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH)
if(NOT VX_ASSET_PYTHON)
  find_program(VX_ASSET_PYTHON python3 REQUIRED)
endif()
set(VX_DEPS_ROOT "$ENV{VXEDIT_DEPS_ROOT}")
if(NOT VX_DEPS_ROOT)
  get_filename_component(VX_DEPS_ROOT "${VXEDIT_SCITE_DIR}" DIRECTORY)
endif()
string(REPLACE ";" "|" vx_asset_prefixes "${CMAKE_PREFIX_PATH}")
set(vx_assets_out "${CMAKE_BINARY_DIR}/vxassets")
file(GLOB_RECURSE vx_asset_inputs CONFIGURE_DEPENDS "${MODULE_DIR}/data/*")
set(vx_asset_glyph_args "")
foreach(text IN LISTS VX_ASSET_GLYPH_TEXTS)
  list(APPEND vx_asset_glyph_args --glyph-text "${text}")
endforeach()
add_custom_command(
  OUTPUT "${vx_assets_out}/vxAssetsData.cpp"
  COMMAND "${VX_ASSET_PYTHON}" "${MODULE_DIR}/tools/make_assets.py"
          --out "${vx_assets_out}" --data "${MODULE_DIR}/data"
          --deps-root "${VX_DEPS_ROOT}" --scite-dir "${VXEDIT_SCITE_DIR}"
          --cache "${VX_DEPS_ROOT}/assets-cache" --prefix "${vx_asset_prefixes}"
          ${vx_asset_glyph_args}
  DEPENDS "${MODULE_DIR}/tools/make_assets.py" "${CMAKE_SOURCE_DIR}/cmake/embed_files.py" ${vx_asset_inputs}
          ${VX_ASSET_GLYPH_TEXTS}
  COMMENT "Building embedded assets"
  VERBATIM)
target_sources(${TARGET} PRIVATE "${vx_assets_out}/vxAssetsData.cpp")
