# The build's own version, read once at configure time: `git describe` of the source tree
# when it is a git work tree, else nothing (a source tarball), so --version then shows the
# project version alone. Programs include "build_version.h" through zoriva_build_version.
set(ZORIVA_BUILD_ID "")
find_package(Git QUIET)
if(GIT_FOUND AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/.git)
  execute_process(
    COMMAND ${GIT_EXECUTABLE} describe --always --dirty --tags
    WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}
    OUTPUT_VARIABLE ZORIVA_BUILD_ID
    OUTPUT_STRIP_TRAILING_WHITESPACE
    ERROR_QUIET
    RESULT_VARIABLE describe_result)
  if(NOT describe_result EQUAL 0)
    set(ZORIVA_BUILD_ID "")
  endif()
endif()
# Only characters that are safe inside a C string literal survive.
string(REGEX REPLACE "[^A-Za-z0-9._+~-]" "" ZORIVA_BUILD_ID "${ZORIVA_BUILD_ID}")
configure_file(${CMAKE_CURRENT_SOURCE_DIR}/cmake/build_version.h.in
               ${CMAKE_BINARY_DIR}/generated/build_version.h @ONLY)
add_library(zoriva_build_version INTERFACE)
target_include_directories(zoriva_build_version INTERFACE ${CMAKE_BINARY_DIR}/generated)
