# Fails when a source file outside the JSON readers turns a backend number
# into an integer by a bare conversion (`qint64(j.get<double>())`,
# `static_cast<int>(...get<double>())`, `qRound(...get<double>())`): a value
# past the integer's range is undefined behaviour there. The checked readers
# of platform/json (`json::tamSayiMi`, `kisaTamSayiMi`, `tamKisim`,
# `enYakinTam`, `msMi`) say "nothing" instead. Comments are not read.
#
#   cmake -DKOK=<project root> -P tamsayi_donusumu.cmake
cmake_policy(VERSION 3.20)
if(NOT KOK)
  message(FATAL_ERROR "KOK is not set")
endif()

set(_donusum "(^|[^a-z0-9_:])(qint64|qint32|quint64|quint32|int|long|uint|unsigned|int64_t)[ \t]*\\(|static_cast<[^>]*(int|long)[^>]*>[ \t]*\\(|qround(64)?[ \t]*\\(|l?lround[ \t]*\\(")
set(_desen "(${_donusum})[^§]*get<(double|float)>")

file(GLOB_RECURSE _dosyalar "${KOK}/src/*.cpp" "${KOK}/src/*.h")
set(_bulunan "")
set(_sayi 0)
foreach(_d ${_dosyalar})
  file(RELATIVE_PATH _yol "${KOK}" "${_d}")
  if(_yol MATCHES "^src/platform/json")
    continue()
  endif()
  math(EXPR _sayi "${_sayi} + 1")
  file(READ "${_d}" _asil)
  if(NOT _asil MATCHES "get<(double|float)>")
    continue()
  endif()
  # A ";" would split the text into a CMake list; it also ends a statement,
  # which is as far as one conversion reaches.
  string(REPLACE ";" "§" _asil "${_asil}")
  string(REPLACE "[" "‹" _asil "${_asil}")
  string(REPLACE "]" "›" _asil "${_asil}")
  string(TOLOWER "${_asil}" _metin)
  string(REGEX REPLACE "//[^\n]*" "" _metin "${_metin}")
  string(REPLACE "\n" ";" _satirlar "${_metin}")
  string(REPLACE "\n" ";" _asilSatirlar "${_asil}")
  set(_no 0)
  foreach(_s IN LISTS _satirlar)
    if(_s MATCHES "${_desen}")
      list(GET _asilSatirlar ${_no} _a)
      string(STRIP "${_a}" _a)
      string(REPLACE "§" ";" _a "${_a}")
      string(REPLACE "‹" "[" _a "${_a}")
      string(REPLACE "›" "]" _a "${_a}")
      math(EXPR _n "${_no} + 1")
      string(APPEND _bulunan "${_yol}:${_n}: ${_a}\n")
    endif()
    math(EXPR _no "${_no} + 1")
  endforeach()
endforeach()
if(_sayi EQUAL 0)
  message(FATAL_ERROR "no source file under ${KOK}/src")
endif()
if(_bulunan)
  message(FATAL_ERROR "a backend number turned into an integer unchecked; read it with json::tamSayiMi, kisaTamSayiMi, tamKisim, enYakinTam or msMi:\n${_bulunan}")
endif()
message(STATUS "${_sayi} source files, every integer read checked")
