# Fails when a source file outside the JSON readers turns a backend number
# into an integer by a bare conversion (`qint64(j.get<double>())`,
# `static_cast<int>(...get<double>())`, `qRound(...get<double>())`): a value
# past the integer's range is undefined behaviour there. The checked readers
# of platform/json (`json::tamSayiMi`, `kisaTamSayiMi`, `tamKisim`,
# `enYakinTam`, `msMi`) say "nothing" instead. Comments are not read.
#
#   cmake -DKOK=<project root> -P tamsayi_donusumu.cmake
cmake_policy(VERSION 3.20)
include("${CMAKE_CURRENT_LIST_DIR}/satir_tarama.cmake")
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
  tarama_oku("${_d}" _asil)
  if(NOT _asil MATCHES "get<(double|float)>")
    continue()
  endif()
  # "§" (a ";") ends a statement, which is as far as one conversion reaches.
  string(TOLOWER "${_asil}" _metin)
  string(REGEX REPLACE "//[^\n]*" "" _metin "${_metin}")
  eslesen_satirlar("${_yol}" "${_asil}" "${_metin}" "" "" _bulunan "${_desen}")
endforeach()
if(_sayi EQUAL 0)
  message(FATAL_ERROR "no source file under ${KOK}/src")
endif()
if(_bulunan)
  message(FATAL_ERROR "a backend number turned into an integer unchecked; read it with json::tamSayiMi, kisaTamSayiMi, tamKisim, enYakinTam or msMi:\n${_bulunan}")
endif()
message(STATUS "${_sayi} source files, every integer read checked")
