#!/bin/sh
# Compiler launcher of the build (CMAKE_CXX_COMPILER_LAUNCHER): runs the
# compile it is given, through the compiler cache when that is the first word.
#
# Before a precompiled header is built, its old file is removed. CMake builds
# a PCH as "-include cmake_pch.hxx -o cmake_pch.hxx.gch", and GCC takes the
# old cmake_pch.hxx.gch beside the header for that -include: the new PCH was
# then built on top of the old one. Such a PCH differed from one built fresh
# (the compiler cache missed it in every other clone, and with it every file
# compiled against it), and one served from the cache made the compiles that
# used it hang until they ran out of memory.
onceki=
for arg in "$@"; do
  if [ "$onceki" = "-o" ]; then
    case $arg in *.gch) rm -f "$arg" ;; esac
  fi
  onceki=$arg
done
exec "$@"
