# Each library has an include root of its own: a folder in the build tree
# holding links to the library's headers at their usual paths
# (build/include/quillet_pdf_read/pdf/read/pdf_document.h). A library passes
# that folder on to whatever links it, and no other: a target finds the
# headers of itself and of the libraries it links, and an include across an
# arrow the links do not draw fails to build. The code keeps spelling its
# includes from the repository's root (#include "pdf/read/pdf_document.h").

get_filename_component(QUILLET_SOURCE_ROOT ${CMAKE_CURRENT_LIST_DIR}/.. ABSOLUTE)

# quillet_include_root(<target> <PUBLIC|PRIVATE|INTERFACE> [<header>...])
#
# Lays out the target's folder, build/include/<target>/, with the header of
# each of its sources (x.h beside x.cpp) and the headers named (the headers
# without a source, relative to the current source folder), and puts the
# folder on the target's include path in the given scope. Call it once the
# target has all its sources.
function(quillet_include_root target scope)
  set(root ${CMAKE_BINARY_DIR}/include/${target})
  get_target_property(source_folder ${target} SOURCE_DIR)
  get_target_property(sources ${target} SOURCES)
  set(headers)
  foreach(source IN LISTS sources)
    if(NOT source MATCHES "\\.(cpp|c)$" OR source MATCHES "^\\$<")
      continue()
    endif()
    cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${source_folder} NORMALIZE)
    cmake_path(REPLACE_EXTENSION source LAST_ONLY .h OUTPUT_VARIABLE header)
    if(EXISTS ${header})
      list(APPEND headers ${header})
    endif()
  endforeach()
  foreach(header IN LISTS ARGN)
    cmake_path(ABSOLUTE_PATH header BASE_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR} NORMALIZE)
    if(NOT EXISTS ${header})
      message(FATAL_ERROR "${target}: no header ${header}")
    endif()
    list(APPEND headers ${header})
  endforeach()
  list(REMOVE_DUPLICATES headers)

  set(links)
  foreach(header IN LISTS headers)
    file(RELATIVE_PATH relative ${QUILLET_SOURCE_ROOT} ${header})
    set(link ${root}/${relative})
    list(APPEND links ${link})
    get_filename_component(link_folder ${link} DIRECTORY)
    file(MAKE_DIRECTORY ${link_folder})
    file(CREATE_LINK ${header} ${link} RESULT link_failure SYMBOLIC)
    if(link_failure)
      # Where links cannot be made (Windows without the right to make them),
      # a copy, brought up to date whenever the header changes.
      file(COPY_FILE ${header} ${link} ONLY_IF_DIFFERENT)
      set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${header})
    endif()
  endforeach()
  # A header that has left the library leaves its folder too.
  file(GLOB_RECURSE present LIST_DIRECTORIES false ${root}/*)
  foreach(stale IN LISTS present)
    if(NOT stale IN_LIST links)
      file(REMOVE ${stale})
    endif()
  endforeach()

  target_include_directories(${target} ${scope} ${root})
endfunction()
