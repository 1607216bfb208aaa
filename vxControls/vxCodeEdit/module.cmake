# The code editor is built on the Scintilla editing component and Lexilla's
# lexer framework, compiled from the unpacked scite source package into the
# static library vxscintilla with their own flags. Only the component's core
# and lexlib are used: no shipped platform layer, no Lexilla.cxx and none of
# the shipped lexers; the platform layer (scinvx/), the lexers and the lexer
# catalogue are ours and live in the toolkit library.
#
# The sources are copied into the build folder and patched there (patches/),
# so the unpacked package stays pristine.

if(NOT VXEDIT_SCITE_DIR OR NOT EXISTS "${VXEDIT_SCITE_DIR}/scintilla/src/Editor.cxx")
  message(FATAL_ERROR "VXEDIT_SCITE_DIR must point at the unpacked scite 5.3.3 source package")
endif()

set(VXSCI_DIR "${CMAKE_BINARY_DIR}/vxscintilla")
set(VXSCI_PATCHES "${MODULE_DIR}/patches/case-words.patch" "${MODULE_DIR}/patches/regex-steps.patch"
  "${MODULE_DIR}/patches/regex-fold.patch" "${MODULE_DIR}/patches/regex-stop.patch"
  "${MODULE_DIR}/patches/regex-prev.patch")
set(VXSCI_STAMP "${VXSCI_DIR}.stamp")

file(GLOB vxsci_inputs CONFIGURE_DEPENDS
  "${VXEDIT_SCITE_DIR}/scintilla/include/*"
  "${VXEDIT_SCITE_DIR}/scintilla/src/*.cxx" "${VXEDIT_SCITE_DIR}/scintilla/src/*.h"
  "${VXEDIT_SCITE_DIR}/lexilla/include/*"
  "${VXEDIT_SCITE_DIR}/lexilla/lexlib/*.cxx" "${VXEDIT_SCITE_DIR}/lexilla/lexlib/*.h")
set(vxsci_outputs "")
set(vxsci_sources "")
foreach(f IN LISTS vxsci_inputs)
  file(RELATIVE_PATH rel "${VXEDIT_SCITE_DIR}" "${f}")
  list(APPEND vxsci_outputs "${VXSCI_DIR}/${rel}")
  if(rel MATCHES "\\.cxx$")
    list(APPEND vxsci_sources "${VXSCI_DIR}/${rel}")
  endif()
endforeach()

string(REPLACE ";" "\\;" vxsci_patch_arg "${VXSCI_PATCHES}")
add_custom_command(
  OUTPUT "${VXSCI_STAMP}"
  BYPRODUCTS ${vxsci_outputs}
  COMMAND "${CMAKE_COMMAND}" "-DSOURCE=${VXEDIT_SCITE_DIR}" "-DDEST=${VXSCI_DIR}"
          "-DPATCHES=${vxsci_patch_arg}" "-DSTAMP=${VXSCI_STAMP}"
          -P "${MODULE_DIR}/PrepareScintilla.cmake"
  DEPENDS ${vxsci_inputs} ${VXSCI_PATCHES} "${MODULE_DIR}/PrepareScintilla.cmake"
  COMMENT "Copying and patching the Scintilla and Lexilla sources"
  VERBATIM)
add_custom_target(vxscintilla_sources DEPENDS "${VXSCI_STAMP}")

add_library(vxscintilla STATIC ${vxsci_sources})
add_dependencies(vxscintilla vxscintilla_sources)
target_include_directories(vxscintilla SYSTEM PUBLIC
  "${VXSCI_DIR}/scintilla/include"
  "${VXSCI_DIR}/scintilla/src"
  "${VXSCI_DIR}/lexilla/include"
  "${VXSCI_DIR}/lexilla/lexlib")
# The component calls back into the platform layer, which lives in the
# toolkit library: the two static libraries depend on each other.
target_link_libraries(vxscintilla PRIVATE ${TARGET})

add_dependencies(${TARGET} vxscintilla_sources)
target_link_libraries(${TARGET} PUBLIC vxscintilla)
