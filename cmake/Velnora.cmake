# Helpers that keep every folder's CMakeLists.txt to a few lines.
#
# velnora_kutuphane(NAME [LINK lib...])
#   One static library per folder under src/, from every source in the folder.
#   Includes are written from src/: #include "platform/json.h".
# velnora_testleri(LINK lib... [SCREEN])
#   One Qt Test executable per tst_*.cpp in the folder, each registered with CTest.

set(VELNORA_PCH_BASLIGI ${CMAKE_SOURCE_DIR}/cmake/pch.h)

function(velnora_kutuphane NAME)
  cmake_parse_arguments(K "" "" "LINK" ${ARGN})
  file(GLOB _kaynaklar CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h
       ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
  list(FILTER _kaynaklar INCLUDE REGEX "\\.cpp$|\\.h$|\\.qrc$")
  set(_cpp ${_kaynaklar})
  list(FILTER _cpp INCLUDE REGEX "\\.cpp$")
  if(NOT _cpp)
    # A folder that holds no code yet.
    add_library(velnora_${NAME} INTERFACE)
    target_include_directories(velnora_${NAME} INTERFACE ${CMAKE_SOURCE_DIR}/src ${CMAKE_BINARY_DIR}/src)
    target_link_libraries(velnora_${NAME} INTERFACE ${K_LINK})
    return()
  endif()
  add_library(velnora_${NAME} STATIC ${_kaynaklar})
  target_include_directories(velnora_${NAME} PUBLIC ${CMAKE_SOURCE_DIR}/src ${CMAKE_BINARY_DIR}/src)
  target_link_libraries(velnora_${NAME} PUBLIC ${K_LINK})
  if(VELNORA_PCH)
    target_precompile_headers(velnora_${NAME} PRIVATE ${VELNORA_PCH_BASLIGI})
  endif()
endfunction()

function(velnora_testleri)
  cmake_parse_arguments(T "" "ZAMAN_ASIMI" "LINK" ${ARGN})
  if(NOT T_ZAMAN_ASIMI)
    set(T_ZAMAN_ASIMI 300)
  endif()
  file(GLOB _testler CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tst_*.cpp)
  get_filename_component(_alan ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  foreach(_t ${_testler})
    get_filename_component(_ad ${_t} NAME_WE)
    set(_hedef ${_alan}_${_ad})
    add_executable(${_hedef} ${_t})
    target_link_libraries(${_hedef} PRIVATE ${T_LINK} velnora_test_destek Qt6::Test)
    add_test(NAME ${_alan}/${_ad} COMMAND ${_hedef})
    set_tests_properties(${_alan}/${_ad} PROPERTIES
      LABELS ${_alan}
      TIMEOUT ${T_ZAMAN_ASIMI}
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QTWEBENGINE_DISABLE_SANDBOX=1;VELNORA_TEST=1")
  endforeach()
endfunction()
