# Writes the checksum that the compiler cache hashes in place of a test
# folder's precompiled header (ccache's pch_external_checksum, see
# scripts/ortak.sh): the hash of the header text the PCH holds. The tests'
# compiles then do not depend on the PCH's bytes, which differ whenever a PCH
# is compiled anew rather than taken from the cache; they hit in every build
# and clone path as long as the headers and their macros are the same.
#
#   cmake -DDERLEYICI=c++ -DBAYRAKLAR="-Ia|-DB" -DBASLIK=cmake_pch.hxx
#         -DCIKTI=cmake_pch.hxx.gch.sum -DBAGIMLILIK=x.d -P pch_ozeti.cmake
string(REPLACE "|" ";" _bayraklar "${BAYRAKLAR}")
execute_process(
  COMMAND ${DERLEYICI} ${_bayraklar} -x c++-header -E -P
          -MD -MF ${BAGIMLILIK} -MT ${CIKTI} ${BASLIK}
  OUTPUT_VARIABLE _metin ERROR_VARIABLE _hata RESULT_VARIABLE _sonuc)
if(NOT _sonuc EQUAL 0)
  message(FATAL_ERROR "PCH özeti çıkarılamadı (${BASLIK}):\n${_hata}")
endif()
string(SHA256 _ozet "${_metin}")
# Rewritten only on a change, so that the tests recompile only then.
if(EXISTS ${CIKTI})
  file(READ ${CIKTI} _eski)
  if(_eski STREQUAL "${_ozet}\n")
    return()
  endif()
endif()
file(WRITE ${CIKTI}.yeni "${_ozet}\n")
file(RENAME ${CIKTI}.yeni ${CIKTI})
