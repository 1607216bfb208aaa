# The toolkit for vexa programs: the C interface (this folder) over the
# toolkit, built as libvxcontrols.so.1 into the toolchain's library folder,
# with the SDL libraries it needs beside it. The toolchain's vendor package
# (pkg/vendor) reaches it through links in its vxHost module's lib/ folder, so
# a program that imports a vendor/vxControls module links the library and
# gets a copy of it and of SDL beside itself without any option.
set(VXCAPI_LIB_DIR "${VEXA_TOOLCHAIN_DIR}/lib/linux-x86_64")
file(GLOB VXCAPI_SOURCES CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/vxcapi/*.cpp")
add_library(vxcapi SHARED ${VXCAPI_SOURCES})
target_link_libraries(vxcapi PRIVATE vxcontrols)
vx_warnings(vxcapi)
# Only the C interface is exported; the toolkit's own symbols stay inside.
# The vexa runtime's procedures it calls come from the program.
set_target_properties(vxcapi PROPERTIES
  OUTPUT_NAME vxcontrols VERSION 1.0.0 SOVERSION 1
  LIBRARY_OUTPUT_DIRECTORY "${VXCAPI_LIB_DIR}"
  INSTALL_RPATH "\$ORIGIN" BUILD_WITH_INSTALL_RPATH ON
  CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON
  LINK_DEPENDS "${CMAKE_SOURCE_DIR}/vxcapi/exports.map")
# Programs copy the library beside themselves: it carries no debug information.
target_link_options(vxcapi PRIVATE "-Wl,--version-script=${CMAKE_SOURCE_DIR}/vxcapi/exports.map" "-Wl,--exclude-libs,ALL"
                    "-Wl,--strip-debug")

# SDL beside the library (the runtime lays libSDL3.so.0 there already), and
# the links the vendor package names.
set(VXCAPI_PKG_LIB "${VEXA_TOOLCHAIN_DIR}/pkg/vendor/vxControls/vxHost/lib")
set(VXCAPI_UP "../../../../../lib/linux-x86_64")
add_custom_command(
  OUTPUT "${VXCAPI_LIB_DIR}/libSDL3_ttf.so.0" "${VXCAPI_LIB_DIR}/libSDL3_image.so.0" "${VXCAPI_PKG_LIB}/libvxcontrols.so"
  COMMAND ${CMAKE_COMMAND} -E copy "$<TARGET_FILE:SDL3_ttf::SDL3_ttf>" "${VXCAPI_LIB_DIR}/libSDL3_ttf.so.0"
  COMMAND ${CMAKE_COMMAND} -E copy "$<TARGET_FILE:SDL3_image::SDL3_image>" "${VXCAPI_LIB_DIR}/libSDL3_image.so.0"
  COMMAND ${CMAKE_COMMAND} -E make_directory "${VXCAPI_PKG_LIB}"
  COMMAND ${CMAKE_COMMAND} -E create_symlink "${VXCAPI_UP}/libvxcontrols.so.1" "${VXCAPI_PKG_LIB}/libvxcontrols.so"
  COMMAND ${CMAKE_COMMAND} -E create_symlink "${VXCAPI_UP}/libSDL3.so.0" "${VXCAPI_PKG_LIB}/libSDL3.so.0"
  COMMAND ${CMAKE_COMMAND} -E create_symlink "${VXCAPI_UP}/libSDL3_ttf.so.0" "${VXCAPI_PKG_LIB}/libSDL3_ttf.so.0"
  COMMAND ${CMAKE_COMMAND} -E create_symlink "${VXCAPI_UP}/libSDL3_image.so.0" "${VXCAPI_PKG_LIB}/libSDL3_image.so.0"
  DEPENDS "$<TARGET_FILE:SDL3_ttf::SDL3_ttf>" "$<TARGET_FILE:SDL3_image::SDL3_image>"
  COMMENT "Laying SDL and the vendor package's links beside the toolkit library")
add_custom_target(vxcapi_files ALL DEPENDS "${VXCAPI_LIB_DIR}/libSDL3_ttf.so.0" "${VXCAPI_LIB_DIR}/libSDL3_image.so.0"
                                           "${VXCAPI_PKG_LIB}/libvxcontrols.so")
add_dependencies(vxcapi_files vexa_pkg vxrt_sdl3)
add_dependencies(vxcapi vxcapi_files)

# The generator of the catalogued controls' headers and shims and of the
# vexa modules of every header (vxcapi/tool/), run by hand after the
# catalogue or a header changes; the test fails while a checked-in file
# differs from what it writes. The library is the generator itself, which
# the tests also run on a catalogue of their own.
add_library(vxcapi_genlib STATIC "${CMAKE_SOURCE_DIR}/vxcapi/tool/capigen.cpp"
                                 "${CMAKE_SOURCE_DIR}/vxcapi/tool/vexamodules.cpp")
target_link_libraries(vxcapi_genlib PUBLIC vxcontrols)
vx_warnings(vxcapi_genlib)
add_executable(vxcapi_gen "${CMAKE_SOURCE_DIR}/vxcapi/tool/capigen_main.cpp")
target_link_libraries(vxcapi_gen PRIVATE vxcapi_genlib)
vx_warnings(vxcapi_gen)
add_test(NAME vxcapi_generated_files_current COMMAND vxcapi_gen "${CMAKE_SOURCE_DIR}" --check)
