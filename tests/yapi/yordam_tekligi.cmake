# Checks that every backend procedure the client calls from src/ outside the
# data layer (src/veri) is named by one file only: a read or write that two
# screens make lives once in src/veri, with its reader, and the screens call
# that.
#
#   cmake -DKOK=<root of the tree> -P yordam_tekligi.cmake
#
# The procedures are the names called through `rpc(` (or the offline queue's
# `kuyrukluCagir(`) anywhere in src/, the string literals between the call and
# its first comma, and the procedures of the stand-in's demo scenario
# (tools/yerel-arka-uc/senaryolar/demo.json). A file names one when such a
# name stands in it as a string literal, also one handed to a helper that
# calls it (`yap(QStringLiteral("muhasebe_kaydi"), ...)`). A name passed in a
# variable is not seen. Comments are not read. The few literals that spell a
# procedure's name but mean something else (a settings box's key) are listed
# in _baska_anlam.
cmake_minimum_required(VERSION 3.25)
include("${CMAKE_CURRENT_LIST_DIR}/satir_tarama.cmake")
if(NOT KOK)
  message(FATAL_ERROR "KOK is not set")
endif()

# "<file>|<name>": a literal in that file that is not a call.
set(_baska_anlam
    "src/sayfalar/ayarlar.cpp|cihazlarim"                       # the settings box of that name
    "src/isletme_ayar/isletme_ayar_disk_arsivi.cpp|cihazlarim"  # a link's object name
    "src/stok/stok_sayfasi.cpp|tedarikciler"                    # a tab's object name
    "src/raporlar/raporlar_arka.cpp|paket_gecmisi_sayfa"        # the text of a refused answer
)

file(GLOB_RECURSE _dosyalar RELATIVE "${KOK}" "${KOK}/src/*.cpp" "${KOK}/src/*.h")
list(SORT _dosyalar)

# The text of each file without its comments.
foreach(_d ${_dosyalar})
  tarama_oku("${KOK}/${_d}" _t)
  string(REGEX REPLACE "//[^\n]*" "" _t "${_t}")
  string(REGEX REPLACE "/\\*([^*]|\\*+[^*/])*\\*+/" "" _t "${_t}")
  set(_metin_${_d} "${_t}")
endforeach()

# The procedures: a name once in _adlar, and _yordam_<name> set.
set(_adlar)
macro(_yordam_ekle ad)
  if(NOT DEFINED _yordam_${ad})
    set(_yordam_${ad} 1)
    list(APPEND _adlar ${ad})
  endif()
endmacro()
foreach(_d ${_dosyalar})
  string(REGEX MATCHALL "(rpc|kuyrukluCagir)\\([^,§]*" _cagrilar "${_metin_${_d}}")
  foreach(_c ${_cagrilar})
    string(REGEX MATCHALL "\"[a-z0-9_]+\"" _bulunan "${_c}")
    foreach(_a ${_bulunan})
      string(REPLACE "\"" "" _a "${_a}")
      _yordam_ekle(${_a})
    endforeach()
  endforeach()
endforeach()
# The procedures of one object of a scenario file ("rpc" of demo.json, the
# "yordamlar" of each part under demo/): the names one level inside it, at
# twice the object's own indent. A file without the object gives none.
macro(_nesnedekiler dosya ad sart)
  file(READ "${dosya}" _j)
  string(REGEX MATCH "\n( +)\"${ad}\": \{" _bas_metni "${_j}")
  if(_bas_metni)
    set(_girinti "${CMAKE_MATCH_1}")
    string(FIND "${_j}" "${_bas_metni}" _bas)
    string(SUBSTRING "${_j}" ${_bas} -1 _j)
    string(FIND "${_j}" "\n${_girinti}}" _son)
    string(SUBSTRING "${_j}" 0 ${_son} _j)
    string(REGEX MATCHALL "\n${_girinti}${_girinti}\"[a-z0-9_]+\": " _bulunan "${_j}")
    foreach(_a ${_bulunan})
      string(REGEX REPLACE "^\n +\"([a-z0-9_]+)\": $" "\\1" _a "${_a}")
      _yordam_ekle(${_a})
    endforeach()
  elseif(${sart})
    message(FATAL_ERROR "no \"${ad}\" object in ${dosya}")
  endif()
endmacro()
set(_senaryo "${KOK}/tools/yerel-arka-uc/senaryolar/demo.json")
if(EXISTS "${_senaryo}")
  _nesnedekiler("${_senaryo}" rpc TRUE)
  file(GLOB _parcalar "${KOK}/tools/yerel-arka-uc/senaryolar/demo/*.json")
  foreach(_p ${_parcalar})
    _nesnedekiler("${_p}" yordamlar FALSE)
  endforeach()
endif()

# Where each is named outside the data layer.
foreach(_d ${_dosyalar})
  if(_d MATCHES "^src/veri/")
    continue()
  endif()
  string(REGEX MATCHALL "\"[a-z0-9_]+\"" _bulunan "${_metin_${_d}}")
  list(REMOVE_DUPLICATES _bulunan)
  foreach(_a ${_bulunan})
    string(REPLACE "\"" "" _a "${_a}")
    if(NOT DEFINED _yordam_${_a} OR "${_d}|${_a}" IN_LIST _baska_anlam)
      continue()
    endif()
    list(APPEND _yerler_${_a} ${_d})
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
