# Checks the direction of the includes between the folders of src/ (and the
# stand-in in tools/) against the table "Include direction" in
# docs/architecture.md, the one place that states it. The linker does not
# notice an upward include of a header-only piece; this check does.
#
#   cmake -DKOK=<root of the tree> -P icerme_yonu.cmake
#
# A row `| `src/X` | `a`, `b` |` lets the files under src/X include their own
# folder, a, b and whatever a and b may include (transitively). A row may name
# a file (`src/main.cpp`), another folder (`tools/yerel-arka-uc`) or a
# subfolder (`src/ortak/kasa`, an area of a layer); the longest matching row
# applies, both to the file and to what it includes. Naming a folder allows
# its subfolders too (`ortak` allows `ortak/kasa/...`); a subfolder names the
# areas beside it that it uses (`ortak/kasa`). Once a folder has a row for
# one of its subfolders, each of its subfolders needs one. An include
# "a/b.h" is checked when src/a is a folder; other includes (same folder,
# system) are not.
#
# A home is a folder src/<home> that holds its backend file <home>_arka.h.
# A home that a row lets another home include is reached through that file
# alone: a file of one home includes only "<other>/<other>_arka.h" of another
# (the shell above the homes, the folder the row of `src/main.cpp` names, may
# include their widgets, also when it has a backend file of its own).
cmake_minimum_required(VERSION 3.25)
if(NOT KOK)
  message(FATAL_ERROR "KOK is not set")
endif()

file(READ "${KOK}/docs/architecture.md" _belge)
string(FIND "${_belge}" "\n## Include direction" _bas)
if(_bas LESS 0)
  message(FATAL_ERROR "docs/architecture.md: no section \"## Include direction\"")
endif()
string(SUBSTRING "${_belge}" ${_bas} -1 _bolum)
string(SUBSTRING "${_bolum}" 1 -1 _bolum)
string(FIND "${_bolum}" "\n## " _son)
if(_son GREATER 0)
  string(SUBSTRING "${_bolum}" 0 ${_son} _bolum)
endif()

# Rows of the table: key (a path from the root) and the named folders.
string(REGEX MATCHALL "\n\\| `[^`|]+` \\|[^\n]*" _satirlar "${_bolum}")
set(_anahtarlar)
foreach(_s ${_satirlar})
  string(REGEX MATCH "^\n\\| `([^`|]+)` \\|(.*)$" _ "${_s}")
  set(_anahtar "${CMAKE_MATCH_1}")
  string(REGEX MATCHALL "`[^`]+`" _adlar "${CMAKE_MATCH_2}")
  string(REPLACE "`" "" _adlar "${_adlar}")
  list(APPEND _anahtarlar "${_anahtar}")
  string(MAKE_C_IDENTIFIER "${_anahtar}" _id)
  set(_dogrudan_${_id} ${_adlar})
  set(_satir_${_id} TRUE)
endforeach()
if(NOT _anahtarlar)
  message(FATAL_ERROR "docs/architecture.md: the table of \"## Include direction\" has no rows")
endif()

set(_hatalar)

# Every folder of src/ needs a row, and so does every subfolder of a folder
# that has rows for its subfolders.
file(GLOB _klasorler LIST_DIRECTORIES true RELATIVE "${KOK}/src" "${KOK}/src/*")
set(_katmanlar)
foreach(_k ${_klasorler})
  if(IS_DIRECTORY "${KOK}/src/${_k}")
    list(APPEND _katmanlar ${_k})
    if(NOT "src/${_k}" IN_LIST _anahtarlar)
      list(APPEND _hatalar "src/${_k}: folder without a row in the table of docs/architecture.md")
    endif()
    set(_alanli FALSE)
    foreach(_anahtar ${_anahtarlar})
      if(_anahtar MATCHES "^src/${_k}/[^/]+$")
        set(_alanli TRUE)
      endif()
    endforeach()
    if(_alanli)
      file(GLOB _altlar LIST_DIRECTORIES true RELATIVE "${KOK}/src/${_k}" "${KOK}/src/${_k}/*")
      foreach(_a ${_altlar})
        if(IS_DIRECTORY "${KOK}/src/${_k}/${_a}" AND NOT "src/${_k}/${_a}" IN_LIST _anahtarlar)
          list(APPEND _hatalar "src/${_k}/${_a}: folder without a row in the table of docs/architecture.md")
        endif()
      endforeach()
    endif()
  endif()
endforeach()

# What a row may include: the named folders and, transitively, theirs.
function(izinli ANAHTAR SONUC)
  string(MAKE_C_IDENTIFIER "${ANAHTAR}" _id)
  set(_acik ${_dogrudan_${_id}})
  set(_hepsi)
  while(_acik)
    list(POP_FRONT _acik _a)
    if(_a IN_LIST _hepsi)
      continue()
    endif()
    list(APPEND _hepsi ${_a})
    string(MAKE_C_IDENTIFIER "src/${_a}" _aid)
    if(NOT _satir_${_aid})
      set(_eksik "${_eksik};${ANAHTAR}: names `${_a}`, which has no row `src/${_a}`" PARENT_SCOPE)
    endif()
    list(APPEND _acik ${_dogrudan_${_aid}})
  endwhile()
  if(ANAHTAR MATCHES "^src/(.+)$" AND IS_DIRECTORY "${KOK}/${ANAHTAR}")
    list(APPEND _hepsi ${CMAKE_MATCH_1})
  endif()
  set(${SONUC} ${_hepsi} PARENT_SCOPE)
endfunction()

foreach(_anahtar ${_anahtarlar})
  string(MAKE_C_IDENTIFIER "${_anahtar}" _id)
  set(_eksik)
  izinli("${_anahtar}" _izin_${_id})
  if(_eksik)
    list(APPEND _hatalar ${_eksik})
  endif()
endforeach()

set(_dosyalar)
foreach(_anahtar ${_anahtarlar})
  if(IS_DIRECTORY "${KOK}/${_anahtar}")
    file(GLOB_RECURSE _d RELATIVE "${KOK}" "${KOK}/${_anahtar}/*.h" "${KOK}/${_anahtar}/*.cpp" "${KOK}/${_anahtar}/*.h.in")
    list(FILTER _d EXCLUDE REGEX "/node_modules/")
    list(APPEND _dosyalar ${_d})
  elseif(EXISTS "${KOK}/${_anahtar}")
    list(APPEND _dosyalar "${_anahtar}")
  endif()
endforeach()
file(GLOB_RECURSE _src RELATIVE "${KOK}" "${KOK}/src/*.h" "${KOK}/src/*.cpp")
list(APPEND _dosyalar ${_src})
list(REMOVE_DUPLICATES _dosyalar)
list(SORT _dosyalar)

# The homes, and the shell that opens them.
set(_kabuk ${_dogrudan_src_main_cpp})
set(_evler)
foreach(_k ${_katmanlar})
  if(EXISTS "${KOK}/src/${_k}/${_k}_arka.h")
    list(APPEND _evler ${_k})
  endif()
endforeach()

set(_sayi 0)
foreach(_f ${_dosyalar})
  # The longest row that holds the file.
  set(_en "")
  string(LENGTH "" _en_uzunluk)
  foreach(_anahtar ${_anahtarlar})
    string(LENGTH "${_anahtar}" _u)
    string(FIND "${_f}/" "${_anahtar}/" _yer)
    if((_f STREQUAL _anahtar OR _yer EQUAL 0) AND _u GREATER _en_uzunluk)
      set(_en "${_anahtar}")
      set(_en_uzunluk ${_u})
    endif()
  endforeach()
  if(_en STREQUAL "")
    list(APPEND _hatalar "${_f}: no row of the table holds this file")
    continue()
  endif()
  string(MAKE_C_IDENTIFIER "${_en}" _id)
  file(STRINGS "${KOK}/${_f}" _icermeler REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"][^>\"]+/")
  foreach(_i ${_icermeler})
    string(REGEX MATCH "include[ \t]*[<\"](([^/>\"]+)/[^>\"]*)[>\"]" _ "${_i}")
    set(_yol "${CMAKE_MATCH_1}")
    set(_hedef "${CMAKE_MATCH_2}")
    if(NOT _hedef IN_LIST _katmanlar)
      continue()
    endif()
    # The included header's folder: the longest row under src/ that holds it.
    foreach(_anahtar ${_anahtarlar})
      if(_anahtar MATCHES "^src/(.+)$")
        set(_a "${CMAKE_MATCH_1}")
        string(LENGTH "${_a}" _u)
        string(LENGTH "${_hedef}" _hu)
        string(FIND "${_yol}" "${_a}/" _yer)
        if(_yer EQUAL 0 AND _u GREATER _hu)
          set(_hedef "${_a}")
        endif()
      endif()
    endforeach()
    math(EXPR _sayi "${_sayi} + 1")
    # A named folder allows its subfolders.
    set(_izinli FALSE)
    foreach(_z ${_izin_${_id}})
      string(FIND "${_hedef}/" "${_z}/" _yer)
      if(_yer EQUAL 0)
        set(_izinli TRUE)
        break()
      endif()
    endforeach()
    if(NOT _izinli)
      list(JOIN _izin_${_id} ", " _izin_metni)
      list(APPEND _hatalar "${_f}: includes ${_yol}, but ${_en} may include only: ${_izin_metni}")
    elseif(_f MATCHES "^src/([^/]+)/" AND CMAKE_MATCH_1 IN_LIST _evler AND NOT CMAKE_MATCH_1 IN_LIST _kabuk)
      set(_ev "${CMAKE_MATCH_1}")
      string(REGEX MATCH "^[^/]+" _hedef_ev "${_yol}")
      if(NOT _hedef_ev STREQUAL _ev AND _hedef_ev IN_LIST _evler AND NOT _yol STREQUAL "${_hedef_ev}/${_hedef_ev}_arka.h")
        list(APPEND _hatalar "${_f}: includes ${_yol}, but the home src/${_ev} reaches the home src/${_hedef_ev} only through ${_hedef_ev}/${_hedef_ev}_arka.h")
      endif()
    endif()
  endforeach()
endforeach()

if(_hatalar)
  list(JOIN _hatalar "\n  " _metin)
  message(FATAL_ERROR "Include direction (docs/architecture.md, \"Include direction\"):\n  ${_metin}")
endif()
list(LENGTH _dosyalar _n)
message(STATUS "Include direction: ${_sayi} includes in ${_n} files follow the table")
