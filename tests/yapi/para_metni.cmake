# Fails when a file under src/ other than zemvar/para.{h,cpp} writes a money
# text of its own: a line that turns a number into text (QString::number,
# .arg, sayiTr, trSayi, gercekMetni, sayiMetni, metinHali, ...) and writes a
# "₺" or a "TL" beside it. Money reads one way everywhere: a screen calls one
# of the texts of zemvar/para.h. A label that only names the unit ("Tutar
# (₺)") passes; comments are not read.
#
#   cmake -DKOK=<project root> -P para_metni.cmake
cmake_policy(VERSION 3.20)
include("${CMAKE_CURRENT_LIST_DIR}/satir_tarama.cmake")
if(NOT KOK)
  message(FATAL_ERROR "KOK is not set")
endif()

# A text literal holding the lira sign or the word TL.
set(_isaret "\"[^\"\n]*₺|\"([^\"\n]*[^A-Za-z\"\n])?TL([^A-Za-z\"\n][^\"\n]*)?\"")
# A number turned into text on the same line.
set(_sayi "(QString::number|sayiTr|trSayi|gercekMetni|sayiMetni|metinHali|hamMetin|_metin|degerMetni)[ \t]*\\(|\\.arg[ \t]*\\(|setNum[ \t]*\\(")

set(_bulunan "")
set(_sayac 0)
file(GLOB_RECURSE _dosyalar "${KOK}/src/*.cpp" "${KOK}/src/*.h")
foreach(_d ${_dosyalar})
  file(RELATIVE_PATH _yol "${KOK}" "${_d}")
  if(_yol MATCHES "^src/zemvar/para\\.(h|cpp)$")
    continue()
  endif()
  math(EXPR _sayac "${_sayac} + 1")
  tarama_oku("${_d}" _asil)
  set(_metin "${_asil}")
  string(REGEX REPLACE "/\\*([^*]|\\*+[^*/])*\\*+/" "" _metin "${_metin}")
  string(REGEX REPLACE "(^|\n)[ \t]*//[^\n]*" "\\1" _metin "${_metin}")
  string(REGEX REPLACE "([;{}),])[ \t]*//[^\n]*" "\\1" _metin "${_metin}")
  if(_metin MATCHES "${_isaret}" AND _metin MATCHES "${_sayi}")
    string(REPLACE "\n" ";" _ls "${_metin}")
    string(REPLACE "\n" ";" _as "${_asil}")
    set(_no 0)
    foreach(_s IN LISTS _ls)
      if(_s MATCHES "${_isaret}" AND _s MATCHES "${_sayi}")
        list(GET _as ${_no} _a)
        string(STRIP "${_a}" _a)
        string(REPLACE "§" ";" _a "${_a}")
        string(REPLACE "‹" "[" _a "${_a}")
        string(REPLACE "›" "]" _a "${_a}")
        math(EXPR _n "${_no} + 1")
        string(APPEND _bulunan "${_yol}:${_n}: ${_a}\n")
      endif()
      math(EXPR _no "${_no} + 1")
    endforeach()
  endif()
endforeach()
if(_sayac EQUAL 0)
  message(FATAL_ERROR "no source file under ${KOK}/src")
endif()
if(_bulunan)
  message(FATAL_ERROR "a file writes a money text of its own; call zemvar/para.h (para::metin, tl2, tlYazi, ...):\n${_bulunan}")
endif()
message(STATUS "${_sayac} source files, no money text written outside zemvar/para.h")
