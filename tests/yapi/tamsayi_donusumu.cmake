# Fails when a source file outside the JSON readers turns a backend number
# into an integer by a bare conversion (`qint64(j.get<double>())`,
# `static_cast<int>(...get<double>())`, `qRound(...get<double>())`), or a
# real that one of the project's own number readers gave (`stok_ortak::sN`,
# `muhasebe::nd`, `masalar::n`, `json::gercek`/`gercekMi`, the file-local
# `n(`, `nd(`, `sayi(` and `...Sayi(` helpers, `sayiOku`, `adetOku`,
# `sayiMi`, `sayiCozGercek`, `khm::al`) in the same statement: a value past
# the integer's range is undefined behaviour there (and GCC's UBSan does not
# see it). The checked readers of platform/json (`json::tamSayiMi`,
# `kisaTamSayiMi`, `tamKisim`, `enYakinTam`, `msMi`, `kirpikTamSayi`) say
# "nothing" instead; a conversion of what one of them gave is one of a whole
# number and passes. Comments are not read.
#
#   cmake -DKOK=<project root> -P tamsayi_donusumu.cmake
cmake_policy(VERSION 3.20)
include("${CMAKE_CURRENT_LIST_DIR}/satir_tarama.cmake")
if(NOT KOK)
  message(FATAL_ERROR "KOK is not set")
endif()

set(_donusum "(^|[^a-z0-9_:])(qint64|qint32|quint64|quint32|int|long|uint|unsigned|int64_t)[ \t]*\\(|static_cast<[^>]*(int|long)[^>]*>[ \t]*\\(|qround(64)?[ \t]*\\(|l?lround[ \t]*\\(")
set(_desen "(${_donusum})[^§]*get<(double|float)>")
# The readers that give a real, by name (the text is read in lower case).
set(_okuyucular "sn|nd|n|gercek|gercekmi|sayicozgercek|sayioku|adetoku|sayimi|[a-z_]*sayi|khm::al")
set(_okuyucu_deseni "(${_donusum})([^§]*[^a-z0-9_])?(${_okuyucular})[ \t]*\\(")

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
  # "§" (a ";") ends a statement, which is as far as one conversion reaches;
  # a checked reader ends it as well: what it gives is a whole number.
  string(TOLOWER "${_asil}" _metin)
  string(REGEX REPLACE "//[^\n]*" "" _metin "${_metin}")
  string(REGEX REPLACE "json::(tamkisim|enyakintam|msmi|kisatamsayimi|kisatamsayi|tamsayimi|tamsayi|kirpiktamsayi)[ \t]*\\("
                       "§(" _metin "${_metin}")
  # The whole text first: a file none of whose statements converts a read
  # number is not gone through line by line.
  if(NOT _metin MATCHES "${_desen}" AND NOT _metin MATCHES "${_okuyucu_deseni}")
    continue()
  endif()
  eslesen_satirlar("${_yol}" "${_asil}" "${_metin}" "" "" _bulunan "${_desen}" "${_okuyucu_deseni}")
endforeach()
if(_sayi EQUAL 0)
  message(FATAL_ERROR "no source file under ${KOK}/src")
endif()
if(_bulunan)
  message(FATAL_ERROR "a backend number turned into an integer unchecked; read it with json::tamSayiMi, kisaTamSayiMi, tamKisim, enYakinTam or msMi:\n${_bulunan}")
endif()
message(STATUS "${_sayi} source files, every integer read checked")
