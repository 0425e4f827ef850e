# A folder of the interface, and signatures/, is one library or one part of
# one: every .cpp file in it belongs there. quillet_folder_sources(VAR) sets
# VAR to the .cpp files of the folder of the .cmake file that calls it; a new
# file is picked up when the build runs again.
function(quillet_folder_sources out)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.cpp)
  set(${out} ${sources} PARENT_SCOPE)
endfunction()
