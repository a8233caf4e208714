# The build step of tolvo_embed, tolvo_embed_files and tolvo_add_source:
#   cmake -DTOLVO=<tolvo> -DJOBS=<jobs file> -DFOLDER=<dir> -DSTAMP=<name> -P TolvoRun.cmake
# JOBS (written when CMake runs) sets TOLVO_FORM, TOLVO_OPTIONS, and the lists
# TOLVO_INPUTS and TOLVO_OUTPUTS (names in FOLDER). Each input whose output is
# missing, or older than the input, the jobs, tolvo or this script, is
# converted; then the STAMP in FOLDER is touched, which is what the build judges
# the step by. By TOLVO_FORM:
#   plain  tolvo's output as it is;
#   bytes  assembler bytes (-a -y);
#   c      a C array, and <output>.count.h defining tolvo_embed_count, the
#          number of bytes; an input with no bytes becomes a one-byte array;
#   cwords a C array of 32-bit words (-c -T), whose last word holds the last
#          1-3 bytes and, with TOLVO_NUL, the zero byte; <output>.count.h also
#          defines tolvo_embed_words, the words in it, which the compiler checks.
#   masm   MASM 16-bit words (-s -x), then the odd last byte as a byte and the
#          line tolvo_embed_count = <bytes>, which the wrapper's size check reads.
#
# Every conversion is proved before it replaces the old output. The number of
# bytes is the number read: an input whose stated size can be trusted (its last
# byte reads, and nothing after it) is read in place and must have the same size
# and time after the conversion; any other (a FIFO, a file under /proc or /sys,
# an empty file) is first read once into a snapshot. tolvo's text must then be
# exactly the text its form has for that many bytes, with its first and last
# line, whatever tolvo's exit status. A failure names the input and leaves the
# old output, so that the next build converts it again.
cmake_minimum_required(VERSION 3.18)
include("${JOBS}")

function(_tolvo_fail input why)
  message(FATAL_ERROR "tolvo could not convert ${input}: ${why}")
endfunction()

# The size and the modification time of a file, to the microsecond where the
# file system keeps it.
function(_tolvo_stat file out)
  file(SIZE "${file}" size)
  file(TIMESTAMP "${file}" time "%Y%m%d%H%M%S%f" UTC)
  set(${out} "${size} ${time}" PARENT_SCOPE)
endfunction()

function(_tolvo_run input source output)
  execute_process(COMMAND "${TOLVO}" ${ARGN} INPUT_FILE "${source}" OUTPUT_FILE "${output}"
                  ERROR_VARIABLE errors RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    # A bad -C value is reported on standard output.
    file(READ "${output}" said LIMIT 4096)
    file(REMOVE "${output}")
    string(STRIP "${errors}${said}" reason)
    _tolvo_fail("${input}" "tolvo exited with ${status}: ${reason}")
  elseif(errors)
    message(WARNING "${errors}")
  endif()
endfunction()

# The line end of tolvo's text: "\r\n" from a tolvo for Windows, which writes
# text, else "\n".
function(_tolvo_line_end text out)
  file(SIZE "${text}" size)
  set(${out} "\n" PARENT_SCOPE)
  if(size GREATER 1)
    math(EXPR at "${size} - 2")
    file(READ "${text}" last OFFSET ${at} HEX)
    if(last STREQUAL "0d0a")
      set(${out} "\r\n" PARENT_SCOPE)
    endif()
  endif()
endfunction()

# Fails unless `text` is the whole of what tolvo writes in TOLVO_FORM for
# `bytes` bytes: its first and its last line, and its size, which the form
# fixes (each value as wide, -C values to a row). 32-bit words take four to
# eight digits: the compiler counts them instead (see TolvoEmbed.cmake).
function(_tolvo_prove input text bytes)
  list(FIND TOLVO_OPTIONS -C at)
  math(EXPR at "${at} + 1")
  list(GET TOLVO_OPTIONS ${at} columns)
  file(SIZE "${text}" size)
  set(values ${bytes})
  if(TOLVO_FORM STREQUAL "cwords")
    math(EXPR values "${bytes} / 4")
  elseif(TOLVO_FORM STREQUAL "masm")
    math(EXPR values "${bytes} / 2")
  endif()
  math(EXPR rows "(${values} + ${columns} - 1) / ${columns}")
  _tolvo_line_end("${text}" eol)
  string(LENGTH "${eol}" e)
  # A value takes its digits and a comma, a row its prefix and line end but no
  # comma; C rows but the last end with one, within tolvo's first and last line.
  set(head "tolvo_embed_t tolvo_embed_n [] = {${eol}")
  set(tail "${eol}};${eol}")
  if(values EQUAL 0 AND TOLVO_FORM MATCHES "^c")
    math(EXPR expected "36 + 2 * ${e}")
  elseif(TOLVO_FORM STREQUAL "cwords")
    set(expected ${size})  # any size that holds the first and last line, checked below
    if(size EQUAL 0)
      set(expected 1)
    endif()
  elseif(TOLVO_FORM STREQUAL "c")
    math(EXPR expected "35 + 2 * ${e} + 5 * ${values} + (1 + ${e}) * ${rows}")
  elseif(TOLVO_FORM STREQUAL "masm")
    math(EXPR expected "7 * ${values} + (3 + ${e}) * ${rows}")
    set(head " dw 0")
    set(tail "h${eol}")
  else()
    math(EXPR expected "5 * ${values} + (6 + ${e}) * ${rows}")
    set(head " .byte 0x")
    set(tail "${eol}")
  endif()
  if(values EQUAL 0 AND TOLVO_FORM MATCHES "^c")
    set(head "tolvo_embed_t tolvo_embed_n [] = {")  # and the tail's line end
  endif()
  string(LENGTH "${head}" head_length)
  string(LENGTH "${tail}" tail_length)
  math(EXPR least "${head_length} + ${tail_length}")
  if(NOT size EQUAL expected OR (expected GREATER 0 AND size LESS least))
    file(REMOVE "${text}")
    _tolvo_fail("${input}" "tolvo wrote ${size} bytes of text, where ${bytes} bytes take ${expected}: its output is cut short, or not tolvo's")
  elseif(size EQUAL 0)
    return()
  endif()
  math(EXPR tail_at "${size} - ${tail_length}")
  # Read as hex: read as text, a part that stops short of a line end gets one.
  file(READ "${text}" first LIMIT ${head_length} HEX)
  file(READ "${text}" last OFFSET ${tail_at} HEX)
  string(HEX "${head}" head)
  string(HEX "${tail}" tail)
  if(NOT first STREQUAL head OR NOT last STREQUAL tail)
    file(REMOVE "${text}")
    _tolvo_fail("${input}" "tolvo's output does not begin and end as tolvo's ${TOLVO_FORM} form does")
  endif()
endfunction()

# Adds to tolvo's words the last word, of the 1-3 bytes after the whole words
# and zeros (so that it holds the zero byte of TOLVO_NUL, which a last whole
# word needs a word of its own for), and sets `words_out` to the words there are.
function(_tolvo_last_word source text bytes words_out)
  math(EXPR words "${bytes} / 4")
  math(EXPR odd "${bytes} % 4")
  if(odd EQUAL 0 AND NOT (TOLVO_NUL OR words EQUAL 0))
    set(${words_out} ${words} PARENT_SCOPE)
    return()
  endif()
  set(value 0)
  if(odd GREATER 0)
    math(EXPR at "${bytes} - ${odd}")
    file(READ "${source}" last OFFSET ${at} LIMIT ${odd} HEX)
    set(shift 0)
    set(step 8)
    if("-b" IN_LIST TOLVO_OPTIONS)
      set(shift 24)
      set(step -8)
    endif()
    foreach(place RANGE 1 ${odd})
      math(EXPR digit "(${place} - 1) * 2")
      string(SUBSTRING "${last}" ${digit} 2 pair)
      math(EXPR value "${value} + (0x${pair} << ${shift})")
      math(EXPR shift "${shift} + ${step}")
    endforeach()
  endif()
  math(EXPR value "${value}" OUTPUT_FORMAT HEXADECIMAL)
  if(words EQUAL 0)
    file(WRITE "${text}" "tolvo_embed_t tolvo_embed_n [] = {\n ${value}\n};\n")
  else()
    # Read as text, which ends each line with \n whatever tolvo wrote; the last
    # line, "};", goes, and the comma before the new word.
    file(READ "${text}" values)
    string(LENGTH "${values}" length)
    math(EXPR keep "${length} - 3")
    string(SUBSTRING "${values}" 0 ${keep} values)
    file(WRITE "${text}" "${values},${value}\n};\n")
  endif()
  math(EXPR words "${words} + 1")
  set(${words_out} ${words} PARENT_SCOPE)
endfunction()

# Adds to tolvo's MASM words the odd last byte, as a byte, and the number of
# bytes read, for the wrapper to check what it assembled against.
function(_tolvo_masm_tail source text bytes)
  set(lines "")
  math(EXPR odd "${bytes} % 2")
  if(odd EQUAL 1)
    math(EXPR at "${bytes} - 1")
    file(READ "${source}" last OFFSET ${at} LIMIT 1 HEX)
    set(lines " db 0${last}h\n")
  endif()
  file(APPEND "${text}" "${lines}tolvo_embed_count = ${bytes}\n")
endfunction()

function(_tolvo_convert input output)
  if(NOT EXISTS "${input}" OR IS_DIRECTORY "${input}")
    _tolvo_fail("${input}" "it is not a file")
  endif()
  set(partial "${output}.partial")
  _tolvo_stat("${input}" before)
  string(REPLACE " " ";" before_list "${before}")
  list(GET before_list 0 stated)
  set(source "${input}")
  set(trusted FALSE)
  if(stated GREATER 0)
    math(EXPR before_end "${stated} - 1")
    file(READ "${input}" last_two OFFSET ${before_end} LIMIT 2 HEX)
    string(LENGTH "${last_two}" read_length)
    if(read_length EQUAL 2)
      set(trusted TRUE)
    endif()
  endif()
  if(NOT trusted AND NOT TOLVO_FORM STREQUAL "plain")
    set(source "${output}.snapshot")
    # cmake -E cat copies no more than a file states: 0 bytes of a file under /proc.
    if(CMAKE_HOST_UNIX)
      execute_process(COMMAND cat INPUT_FILE "${input}" OUTPUT_FILE "${source}" RESULT_VARIABLE status)
    else()
      execute_process(COMMAND "${CMAKE_COMMAND}" -E cat "${input}" OUTPUT_FILE "${source}" RESULT_VARIABLE status)
    endif()
    if(NOT status EQUAL 0)
      _tolvo_fail("${input}" "it cannot be read")
    endif()
  endif()
  set(bytes ${stated})
  if(NOT trusted)
    file(SIZE "${source}" bytes)
  endif()
  _tolvo_run("${input}" "${source}" "${partial}" ${TOLVO_OPTIONS})
  if(NOT TOLVO_FORM STREQUAL "plain")
    _tolvo_prove("${input}" "${partial}" ${bytes})
  endif()
  if(TOLVO_FORM STREQUAL "c")
    if(bytes EQUAL 0)
      file(WRITE "${partial}" "tolvo_embed_t tolvo_embed_n [1] = {0};\n")
    endif()
    file(WRITE "${output}.count.h.partial" "#define tolvo_embed_count ${bytes}\n")
  elseif(TOLVO_FORM STREQUAL "masm")
    _tolvo_masm_tail("${source}" "${partial}" ${bytes})
  elseif(TOLVO_FORM STREQUAL "cwords")
    _tolvo_last_word("${source}" "${partial}" ${bytes} words)
    file(WRITE "${output}.count.h.partial" "#define tolvo_embed_count ${bytes}\n#define tolvo_embed_words ${words}\n")
  endif()
  if(trusted)
    _tolvo_stat("${input}" after)
    if(NOT after STREQUAL before)
      file(REMOVE "${partial}" "${output}.count.h.partial")
      _tolvo_fail("${input}" "it changed while it was converted; the next build converts it again")
    endif()
  else()
    file(REMOVE "${output}.snapshot")
  endif()
  if(TOLVO_FORM MATCHES "^c")
    file(RENAME "${output}.count.h.partial" "${output}.count.h")
  endif()
  # Renaming keeps the time of the writing, before the check: an input saved
  # after it stays newer than its output.
  file(RENAME "${partial}" "${output}")
endfunction()

# New options, a new tolvo or a new script convert every file again; else only
# the files newer than their output (or without one) are converted.
file(MAKE_DIRECTORY "${FOLDER}")
set(all FALSE)
foreach(source IN ITEMS "${JOBS}" "${TOLVO}" "${CMAKE_CURRENT_LIST_FILE}")
  if("${source}" IS_NEWER_THAN "${FOLDER}/${STAMP}")
    set(all TRUE)
  endif()
endforeach()
foreach(input name IN ZIP_LISTS TOLVO_INPUTS TOLVO_OUTPUTS)
  set(output "${FOLDER}/${name}")
  if(all OR "${input}" IS_NEWER_THAN "${output}" OR (TOLVO_FORM MATCHES "^c" AND NOT EXISTS "${output}.count.h"))
    _tolvo_convert("${input}" "${output}")
  endif()
endforeach()
if(NOT STAMP IN_LIST TOLVO_OUTPUTS)
  file(TOUCH "${FOLDER}/${STAMP}")
endif()
