# The build step of tolvo_add_source, tolvo_embed and tolvo_embed_files: runs
# TOLVO < input > output once per job that JOBS lists (a script written at
# configure time, see _tolvo_jobs_text), one process for all the files of a call.
#
# JOBS sets TOLVO_KIND, TOLVO_OPTIONS, TOLVO_JOB_COUNT and, per job i (from 1),
# TOLVO_INPUT_<i> and TOLVO_OUTPUT_<i>. By kind:
#   plain  tolvo's output as it is;
#   asm    assembler data; with TOLVO_WORD_OPTIONS, 16-bit values and the odd
#          last byte alone, when the input's size is known to be its content;
#   c      a C array; an input with no bytes becomes a one-byte array and
#          `#define tolvo_embed_empty 1`; with TOLVO_COUNTED, also
#          <output>.count.h defining tolvo_embed_count, the number of bytes.
#
# Every output is written aside first and put in place only once all are
# written, the first output last: make judges the whole step by the first
# output, so a run that fails or is stopped leaves it old and the step runs
# again, never a half-written or stale file that looks up to date. (Renaming
# keeps each file's time, so the later outputs stay newer than the first.) A failure shows tolvo's own words: its standard
# error, and its standard output when that holds a message (a bad -C value is
# reported there).
cmake_minimum_required(VERSION 3.16)
include("${JOBS}")

# The input's size when its stated size is its content: the byte before the
# stated end can be read and none at it. Under /proc the size reads 0, under
# /sys it reads 4096 whatever the content, and a FIFO, which must be read only
# once, reads 0: those give "". Also gives the last byte, in hex.
function(_tolvo_confirmed_size input size_out last_out)
  set(${size_out} "" PARENT_SCOPE)
  file(SIZE "${input}" size)
  if(size EQUAL 0)
    return()
  endif()
  math(EXPR before_end "${size} - 1")
  file(READ "${input}" last OFFSET ${before_end} LIMIT 2 HEX)
  if(last MATCHES "^[0-9a-f][0-9a-f]$")
    set(${size_out} ${size} PARENT_SCOPE)
    set(${last_out} ${last} PARENT_SCOPE)
  endif()
endfunction()

function(_tolvo_run input output)
  execute_process(
    COMMAND "${TOLVO}" ${ARGN}
    INPUT_FILE "${input}"
    OUTPUT_FILE "${output}"
    ERROR_VARIABLE errors
    RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    file(READ "${output}" said LIMIT 4096)
    file(REMOVE "${output}")
    string(STRIP "${errors}${said}" reason)
    message(FATAL_ERROR "tolvo failed on ${input} (exit status ${status}): ${reason}")
  endif()
  if(errors)
    message(WARNING "${errors}")
  endif()
endfunction()

# The number of values in a C array tolvo wrote, counted in its text.
function(_tolvo_count_c_values file out)
  file(STRINGS "${file}" lines REGEX "0x")
  list(LENGTH lines count)
  if(count EQUAL 0)
    set(${out} 0 PARENT_SCOPE)
    return()
  endif()
  list(GET lines -1 last_line)
  string(REGEX MATCHALL "0x" last_values "${last_line}")
  list(LENGTH last_values in_last)
  list(GET lines 0 first_line)
  string(REGEX MATCHALL "0x" row_values "${first_line}")
  list(LENGTH row_values per_row)
  math(EXPR total "(${count} - 1) * ${per_row} + ${in_last}")
  set(${out} ${total} PARENT_SCOPE)
endfunction()

function(_tolvo_convert input output)
  if(NOT EXISTS "${input}" OR IS_DIRECTORY "${input}")
    message(FATAL_ERROR "tolvo cannot convert ${input}: it is not a file")
  endif()
  set(partial "${output}.partial")
  if(TOLVO_KIND STREQUAL "asm")
    _tolvo_confirmed_size("${input}" size last)
    if(NOT size STREQUAL "" AND TOLVO_WORD_OPTIONS)
      _tolvo_run("${input}" "${partial}" ${TOLVO_WORD_OPTIONS})
      math(EXPR odd "${size} % 2")
      if(odd)
        file(APPEND "${partial}" " .byte 0x${last}\n")
      endif()
    else()
      _tolvo_run("${input}" "${partial}" ${TOLVO_OPTIONS})
    endif()
  elseif(TOLVO_KIND STREQUAL "c")
    if(TOLVO_COUNTED)
      _tolvo_confirmed_size("${input}" size last)
    endif()
    _tolvo_run("${input}" "${partial}" ${TOLVO_OPTIONS})
    # Whether the input had bytes is learnt from what tolvo wrote: an array with
    # no value is a few dozen bytes and holds no 0x.
    file(SIZE "${partial}" written)
    if(written LESS 64)
      file(READ "${partial}" text)
      if(NOT text MATCHES "0x")
        file(WRITE "${partial}" "tolvo_embed_t tolvo_embed_n [1] = {0};\n#define tolvo_embed_empty 1\n")
        set(size 0)
      endif()
    endif()
    if(TOLVO_COUNTED)
      if(size STREQUAL "")
        _tolvo_count_c_values("${partial}" size)
      endif()
      file(WRITE "${output}.count.h.partial" "#define tolvo_embed_count ${size}\n")
    endif()
  else()
    _tolvo_run("${input}" "${partial}" ${TOLVO_OPTIONS})
  endif()
endfunction()

foreach(job RANGE 1 ${TOLVO_JOB_COUNT})
  _tolvo_convert("${TOLVO_INPUT_${job}}" "${TOLVO_OUTPUT_${job}}")
endforeach()
foreach(done RANGE 1 ${TOLVO_JOB_COUNT})
  math(EXPR job "${TOLVO_JOB_COUNT} + 1 - ${done}")
  set(output "${TOLVO_OUTPUT_${job}}")
  if(TOLVO_COUNTED)
    file(RENAME "${output}.count.h.partial" "${output}.count.h")
  endif()
  file(RENAME "${output}.partial" "${output}")
endforeach()
