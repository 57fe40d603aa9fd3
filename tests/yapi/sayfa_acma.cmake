# Fails when code opens a page past the panel's one call: a page is opened by
# `panel::sayfaAc` (ortak/ogeler/panel.h), which first asks the open page
# whether it shows that page in itself (the restaurant register shows
# "Siparişler" on its "Kasa" tab, keeping its basket), and only then sets the
# current page. A direct `panelSayfasi().ayarla(` would build the page anew.
# Only ortak/ogeler/panel.cpp, where that call lives, sets the value. Comments
# are not read.
#
#   cmake -DKOK=<project root> -P sayfa_acma.cmake
cmake_policy(VERSION 3.20)
include("${CMAKE_CURRENT_LIST_DIR}/satir_tarama.cmake")
if(NOT KOK)
  message(FATAL_ERROR "KOK is not set")
endif()

set(_bulunan "")
set(_sayi 0)
file(GLOB_RECURSE _dosyalar "${KOK}/src/*.cpp" "${KOK}/src/*.h")
foreach(_d ${_dosyalar})
  file(RELATIVE_PATH _yol "${KOK}" "${_d}")
  if(_yol STREQUAL "src/ortak/ogeler/panel.cpp")
    continue()
  endif()
  math(EXPR _sayi "${_sayi} + 1")
  tarama_oku("${_d}" _asil)
  string(REGEX REPLACE "//[^\n]*" "" _metin "${_asil}")
  if(NOT _metin MATCHES "panelSayfasi\\(\\)[ \t\n]*\\.[ \t\n]*ayarla[ \t]*\\(")
    continue()
  endif()
  eslesen_satirlar("${_yol}" "${_asil}" "${_metin}" "" "" _bulunan "panelSayfasi\\(\\)[ \t]*\\.[ \t]*ayarla[ \t]*\\(")
endforeach()

if(NOT _bulunan STREQUAL "")
  message(FATAL_ERROR "A page opened past panel::sayfaAc, which asks the open page first:\n${_bulunan}")
endif()
message(STATUS "Page opening: none of ${_sayi} files opens a page past panel::sayfaAc")
