# Checks that every backend procedure called through `rpc(` (or the offline
# queue's `kuyrukluCagir(`) from src/ outside
# the data layer (src/veri) is called from one file only: a read or write that
# two screens make lives once in src/veri, with its reader, and the screens
# call that.
#
#   cmake -DKOK=<root of the tree> -P yordam_tekligi.cmake
#
# A call's names are the string literals between `rpc(` and its first comma
# (or semicolon), so a choice between two procedures counts both. A name
# passed in a variable is not seen.
cmake_minimum_required(VERSION 3.25)
if(NOT KOK)
  message(FATAL_ERROR "KOK is not set")
endif()

file(GLOB_RECURSE _dosyalar RELATIVE "${KOK}" "${KOK}/src/*.cpp" "${KOK}/src/*.h")
list(SORT _dosyalar)
set(_adlar)
foreach(_d ${_dosyalar})
  if(_d MATCHES "^src/veri/")
    continue()
  endif()
  file(READ "${KOK}/${_d}" _metin)
  string(REGEX MATCHALL "(rpc|kuyrukluCagir)\\([^,;]*" _cagrilar "${_metin}")
  foreach(_c ${_cagrilar})
    string(REGEX MATCHALL "\"[a-z0-9_]+\"" _bulunan "${_c}")
    foreach(_a ${_bulunan})
      string(REPLACE "\"" "" _a "${_a}")
      if(NOT _a IN_LIST _adlar)
        list(APPEND _adlar ${_a})
      endif()
      if(NOT _d IN_LIST _yerler_${_a})
        list(APPEND _yerler_${_a} ${_d})
      endif()
    endforeach()
  endforeach()
endforeach()

set(_hatalar)
list(SORT _adlar)
foreach(_a ${_adlar})
  list(LENGTH _yerler_${_a} _n)
  if(_n GREATER 1)
    list(JOIN _yerler_${_a} ", " _yerler)
    list(APPEND _hatalar "\"${_a}\" is called from ${_n} files outside src/veri (${_yerler}): give it one reader in src/veri")
  endif()
endforeach()

if(_hatalar)
  # Printed unwrapped, one line each, before the failure.
  list(JOIN _hatalar "\n" _metin)
  message("${_metin}")
  list(LENGTH _hatalar _n)
  message(FATAL_ERROR "${_n} procedures are called from more than one file outside src/veri")
endif()
list(LENGTH _adlar _n)
message(STATUS "${_n} procedures, each called from one file outside src/veri")
