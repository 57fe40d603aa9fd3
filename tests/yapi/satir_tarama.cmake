# What the structure checks that read source text line by line share.

# The file's text as one CMake string that the list commands do not split:
# ";" becomes "§" and the brackets "‹" "›" (they would hold list items
# together). eslesen_satirlar gives them back in what it reports.
function(tarama_oku dosya cikti)
  file(READ "${dosya}" _t)
  string(REPLACE ";" "§" _t "${_t}")
  string(REPLACE "[" "‹" _t "${_t}")
  string(REPLACE "]" "›" _t "${_t}")
  set(${cikti} "${_t}" PARENT_SCOPE)
endfunction()

# Appends "<yol>:<line>: <line as written>\n" to the variable named `sonuc`
# for every line of `metin` (the text as the check reads it, line for line
# the same as `asil`) that matches one of the patterns after `sonuc`, or
# whose line in `kod` matches `kod_desen` (leave both of these empty when
# there is no such rule). The patterns come one by one: CMake's expressions
# take only a few groups each.
function(eslesen_satirlar yol asil metin kod kod_desen sonuc)
  string(REPLACE "\n" ";" _satirlar "${metin}")
  string(REPLACE "\n" ";" _asilSatirlar "${asil}")
  string(REPLACE "\n" ";" _kodSatirlari "${kod}")
  set(_bulunan "${${sonuc}}")
  set(_no 0)
  foreach(_s IN LISTS _satirlar)
    set(_uyar FALSE)
    foreach(_desen IN LISTS ARGN)
      if(_s MATCHES "${_desen}")
        set(_uyar TRUE)
        break()
      endif()
    endforeach()
    if(NOT _uyar AND NOT kod_desen STREQUAL "")
      list(GET _kodSatirlari ${_no} _k)
      if(_k MATCHES "${kod_desen}")
        set(_uyar TRUE)
      endif()
    endif()
    if(_uyar)
      list(GET _asilSatirlar ${_no} _a)
      string(STRIP "${_a}" _a)
      string(REPLACE "§" ";" _a "${_a}")
      string(REPLACE "‹" "[" _a "${_a}")
      string(REPLACE "›" "]" _a "${_a}")
      math(EXPR _n "${_no} + 1")
      string(APPEND _bulunan "${yol}:${_n}: ${_a}\n")
    endif()
    math(EXPR _no "${_no} + 1")
  endforeach()
  set(${sonuc} "${_bulunan}" PARENT_SCOPE)
endfunction()
