# Each library shows its users only its own headers. Sources include headers
# by their path from the top ("console/core/console.hpp"), so a library's
# include root is a folder in the build tree that holds, at that path, links
# to its own headers only: those beside its own sources (rotator/link.hpp
# for link.cpp), the folder's header-only ones (no source beside them), and
# the folder's subfolders (data). A program that links only console_core
# cannot include console/devices/... by accident, and one that links
# rotator_protocol cannot include rotator/antenna.hpp, whose source is
# another library's.
#
#   rbp_library_root(TARGET FOLDER)   e.g. rbp_library_root(console_core console/core)
#
# also names the target rbp::TARGET, the name its users link.
function(rbp_library_root target folder)
  set(root "${PROJECT_BINARY_DIR}/library_roots/${target}")
  set(source_folder "${PROJECT_SOURCE_DIR}/${folder}")
  set(own "${root}/${folder}")
  # A build tree made before the roots held single headers has a link to the
  # whole folder here.
  if(IS_SYMLINK "${own}")
    file(REMOVE "${own}")
  endif()
  file(MAKE_DIRECTORY "${own}")
  get_target_property(sources ${target} SOURCES)
  set(source_names "")
  if(sources)
    foreach(source IN LISTS sources)
      get_filename_component(name "${source}" NAME_WE)
      list(APPEND source_names "${name}")
    endforeach()
  endif()
  file(GLOB headers RELATIVE "${source_folder}" CONFIGURE_DEPENDS "${source_folder}/*.hpp")
  file(GLOB entries RELATIVE "${source_folder}" "${source_folder}/*")
  set(wanted "")
  foreach(header IN LISTS headers)
    get_filename_component(name "${header}" NAME_WE)
    if(EXISTS "${source_folder}/${name}.cpp" AND NOT name IN_LIST source_names)
      continue()  # another library's header
    endif()
    list(APPEND wanted "${header}")
  endforeach()
  foreach(entry IN LISTS entries)
    if(IS_DIRECTORY "${source_folder}/${entry}")
      list(APPEND wanted "${entry}")
    endif()
  endforeach()
  # Links left from an earlier configuration that are no longer the library's.
  file(GLOB present RELATIVE "${own}" "${own}/*")
  foreach(entry IN LISTS present)
    if(NOT entry IN_LIST wanted)
      file(REMOVE "${own}/${entry}")
    endif()
  endforeach()
  foreach(entry IN LISTS wanted)
    if(NOT EXISTS "${own}/${entry}")
      file(CREATE_LINK "${source_folder}/${entry}" "${own}/${entry}" SYMBOLIC)
    endif()
  endforeach()
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE "${root}")
  else()
    target_include_directories(${target} PUBLIC "${root}")
  endif()
  add_library(rbp::${target} ALIAS ${target})
endfunction()
