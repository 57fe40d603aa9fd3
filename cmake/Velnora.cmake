# Helpers that keep every folder's CMakeLists.txt to a few lines.
#
# velnora_kutuphane(NAME [KLASORLER dir...] [LINK lib...] [BIRLESIK_DISI file...])
#   One library (static, or shared with VELNORA_PAYLASIMLI) from every source (*.cpp, *.h, *.qrc) of the given
#   folders (relative to the calling folder; default: the calling folder) and
#   of their subfolders, except subfolders with a CMakeLists.txt of their own.
#   Files moved into a subfolder therefore need no CMake edit.
#   Includes are written from src/: #include "platform/json.h".
#   With VELNORA_UNITY the files are compiled in batches of
#   VELNORA_UNITY_PARTI (8; unity build), so the helpers of the anonymous
#   namespaces of one library's files need names of their own (the file's
#   subject in the name: merkezDurumu(), not durum()). BIRLESIK_DISI names
#   files that must be compiled alone all the same.
# velnora_testleri(LINK lib... [ZAMAN_ASIMI s] [AYRI tst_x...] [WEBENGINE tst_x...])
#   Every tst_*.cpp of the folder is a CTest test (<folder>/tst_x). With
#   VELNORA_UNITY the files are compiled VELNORA_TEST_PARTI (4) to a test
#   program, one unit (<folder>_testleri_<n>; CTest runs it with the file's
#   name), so their helpers too need names of their own within the folder
#   (kuryeSenaryosu(), not senaryo()). A file with its own main() and the
#   files named in AYRI stay programs of their own (<folder>_tst_x): those
#   whose target the folder's CMakeLists.txt sets up further, or that change
#   the whole program. WEBENGINE names the tests that start the browser
#   engine: they stay alone too (the engine's libraries would load into every
#   test of the program), carry the label "webengine" and run with
#   VELNORA_WEBENGINE_ASAN appended to ASAN_OPTIONS. All tests share one
#   precompiled header. A test's source ends with #include "tst_x.moc"; moc reads that
#   source alone, without its includes.
#
# Build cost: see "Build cost" in docs/architecture.md.

set(VELNORA_PCH_DIZINI ${CMAKE_SOURCE_DIR}/cmake/pch)

# Flags of a unity unit (velnora_birlestir, the test programs): the unit
# includes .cpp files, so GCC takes them for headers and warns about every
# coroutine frame that holds a type of a file's anonymous namespace, which is
# harmless within one unit.
set(VELNORA_BIRLESIK_BAYRAKLARI)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  set(VELNORA_BIRLESIK_BAYRAKLARI -Wno-subobject-linkage)
endif()

# AddressSanitizer's options for the tests that start the browser engine
# (velnora_testleri WEBENGINE). Chromium's findings lie in
# libQt6WebEngineCore: new-delete-type-mismatch cannot be suppressed per
# library, so it is off for these tests only; the leaks Chromium keeps for the
# life of the process are suppressed by library name (scripts/sanitizer), and
# only the slow unwinder's full stacks reach the frames that name it.
set(VELNORA_WEBENGINE_ASAN ":new_delete_type_mismatch=0:fast_unwind_on_malloc=0")

# Test code compiles without optimisation and, under the sanitizers, without
# UBSan's null, alignment and pointer-overflow checks: those three and -O1
# made a test file's compile take 43 s of CPU instead of 17 s (tst_kurye.cpp).
# The libraries under test keep every check; AddressSanitizer still
# instruments the test code (a null dereference is its SEGV report).
set(VELNORA_TEST_BAYRAKLARI -O0)

# What moc is given for a test instead of the include paths (velnora_testleri):
# the compiler's predefined macros and Qt's header of the platform macros.
set(VELNORA_MOC_ON_TANIMLAR ${CMAKE_BINARY_DIR}/velnora_moc_on_tanimlar.h)
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -std=c++20 -dM -E -x c++ /dev/null
                OUTPUT_FILE ${VELNORA_MOC_ON_TANIMLAR} RESULT_VARIABLE _sonuc)
if(NOT _sonuc EQUAL 0)
  message(FATAL_ERROR "The compiler's predefined macros could not be read for moc")
endif()
get_target_property(_qt_core_dizinleri Qt6::Core INTERFACE_INCLUDE_DIRECTORIES)
find_file(VELNORA_QT_SISTEM_BASLIGI qsystemdetection.h HINTS ${_qt_core_dizinleri}
          NO_DEFAULT_PATH REQUIRED)
if(VELNORA_SANITIZER)
  list(APPEND VELNORA_TEST_BAYRAKLARI -fno-sanitize=null,alignment,pointer-overflow)
endif()

# The precompiled header is named through the include path (<...>), so the
# PCH source CMake generates holds no absolute path: the compiler cache then
# hits across clone paths.
function(velnora_pch HEDEF BASLIK)
  if(VELNORA_PCH)
    target_include_directories(${HEDEF} PRIVATE ${VELNORA_PCH_DIZINI})
    target_precompile_headers(${HEDEF} PRIVATE "<${BASLIK}>")
  endif()
endfunction()

# Sources of the folders and their subfolders, without the subfolders that
# hold a CMakeLists.txt of their own.
function(velnora_kaynaklar SONUC)
  set(_hepsi)
  foreach(_k ${ARGN})
    cmake_path(ABSOLUTE_PATH _k BASE_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR} NORMALIZE OUTPUT_VARIABLE _d)
    file(GLOB_RECURSE _bulunan CONFIGURE_DEPENDS ${_d}/*.cpp ${_d}/*.h ${_d}/*.qrc)
    file(GLOB_RECURSE _alt_listeler ${_d}/*/CMakeLists.txt)
    set(_altlar)
    foreach(_liste ${_alt_listeler})
      get_filename_component(_alt ${_liste} DIRECTORY)
      list(APPEND _altlar ${_alt}/)
    endforeach()
    foreach(_f ${_bulunan})
      set(_al TRUE)
      foreach(_alt ${_altlar})
        string(FIND "${_f}" "${_alt}" _yer)
        if(_yer EQUAL 0)
          set(_al FALSE)
        endif()
      endforeach()
      if(_al)
        list(APPEND _hepsi ${_f})
      endif()
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES _hepsi)
  list(SORT _hepsi)
  set(${SONUC} ${_hepsi} PARENT_SCOPE)
endfunction()

# velnora_birlestir(TARGET BASE): compiles the target's .cpp files in unity
# batches of VELNORA_UNITY_PARTI files (0: one batch), when VELNORA_UNITY is
# on. CMake's own batches include each file by its absolute path, so a clone
# in another folder missed the compiler cache for every library; these name
# the files relative to BASE, the target's first include folder (src/ for
# all of them, "../tools/..." for the stand-in), and are
# rewritten only when their list changes. Files marked
# SKIP_UNITY_BUILD_INCLUSION (BIRLESIK_DISI) are compiled alone.
function(velnora_birlestir HEDEF TABAN)
  if(NOT VELNORA_UNITY)
    return()
  endif()
  get_target_property(_kaynaklar ${HEDEF} SOURCES)
  set(_cpp "")
  foreach(_f ${_kaynaklar})
    get_filename_component(_tam ${_f} ABSOLUTE)
    if(NOT _tam MATCHES "\\.cpp$")
      continue()
    endif()
    get_source_file_property(_disi ${_tam} SKIP_UNITY_BUILD_INCLUSION)
    if(NOT _disi)
      list(APPEND _cpp ${_tam})
    endif()
  endforeach()
  list(SORT _cpp)
  list(LENGTH _cpp _adet)
  if(_adet LESS 2)
    return()
  endif()
  set(_parti ${VELNORA_UNITY_PARTI})
  if(_parti LESS_EQUAL 0)
    set(_parti ${_adet})
  endif()
  set(_no 0)
  set(_sira 0)
  set(_icerik "")
  set(_partiler "")
  list(GET _cpp -1 _son)
  foreach(_f ${_cpp})
    file(RELATIVE_PATH _goreli ${TABAN} ${_f})
    string(APPEND _icerik "#include \"${_goreli}\"\n")
    set_source_files_properties(${_f} TARGET_DIRECTORY ${HEDEF} PROPERTIES HEADER_FILE_ONLY ON)
    math(EXPR _sira "${_sira} + 1")
    if(_sira EQUAL _parti OR _f STREQUAL _son)
      set(_dosya ${CMAKE_CURRENT_BINARY_DIR}/birlesik/${HEDEF}_${_no}.cpp)
      file(CONFIGURE OUTPUT ${_dosya} CONTENT "// Unity batch of ${HEDEF}; generated, do not edit.\n${_icerik}" @ONLY)
      list(APPEND _partiler ${_dosya})
      math(EXPR _no "${_no} + 1")
      set(_sira 0)
      set(_icerik "")
    endif()
  endforeach()
  target_sources(${HEDEF} PRIVATE ${_partiler})
  target_compile_options(${HEDEF} PRIVATE ${VELNORA_BIRLESIK_BAYRAKLARI})
endfunction()

# velnora_yol(TARGET NAME VALUE): a path of this build (a folder, a program's
# $<TARGET_FILE:...>) as `extern const char *const NAME` in a generated
# one-line source of the target; the code declares it and reads it. A
# definition with an absolute path made every file that saw it miss the
# compiler cache in another clone path; this file misses instead and costs
# nothing to compile.
function(velnora_yol HEDEF AD DEGER)
  set(_dosya ${CMAKE_CURRENT_BINARY_DIR}/yollar/${HEDEF}_${AD}.cpp)
  file(GENERATE OUTPUT ${_dosya}
       CONTENT "// Generated: a path of this build.\nextern const char *const ${AD};\nconst char *const ${AD} = \"${DEGER}\";\n")
  target_sources(${HEDEF} PRIVATE ${_dosya})
  set_source_files_properties(${_dosya} TARGET_DIRECTORY ${HEDEF} PROPERTIES
    SKIP_PRECOMPILE_HEADERS ON SKIP_UNITY_BUILD_INCLUSION ON SKIP_AUTOGEN ON GENERATED ON)
endfunction()

function(velnora_kutuphane NAME)
  cmake_parse_arguments(K "" "" "KLASORLER;LINK;BIRLESIK_DISI" ${ARGN})
  if(NOT K_KLASORLER)
    set(K_KLASORLER .)
  endif()
  velnora_kaynaklar(_kaynaklar ${K_KLASORLER})
  set(_cpp ${_kaynaklar})
  list(FILTER _cpp INCLUDE REGEX "\\.cpp$")
  if(NOT _cpp)
    # A folder that holds no code yet.
    add_library(velnora_${NAME} INTERFACE)
    target_include_directories(velnora_${NAME} INTERFACE ${CMAKE_SOURCE_DIR}/src ${CMAKE_BINARY_DIR}/src)
    target_link_libraries(velnora_${NAME} INTERFACE ${K_LINK})
    return()
  endif()
  # A library's resources compile in a target of their own without
  # dependencies: CMake makes a target's rcc step wait until every library it
  # links has been linked, and every compile of the target waits for that
  # step, so one resource file held back the compiles of all layers above
  # (the code reaches them through Q_INIT_RESOURCE).
  set(_qrc ${_kaynaklar})
  list(FILTER _qrc INCLUDE REGEX "\\.qrc$")
  list(FILTER _kaynaklar EXCLUDE REGEX "\\.qrc$")
  add_library(velnora_${NAME} ${VELNORA_KUTUPHANE_TURU} ${_kaynaklar})
  if(_qrc)
    add_library(velnora_${NAME}_kaynaklari OBJECT ${_qrc})
    set_target_properties(velnora_${NAME}_kaynaklari PROPERTIES AUTORCC ON AUTOMOC OFF AUTOUIC OFF)
    target_link_libraries(velnora_${NAME}_kaynaklari PRIVATE Qt6::Core)
    target_sources(velnora_${NAME} PRIVATE $<TARGET_OBJECTS:velnora_${NAME}_kaynaklari>)
  endif()
  target_include_directories(velnora_${NAME} PUBLIC ${CMAKE_SOURCE_DIR}/src ${CMAKE_BINARY_DIR}/src)
  target_link_libraries(velnora_${NAME} PUBLIC ${K_LINK})
  velnora_pch(velnora_${NAME} velnora_pch.h)
  foreach(_f ${K_BIRLESIK_DISI})
    set_source_files_properties(${_f} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
  endforeach()
  velnora_birlestir(velnora_${NAME} ${CMAKE_SOURCE_DIR}/src)
endfunction()

function(velnora_testleri)
  cmake_parse_arguments(T "" "ZAMAN_ASIMI" "LINK;AYRI;WEBENGINE" ${ARGN})
  if(NOT T_ZAMAN_ASIMI)
    set(T_ZAMAN_ASIMI 300)
  endif()
  file(GLOB _testler CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tst_*.cpp)
  list(SORT _testler)
  get_filename_component(_alan ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  # Every test links the top library as well, so that all tests compile with
  # the same flags and share one PCH (velnora_test_pch, made by the first
  # folder): one PCH compile for all of them instead of one per folder.
  set(_baglanti ${T_LINK} velnora_ekranlar velnora_test_destek Qt6::Test)
  set(_pch velnora_test_pch)
  if(VELNORA_PCH AND _testler AND NOT TARGET ${_pch})
    add_library(${_pch} OBJECT ${VELNORA_PCH_DIZINI}/bos.cpp)
    set_target_properties(${_pch} PROPERTIES UNITY_BUILD OFF AUTOMOC OFF)
    target_compile_options(${_pch} PRIVATE ${VELNORA_TEST_BAYRAKLARI})
    # The PCH itself is compiled without the cache (cmake/derleme_onu.sh).
    set(_baslatici ${CMAKE_CXX_COMPILER_LAUNCHER})
    list(INSERT _baslatici 1 --pch-onbelleksiz)
    set_target_properties(${_pch} PROPERTIES CXX_COMPILER_LAUNCHER "${_baslatici}")
    target_link_libraries(${_pch} PRIVATE velnora_ekranlar velnora_test_destek Qt6::Test)
    velnora_pch(${_pch} velnora_test_pch.h)
    # The compiler cache hashes this checksum in place of the PCH itself
    # (cmake/pch/pch_ozeti.cmake), so the tests' compiles hit across builds
    # and clone paths even where the PCH was compiled anew.
    set(_pch_klasoru ${CMAKE_CURRENT_BINARY_DIR}/CMakeFiles/${_pch}.dir)
    # Beside the PCH, where the cache looks for it.
    set(_ozet ${_pch_klasoru}/cmake_pch.hxx.gch.sum)
    set_property(GLOBAL PROPERTY VELNORA_TEST_PCH_OZETI ${_ozet})
    set(_incs "$<TARGET_PROPERTY:${_pch},INCLUDE_DIRECTORIES>")
    set(_defs "$<TARGET_PROPERTY:${_pch},COMPILE_DEFINITIONS>")
    set(_bayraklar "-std=c++20|$<$<BOOL:${_incs}>:-I$<JOIN:${_incs},|-I>>|$<$<BOOL:${_defs}>:-D$<JOIN:${_defs},|-D>>")
    add_custom_command(OUTPUT ${_ozet}
      COMMAND ${CMAKE_COMMAND} -DDERLEYICI=${CMAKE_CXX_COMPILER} "-DBAYRAKLAR=${_bayraklar}"
              -DBASLIK=${_pch_klasoru}/cmake_pch.hxx -DCIKTI=${_ozet}
              -DBAGIMLILIK=${_ozet}.d -P ${VELNORA_PCH_DIZINI}/pch_ozeti.cmake
      DEPENDS ${VELNORA_PCH_DIZINI}/pch_ozeti.cmake ${VELNORA_PCH_DIZINI}/velnora_test_pch.h
      DEPFILE ${_ozet}.d
      COMMENT "Testlerin PCH özeti"
      VERBATIM)
    add_custom_target(velnora_test_pch_ozeti DEPENDS ${_ozet})
  endif()
  get_property(_ozet GLOBAL PROPERTY VELNORA_TEST_PCH_OZETI)

  # Which program holds which test. With VELNORA_UNITY the tests of the
  # folder are compiled VELNORA_TEST_PARTI to a program (<alan>_testleri_<n>,
  # one unit: the PCH, the support headers and the templates they share are
  # compiled once for all of them; tests/destek/test_programi.h); a file with
  # its own main() and the files named AYRI or WEBENGINE stay programs of
  # their own (<alan>_<tst>).
  set(_programlar)
  set(_parti "")
  set(_no 0)
  foreach(_t ${_testler})
    get_filename_component(_ad ${_t} NAME_WE)
    file(STRINGS ${_t} _kendi_main REGEX "^int main\\(")
    if(NOT VELNORA_UNITY OR _kendi_main OR _ad IN_LIST T_AYRI OR _ad IN_LIST T_WEBENGINE)
      set(_hedef ${_alan}_${_ad})
      list(APPEND _programlar ${_hedef})
      set(_dosyalar_${_hedef} ${_t})
      continue()
    endif()
    list(APPEND _parti ${_t})
    list(LENGTH _parti _adet)
    if(_adet EQUAL VELNORA_TEST_PARTI)
      list(APPEND _programlar ${_alan}_testleri_${_no})
      set(_dosyalar_${_alan}_testleri_${_no} ${_parti})
      math(EXPR _no "${_no} + 1")
      set(_parti "")
    endif()
  endforeach()
  if(_parti)
    list(APPEND _programlar ${_alan}_testleri_${_no})
    set(_dosyalar_${_alan}_testleri_${_no} ${_parti})
  endif()

  # A test's moc output (the tst_x.moc its source includes) is made by moc
  # alone, without the include paths: AUTOMOC read every Qt header the test
  # includes (0.8 s a test, besides its compiler run for the predefined
  # macros) for nothing a test's class needs. The compiler's predefined
  # macros and Qt's platform macros (Q_OS_UNIX) are given to moc instead.
  # The moc commands belong to a target of the folder without dependencies:
  # in a test's own target they would wait until every library it links
  # had been linked.
  # moc does not know raw string literals: a raw string holding an escaped
  # quote or an unmatched brace throws its reading off, it writes an empty
  # .moc and the test fails to link (no vtable). Such a value is written
  # without that character.
  set(_moc_hedefi velnora_test_moc_${_alan})
  set(_mocler)
  foreach(_hedef ${_programlar})
    set(_dosyalar ${_dosyalar_${_hedef}})
    list(LENGTH _dosyalar _adet)
    set(_tanimlar "$<TARGET_PROPERTY:${_hedef},COMPILE_DEFINITIONS>")
    set(_birlesik "")
    foreach(_t ${_dosyalar})
      get_filename_component(_ad ${_t} NAME_WE)
      set(_moc_dizini ${CMAKE_CURRENT_BINARY_DIR}/${_alan}_${_ad}_moc)
      set(_moc ${_moc_dizini}/${_ad}.moc)
      add_custom_command(OUTPUT ${_moc}
        COMMAND Qt6::moc "$<$<BOOL:${_tanimlar}>:-D$<JOIN:${_tanimlar},;-D>>"
                --include ${VELNORA_MOC_ON_TANIMLAR} --include ${VELNORA_QT_SISTEM_BASLIGI}
                ${_t} -o ${_moc}
        DEPENDS ${_t} Qt6::moc
        COMMAND_EXPAND_LISTS VERBATIM)
      list(APPEND _mocler ${_moc})
      list(APPEND _moc_dizinleri_${_hedef} ${_moc_dizini})
      string(APPEND _birlesik "#undef VELNORA_TEST_ADI\n#define VELNORA_TEST_ADI \"${_ad}\"\n#include \"${_ad}.cpp\"\n")
      # A long test can be cut into parts that CTest runs side by side:
      # VELNORA_PARCALAR_<tst> lists the Qt Test arguments of each part (a
      # function and a data row, "islev:satir"); the parts are named
      # <alan>/<tst>/<satir>.
      set(_parcalar "${VELNORA_PARCALAR_${_ad}}")
      set(_parca_ortami)
      if(_parcalar)
        # The test sees the list, so that it can tell when a data row has no part.
        string(REPLACE ";" "," _parca_ortami "VELNORA_PARCALAR=${_parcalar}")
      else()
        set(_parcalar "-")
      endif()
      foreach(_parca ${_parcalar})
        set(_test_adi ${_alan}/${_ad})
        set(_parca_argumani)
        if(NOT _parca STREQUAL "-")
          string(REGEX REPLACE "^.*:" "" _satir "${_parca}")
          set(_test_adi ${_alan}/${_ad}/${_satir})
          set(_parca_argumani "${_parca}")
        endif()
        if(_adet GREATER 1)
          add_test(NAME ${_test_adi} COMMAND ${_hedef} ${_ad} ${_parca_argumani})
        else()
          add_test(NAME ${_test_adi} COMMAND ${_hedef} ${_parca_argumani})
        endif()
        # The longest tests start first (VELNORA_UZUN_TESTLER, tests/CMakeLists.txt).
        list(FIND VELNORA_UZUN_TESTLER ${_alan}/${_ad} _uzun)
        if(_uzun GREATER_EQUAL 0)
          math(EXPR _bedel "1000 - ${_uzun}")
          set_tests_properties(${_test_adi} PROPERTIES COST ${_bedel})
        endif()
        # Qt Test's own limit per test function (5 min) is raised to the test's
        # limit: a test that walks every page in every theme is one function.
        # The open product databases point at a closed loopback port, so that no
        # test asks the internet; a test that needs them starts its own server.
        set(_kapali "http://127.0.0.1:9")
        set_tests_properties(${_test_adi} PROPERTIES
          LABELS ${_alan}
          TIMEOUT ${T_ZAMAN_ASIMI}
          ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QTWEBENGINE_DISABLE_SANDBOX=1;VELNORA_TEST=1;QTEST_FUNCTION_TIMEOUT=${T_ZAMAN_ASIMI}000;VELNORA_ACIK_GIDA_ADRESI=${_kapali};VELNORA_ACIK_KOZMETIK_ADRESI=${_kapali};VELNORA_ACIK_URUN_ADRESI=${_kapali};VELNORA_WEB_ADRESI=${_kapali};${_parca_ortami}")
        if(_ad IN_LIST T_WEBENGINE)
          set_tests_properties(${_test_adi} PROPERTIES LABELS "${_alan};webengine"
            ENVIRONMENT_MODIFICATION "ASAN_OPTIONS=string_append:${VELNORA_WEBENGINE_ASAN}")
        endif()
      endforeach()
    endforeach()
    if(_adet GREATER 1)
      # The files by their name alone (the folder is on the include path), so
      # that the source is the same in every clone path and the cache hits.
      set(_kaynak ${CMAKE_CURRENT_BINARY_DIR}/birlesik/${_hedef}.cpp)
      file(CONFIGURE OUTPUT ${_kaynak} CONTENT
        "// Test program of ${_hedef}; generated, do not edit.\n#include <QtTest/QtTest>\n#include \"test_programi.h\"\n#undef QTEST_MAIN_WRAPPER\n#define QTEST_MAIN_WRAPPER VELNORA_TEST_PROGRAMI_GOVDESI\n${_birlesik}\nint main(int argc, char **argv) { return test_programi::calistir(argc, argv); }\n" @ONLY)
      add_executable(${_hedef} ${_kaynak} ${_dosyalar})
      set_source_files_properties(${_dosyalar} TARGET_DIRECTORY ${_hedef} PROPERTIES HEADER_FILE_ONLY ON)
      target_include_directories(${_hedef} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
      target_compile_options(${_hedef} PRIVATE ${VELNORA_BIRLESIK_BAYRAKLARI})
    else()
      set(_kaynak ${_dosyalar})
      add_executable(${_hedef} ${_kaynak})
    endif()
    set_target_properties(${_hedef} PROPERTIES UNITY_BUILD OFF AUTOMOC OFF)
    target_include_directories(${_hedef} PRIVATE ${_moc_dizinleri_${_hedef}})
    # The folder's moc target is made after the loop, from all its outputs.
    add_dependencies(${_hedef} ${_moc_hedefi})
    target_compile_options(${_hedef} PRIVATE ${VELNORA_TEST_BAYRAKLARI})
    target_link_libraries(${_hedef} PRIVATE ${_baglanti})
    # Only the shared libraries a test uses are loaded at its start.
    target_link_options(${_hedef} PRIVATE -Wl,--as-needed)
    if(VELNORA_PCH)
      target_include_directories(${_hedef} PRIVATE ${VELNORA_PCH_DIZINI})
      target_precompile_headers(${_hedef} REUSE_FROM ${_pch})
      set_source_files_properties(${_kaynak} TARGET_DIRECTORY ${_hedef}
        PROPERTIES OBJECT_DEPENDS ${_ozet})
      add_dependencies(${_hedef} velnora_test_pch_ozeti)
    endif()
    # The stand-in is needed to run the test, not to compile it: a link-step
    # dependency lets the test compile while the stand-in builds.
    set_property(TARGET ${_hedef} APPEND PROPERTY LINK_DEPENDS $<TARGET_FILE:yerel-arka-uc>)
  endforeach()
  if(_mocler)
    add_custom_target(${_moc_hedefi} DEPENDS ${_mocler})
  endif()
endfunction()
