# Fails when a screen file (every folder of src/ but the layers below the
# screens: platform, zemvar, veri, kurallar, servis, tema) writes a
# colour of its own: a colour word ("white", "Qt::black", "gri"), a hex value
# or a colour function (rgb(, rgba(, hsl(, QColor(0x..)). A screen gives a
# widget a role (ortak/ogeler/rol.h) or a theme role ("@metinIkincil",
# tema::Rol); the colours live in src/tema. Comments are not read.
#
#   cmake -DKOK=<project root> -P renk_yok.cmake
cmake_policy(VERSION 3.20)
include("${CMAKE_CURRENT_LIST_DIR}/satir_tarama.cmake")
if(NOT KOK)
  message(FATAL_ERROR "KOK is not set")
endif()

set(_kelimeler "white|black|red|green|blue|yellow|orange|purple|pink|gray|grey|brown|cyan|magenta|transparent|navy|teal|lime|maroon|olive|silver|gold|violet|indigo")
set(_turkce "beyaz|siyah|kirmizi|kırmızı|yesil|yeşil|mavi|sari|sarı|turuncu|mor|pembe|gri|kahverengi|lacivert")
# Words, also Qt's darkGray and lightGray; the text is lower-cased first.
set(_kelime "(^|[^a-z0-9_])(dark|light)?(${_kelimeler})([^a-z0-9_]|$)")
set(_turkceKelime "(^|[^a-z0-9_])(${_turkce})([^a-z0-9_]|$)")
set(_deger "(^|[^a-z0-9_/&])#[0-9a-f][0-9a-f][0-9a-f]([0-9a-f]|[0-9a-f][0-9a-f][0-9a-f]|[0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f])?([^0-9a-z_]|$)|(^|[^a-z_.>])(rgba?|hsla?|hsva?|qrgba?)[ \t]*\\(|qcolor[ \t]*\\([ \t]*(0x|[0-9]|\")|qcolor::from(rgb|hsl|hsv|string)")

set(_bulunan "")
set(_sayi 0)
# The homes, the shared screen areas and the shell: a home moved out of
# src/ortak or src/sayfalar stays under the check.
file(GLOB _alanlar LIST_DIRECTORIES true RELATIVE "${KOK}/src" "${KOK}/src/*")
list(REMOVE_ITEM _alanlar platform zemvar veri kurallar servis tema)
foreach(_alan ${_alanlar})
  if(NOT IS_DIRECTORY "${KOK}/src/${_alan}")
    continue()
  endif()
  file(GLOB_RECURSE _dosyalar "${KOK}/src/${_alan}/*.cpp" "${KOK}/src/${_alan}/*.h")
  foreach(_d ${_dosyalar})
    math(EXPR _sayi "${_sayi} + 1")
    tarama_oku("${_d}" _asil)
    string(TOLOWER "${_asil}" _metin)
    string(REPLACE "://" ":_/" _metin "${_metin}")
    # The CSS property, not a colour (a print page's preformatted text).
    string(REPLACE "white-space" "" _metin "${_metin}")
    string(REGEX REPLACE "/\\*([^*]|\\*+[^*/])*\\*+/" "" _metin "${_metin}")
    string(REGEX REPLACE "//[^\n]*" "" _metin "${_metin}")
    # Turkish colour words only in code: a text for people may name a colour
    # (the settings page finds the theme chooser by "mavi").
    string(REGEX REPLACE "\"[^\"\n]*\"" "\"\"" _kod "${_metin}")
    if(NOT _metin MATCHES "${_kelime}" AND NOT _metin MATCHES "${_deger}" AND NOT _kod MATCHES "${_turkceKelime}")
      continue()
    endif()
    file(RELATIVE_PATH _yol "${KOK}" "${_d}")
    # Where: line by line.
    eslesen_satirlar("${_yol}" "${_asil}" "${_metin}" "${_kod}" "${_turkceKelime}" _bulunan "${_kelime}" "${_deger}")
  endforeach()
endforeach()
if(_sayi EQUAL 0)
  message(FATAL_ERROR "no screen file under ${KOK}/src")
endif()
if(_bulunan)
  message(FATAL_ERROR "a screen writes a colour; give it a role (ortak/ogeler/rol.h) or a theme role:\n${_bulunan}")
endif()
message(STATUS "${_sayi} screen files, no colour written in them")
