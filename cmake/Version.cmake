# Writes the version header: the project version and the commit of the
# source tree (its short hash, "unknown" outside a git checkout). Run at
# configure time and at every build; the header is rewritten only when its
# text changes, so a build without a new commit recompiles nothing.
#
#   cmake -DSRC=<source dir> -DOUT=<header> -DVERSION=<x.y.z> -P cmake/Version.cmake
execute_process(
  COMMAND git -C ${SRC} rev-parse --short HEAD
  OUTPUT_VARIABLE COMMIT
  OUTPUT_STRIP_TRAILING_WHITESPACE
  RESULT_VARIABLE _rc
  ERROR_QUIET)
if(NOT _rc EQUAL 0 OR COMMIT STREQUAL "")
  set(COMMIT unknown)
endif()
string(REPLACE "." ";" _parts ${VERSION})
list(GET _parts 0 MAJOR)
list(GET _parts 1 MINOR)
list(GET _parts 2 PATCH)
configure_file(${SRC}/cmake/version.h.in ${OUT} @ONLY)
