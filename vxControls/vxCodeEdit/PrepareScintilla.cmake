# Makes the patched copy of the Scintilla and Lexilla sources the code editor
# is built from. Run with cmake -P; SOURCE is the unpacked scite package,
# DEST the copy in the build folder, PATCHES the patch files to apply, STAMP
# the file touched when done. The package itself is never changed.

file(REMOVE_RECURSE "${DEST}")
foreach(part IN ITEMS scintilla/include scintilla/src lexilla/include lexilla/lexlib)
  get_filename_component(parent "${DEST}/${part}" DIRECTORY)
  file(MAKE_DIRECTORY "${parent}")
  file(COPY "${SOURCE}/${part}" DESTINATION "${parent}")
endforeach()

find_program(PATCH_PROGRAM patch REQUIRED)
# The list arrives with its separators escaped, to pass the command line whole.
string(REPLACE "\\;" ";" PATCHES "${PATCHES}")
foreach(p IN LISTS PATCHES)
  execute_process(
    COMMAND "${PATCH_PROGRAM}" -p1 --batch --forward --silent -i "${p}"
    WORKING_DIRECTORY "${DEST}"
    RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "Applying ${p} to the Scintilla sources failed")
  endif()
endforeach()
file(TOUCH "${STAMP}")
