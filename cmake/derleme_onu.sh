#!/bin/sh
# Compiler launcher of the build (CMAKE_CXX_COMPILER_LAUNCHER): runs the
# compile it is given, through the compiler cache when that is the first word.
#
#   derleme_onu.sh [--pch-onbelleksiz] [ccache] c++ ... -o out ...
#
# Before a precompiled header is built, its old file is removed. CMake builds
# a PCH as "-include cmake_pch.hxx -o cmake_pch.hxx.gch", and GCC takes the
# old cmake_pch.hxx.gch beside the header for that -include: the new PCH was
# then built on top of the old one, and its cache entry differed from that
# of a PCH built in a fresh folder (every clone missed it and every file
# compiled against it).
#
# With --pch-onbelleksiz a PCH is compiled without the cache (the first word
# after the option): a test folder's PCH served from the cache has made the
# compiles that used it hang until they ran out of memory, for a reason not
# found. Its other compiles still go through the cache.
onbelleksiz=
if [ "$1" = "--pch-onbelleksiz" ]; then
  onbelleksiz=1
  shift
fi
onceki=
pch=
for arg in "$@"; do
  if [ "$onceki" = "-o" ]; then
    case $arg in *.gch) pch=$arg ;; esac
  fi
  onceki=$arg
done
if [ -n "$pch" ]; then
  rm -f "$pch"
  case $1 in
    *ccache) [ -n "$onbelleksiz" ] && shift ;;
  esac
fi
exec "$@"
