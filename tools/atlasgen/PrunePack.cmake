# Removes the files under ROOT that the pack no longer makes, so a picture,
# sound or data file taken out of the sources does not linger in the build
# (the start-up list loads whole folders, and would still find it). ROOT is
# also CMake's build folder for assets/, so CMake's own files there stay.
#   cmake -DROOT=<pack folder> -DKEEP=<file listing the pack's files> -P PrunePack.cmake
cmake_minimum_required(VERSION 3.20)
file(STRINGS ${KEEP} keep)
file(GLOB_RECURSE present LIST_DIRECTORIES false RELATIVE ${ROOT} ${ROOT}/*)
foreach(f ${present})
  if(f MATCHES "^CMakeFiles/" OR f MATCHES "^[^/]*\\.cmake$" OR f STREQUAL "Makefile")
    continue()
  endif()
  if(NOT "${ROOT}/${f}" IN_LIST keep)
    message(STATUS "Removing a file the pack no longer makes: ${ROOT}/${f}")
    file(REMOVE ${ROOT}/${f})
  endif()
endforeach()
