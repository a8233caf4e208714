# A text as the inside of a string literal that C and GNU as read back as the
# same bytes: `"`, `\`, `?` (no trigraph can form) and every byte outside
# printable ASCII are written as three octal digits.
include_guard(GLOBAL)
# The functions keep the policies of where they are defined, whatever the project asks.
cmake_policy(VERSION 3.16)

function(_tolvo_string_literal out text)
  if(NOT text MATCHES "[^ -~]" AND NOT text MATCHES "[\"\\\\?]")
    set(${out} "${text}" PARENT_SCOPE)
    return()
  endif()
  string(HEX "${text}" hex)
  string(LENGTH "${hex}" length)
  set(literal "")
  set(at 0)
  while(at LESS length)
    string(SUBSTRING "${hex}" ${at} 2 pair)
    math(EXPR code "0x${pair}")
    if(code GREATER_EQUAL 32 AND code LESS 127 AND NOT code EQUAL 34 AND NOT code EQUAL 63 AND NOT code EQUAL 92)
      string(ASCII ${code} character)
      string(APPEND literal "${character}")
    else()
      math(EXPR high "${code} / 64")
      math(EXPR middle "${code} / 8 % 8")
      math(EXPR low "${code} % 8")
      string(APPEND literal "\\${high}${middle}${low}")
    endif()
    math(EXPR at "${at} + 2")
  endwhile()
  set(${out} "${literal}" PARENT_SCOPE)
endfunction()

# A text as the inside of a C comment: no */ that would end it early, no line break.
function(_tolvo_comment_text out text)
  string(REPLACE "*/" "* /" text "${text}")
  string(REGEX REPLACE "[\r\n]" " " text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()
