# Each library shows its users only its own folder. Sources include headers
# by their path from the top ("console/core/console.hpp"), so a library's
# include root is a folder in the build tree that holds just a link to its
# own source folder at that path: a program that links only console_core
# cannot include console/devices/... by accident, since no root it sees has
# that path.
#
#   rbp_library_root(TARGET FOLDER)   e.g. rbp_library_root(console_core console/core)
#
# also names the target rbp::TARGET, the name its users link.
function(rbp_library_root target folder)
  set(root "${PROJECT_BINARY_DIR}/library_roots/${target}")
  get_filename_component(parent "${root}/${folder}" DIRECTORY)
  file(MAKE_DIRECTORY "${parent}")
  if(NOT EXISTS "${root}/${folder}")
    file(CREATE_LINK "${PROJECT_SOURCE_DIR}/${folder}" "${root}/${folder}" SYMBOLIC)
  endif()
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE "${root}")
  else()
    target_include_directories(${target} PUBLIC "${root}")
  endif()
  add_library(rbp::${target} ALIAS ${target})
endfunction()
