# Fails when the screen kit (src/ortak/ogeler) writes a size of its own: a
# font size, a padding or a margin in pixels in a style sheet, or a layout
# gap or margin as a number other than 0. The kit takes its sizes from the
# scales of tema/olcek.h: "font-size:@yaziKucuk;", "padding:@boslukInce
# @boslukAra;", tema::px(tema::Bosluk::ara), tema::kenarlar(...). Comments are
# not read.
#
#   cmake -DKOK=<project root> -P olcek_kiti.cmake
cmake_policy(VERSION 3.20)
include("${CMAKE_CURRENT_LIST_DIR}/satir_tarama.cmake")
if(NOT KOK)
  message(FATAL_ERROR "KOK is not set")
endif()

set(_css "(font-size|padding|margin)(-[a-z]+)?:[ \t]*[0-9]+px")
set(_duzen "(setSpacing|setHorizontalSpacing|setVerticalSpacing)[ \t]*\\([ \t]*[1-9]|(setContentsMargins|QMargins)[ \t]*\\([0-9 \t,]*[1-9][0-9 \t,]*\\)")

set(_bulunan "")
set(_sayac 0)
file(GLOB _dosyalar "${KOK}/src/ortak/ogeler/*.cpp" "${KOK}/src/ortak/ogeler/*.h")
foreach(_d ${_dosyalar})
  math(EXPR _sayac "${_sayac} + 1")
  tarama_oku("${_d}" _asil)
  set(_metin "${_asil}")
  string(REGEX REPLACE "/\\*([^*]|\\*+[^*/])*\\*+/" "" _metin "${_metin}")
  string(REGEX REPLACE "//[^\n]*" "" _metin "${_metin}")
  if(NOT _metin MATCHES "${_css}" AND NOT _metin MATCHES "${_duzen}")
    continue()
  endif()
  file(RELATIVE_PATH _yol "${KOK}" "${_d}")
  eslesen_satirlar("${_yol}" "${_asil}" "${_metin}" "" "" _bulunan "${_css}" "${_duzen}")
endforeach()
if(_sayac EQUAL 0)
  message(FATAL_ERROR "no kit file under ${KOK}/src/ortak/ogeler")
endif()
if(_bulunan)
  message(FATAL_ERROR "the screen kit writes a size of its own; take it from tema/olcek.h:\n${_bulunan}")
endif()
message(STATUS "${_sayac} kit files, every size from the scales")
