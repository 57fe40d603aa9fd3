# A widget file never names the backend: no `Agac` (nor its header), no
# `Oturum::istemci`, no wire field read (`json::uye`, also through a
# using-declaration, or through the settings cards' `ayar_ortak::al`,
# `json::dogruMu` of a member) and no outside HTTP client
# (`duz_istemci`, `QNetworkAccessManager`, `QNetworkRequest`). Those belong in a home's backend file
# (`src/<home>/<home>_arka.h/.cpp`), which turns the answers into typed
# records for its widgets.
#
#   cmake -DKOK=<root of the tree> -DLISTE=<list file> -P arka_adlari.cmake
#
# Widget files are the files of src/ortak, src/sayfalar and src/ekranlar and
# every file of a home (a folder src/<home> that holds <home>_arka.h) but its
# backend file. The list names the widget files that still offend, one a line
# with the kinds each one names ("src/x/y.cpp Agac json::uye"); it may only
# shrink: a file or kind that offends without its line fails, and so does a
# line whose file or kind no longer offends (take it off the list). A
# comment line (`//` first) never counts.
cmake_minimum_required(VERSION 3.25)
if(NOT KOK OR NOT LISTE)
  message(FATAL_ERROR "KOK and LISTE must be set")
endif()

# The kinds, each with the expression of its lines.
set(_turler Agac Oturum::istemci json::uye json::dogruMu istemci)
set(_desen_Agac "Agac::|[\"/]zemvar/agac\\.h\"")
set(_desen_Oturum__istemci "Oturum::istemci")
set(_desen_json__uye "json::uye\\(|using +json::uye|using +namespace +json|ayar_ortak::al\\(|using +namespace +ayar_ortak")
set(_desen_json__dogruMu "json::dogruMu\\([^()\"]*, *\"")
set(_desen_istemci "duz_istemci|QNetworkAccessManager|QNetworkRequest")
set(_hepsi "Agac::|zemvar/agac\\.h|Oturum::istemci|json::uye\\(|using +json::uye|using +namespace +json|ayar_ortak::al\\(|using +namespace +ayar_ortak|json::dogruMu\\(|duz_istemci|QNetworkAccessManager|QNetworkRequest")

# The homes and their backend files.
set(_kokler ortak sayfalar ekranlar)
set(_arkalar)
file(GLOB _klasorler LIST_DIRECTORIES true RELATIVE "${KOK}/src" "${KOK}/src/*")
foreach(_k ${_klasorler})
  if(IS_DIRECTORY "${KOK}/src/${_k}" AND EXISTS "${KOK}/src/${_k}/${_k}_arka.h")
    list(APPEND _kokler ${_k})
    list(APPEND _arkalar "src/${_k}/${_k}_arka.h" "src/${_k}/${_k}_arka.cpp")
  endif()
endforeach()

set(_dosyalar)
foreach(_k ${_kokler})
  file(GLOB_RECURSE _d RELATIVE "${KOK}" "${KOK}/src/${_k}/*.h" "${KOK}/src/${_k}/*.cpp")
  list(APPEND _dosyalar ${_d})
endforeach()
list(REMOVE_ITEM _dosyalar ${_arkalar})
list(SORT _dosyalar)

# What each widget file names now: _bulunan_<id> holds its kinds.
set(_bulunanlar)
foreach(_f ${_dosyalar})
  file(STRINGS "${KOK}/${_f}" _satirlar REGEX "${_hepsi}")
  set(_f_turleri)
  foreach(_s IN LISTS _satirlar)
    if(_s MATCHES "^[ \t]*//")
      continue()
    endif()
    foreach(_t ${_turler})
      string(MAKE_C_IDENTIFIER "${_t}" _tid)
      if(_s MATCHES "${_desen_${_tid}}" AND NOT _t IN_LIST _f_turleri)
        list(APPEND _f_turleri ${_t})
      endif()
    endforeach()
  endforeach()
  if(_f_turleri)
    string(MAKE_C_IDENTIFIER "${_f}" _id)
    set(_bulunan_${_id} ${_f_turleri})
    list(APPEND _bulunanlar ${_f})
  endif()
endforeach()

# The list: _liste_<id> holds the kinds it allows a file.
set(_hatalar)
set(_listede)
file(STRINGS "${LISTE}" _liste_satirlari)
foreach(_s IN LISTS _liste_satirlari)
  if(_s MATCHES "^[ \t]*(#|$)")
    continue()
  endif()
  string(REGEX REPLACE "[ \t]+" ";" _parcalar "${_s}")
  list(POP_FRONT _parcalar _f)
  string(MAKE_C_IDENTIFIER "${_f}" _id)
  set(_liste_${_id} ${_parcalar})
  list(APPEND _listede ${_f})
  foreach(_t ${_parcalar})
    if(NOT _t IN_LIST _turler)
      list(APPEND _hatalar "${_f}: the list names the unknown kind `${_t}`")
    elseif(NOT _t IN_LIST _bulunan_${_id})
      list(APPEND _hatalar "${_f}: no longer names ${_t}: take it off the list")
    endif()
  endforeach()
endforeach()

foreach(_f ${_bulunanlar})
  string(MAKE_C_IDENTIFIER "${_f}" _id)
  foreach(_t ${_bulunan_${_id}})
    if(NOT _t IN_LIST _liste_${_id})
      list(APPEND _hatalar "${_f}: a widget file names the backend (${_t}): the home's backend file does that")
    endif()
  endforeach()
endforeach()

if(_hatalar)
  list(JOIN _hatalar "\n  " _metin)
  message(FATAL_ERROR "Backend names in widget files (${LISTE}):\n  ${_metin}")
endif()
list(LENGTH _dosyalar _n)
list(LENGTH _bulunanlar _b)
message(STATUS "Backend names: ${_b} of ${_n} widget files still name the backend, as the list says")
