# Removes every file that the last `cmake --install` of a build put in
# place, as listed in its install_manifest.txt, and then each folder the
# list names (a line ending in "/", made by that install) once it is empty.
# Folders that were there before (bin, man1...) stay, and so does a folder
# that still holds something.
#   cmake -DMANIFEST=build/release/install_manifest.txt -P packaging/uninstall.cmake
if(NOT EXISTS "${MANIFEST}")
  message(FATAL_ERROR "Nothing to uninstall: ${MANIFEST} does not exist (run make install first)")
endif()
file(STRINGS "${MANIFEST}" installed)
set(folders "")
set(made "")
foreach(path IN LISTS installed)
  if(path MATCHES "/$")
    string(REGEX REPLACE "/$" "" folder "${path}")
    list(APPEND made "${folder}")
    continue()
  endif()
  if(EXISTS "${path}" OR IS_SYMLINK "${path}")
    message(STATUS "Removing ${path}")
    file(REMOVE "${path}")
  endif()
  get_filename_component(folder "${path}" DIRECTORY)
  list(APPEND folders "${folder}")
endforeach()
# Deepest first, as the list has them: a folder empties as its own
# folders go.
foreach(folder IN LISTS made)
  file(GLOB left LIST_DIRECTORIES true "${folder}/*")
  if(IS_DIRECTORY "${folder}" AND NOT IS_SYMLINK "${folder}" AND NOT left)
    message(STATUS "Removing ${folder}/")
    file(REMOVE_RECURSE "${folder}")
  endif()
endforeach()
# A list written before folders were recorded: the project's own doc
# folder still goes once it is empty.
list(REMOVE_DUPLICATES folders)
foreach(folder IN LISTS folders)
  get_filename_component(name "${folder}" NAME)
  file(GLOB left "${folder}/*")
  if(name STREQUAL "radio-beam-pointer" AND IS_DIRECTORY "${folder}" AND NOT left)
    file(REMOVE_RECURSE "${folder}")
  endif()
endforeach()
file(REMOVE "${MANIFEST}")
