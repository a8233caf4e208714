# The build step of tolvo_embed, tolvo_embed_files and tolvo_add_source:
#   cmake -DTOLVO=<tolvo> -DJOBS=<jobs file> -P TolvoRun.cmake
# JOBS (written when CMake runs, by _tolvo_job_text) sets TOLVO_RECORD and
# TOLVO_JOBS, a list of keys, and for each key TOLVO_<key>_FORM, _NUL,
# _OPTIONS, _COMMENT, the lists _INPUTS and _OUTPUTS, and, where the step
# writes a wrapper, _WRAPPER (its path), _TEXT, _DIGEST_LINE and _COUNT_LINE.
#
# The record (TOLVO_RECORD) holds what each input was at its conversion: its
# size and modification time (to the microsecond), taken before it was read,
# the bytes read and their SHA-256. An input is converted again when it
# differs in any of them, an older time included, when its output is missing,
# or when the tolvo, this script or the job's options differ. A changed time
# with the same bytes converts nothing. Only what was converted is written,
# so that a build that finds nothing changed touches no file.
#
# A wrapper is the job's TEXT after one DIGEST_LINE (the SHA-256 of the
# inputs' digests: the text a compiler or its cache is given changes whenever
# the bytes do) and one COUNT_LINE for each input (@INDEX@, @BYTES@).
#
# By TOLVO_<key>_FORM:
#   plain  tolvo's output as it is (tolvo_add_source);
#   bytes  assembler bytes (-a -y);
#   c      a C array, with NUL a last zero value, and <output>.count.h defining
#          tolvo_embed_count, the bytes, and tolvo_embed_values, the values the
#          array holds; an input with no bytes becomes a one-byte array;
#   cwords a C array of 32-bit words (-c -T), whose last word holds the last
#          1-3 bytes and, with NUL, the zero byte; <output>.count.h as for c;
#   masm   MASM 16-bit words (-s -x), then the odd last byte as a byte.
#
# Every conversion is proved before it replaces the old output. The number of
# bytes is the number read: an input whose stated size can be trusted (its last
# byte reads, and nothing after it) is read in place and must have the same size
# and time after the conversion; any other (a FIFO, a file under /proc or /sys,
# an empty file) is first read once into a snapshot. tolvo's text must then be
# exactly the text its form has for that many bytes, with its first and last
# line, whatever tolvo's exit status; the assembler and the compiler check the
# count again. A failure names the input and leaves the old output, so that
# the next build converts it again.
cmake_minimum_required(VERSION 3.19)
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

# Runs tolvo; on a failure shows its standard error, and its standard output
# only where that is its message (a bad -C value), never the array text.
function(_tolvo_run input source output options)
  execute_process(COMMAND "${TOLVO}" ${options} INPUT_FILE "${source}" OUTPUT_FILE "${output}"
                  ERROR_VARIABLE errors RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    set(columns "Columns value out of range!")
    string(LENGTH "${columns}" length)
    file(READ "${output}" said LIMIT ${length})
    file(REMOVE "${output}")
    if(NOT said STREQUAL columns)
      set(said "")
    endif()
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

# The value of `option` (-C, -n, -t) in `options`, else `default`.
function(_tolvo_option_value out options option default)
  list(FIND options ${option} at)
  set(value "${default}")
  if(at GREATER -1)
    math(EXPR at "${at} + 1")
    list(GET options ${at} value)
  endif()
  set(${out} "${value}" PARENT_SCOPE)
endfunction()

# Fails unless `text` begins with `head` and ends with `tail` (as hex), read
# as bytes: read as text, a part that stops short of a line end gets one.
function(_tolvo_prove_ends input text size head tail what)
  string(LENGTH "${head}" head_length)
  string(LENGTH "${tail}" tail_length)
  math(EXPR head_length "${head_length} / 2")
  math(EXPR tail_length "${tail_length} / 2")
  math(EXPR tail_at "${size} - ${tail_length}")
  if(tail_at LESS head_length)
    set(first "")
    set(last "")
  else()
    file(READ "${text}" first LIMIT ${head_length} HEX)
    file(READ "${text}" last OFFSET ${tail_at} HEX)
  endif()
  if(NOT first STREQUAL head OR NOT last STREQUAL tail)
    file(REMOVE "${text}")
    _tolvo_fail("${input}" "tolvo's output does not begin and end as tolvo's ${what} does")
  endif()
endfunction()

# Fails unless `text` is the whole of what tolvo writes in `form` for `bytes`
# bytes: its first and its last line, and its size, which the form fixes
# (each value as wide, -C values to a row). 32-bit words take four to eight
# digits: the compiler counts them instead (see TolvoEmbed.cmake).
function(_tolvo_prove input text bytes form options)
  _tolvo_option_value(columns "${options}" -C 8)
  file(SIZE "${text}" size)
  set(values ${bytes})
  if(form STREQUAL "cwords")
    math(EXPR values "${bytes} / 4")
  elseif(form STREQUAL "masm")
    math(EXPR values "${bytes} / 2")
  endif()
  math(EXPR rows "(${values} + ${columns} - 1) / ${columns}")
  _tolvo_line_end("${text}" eol)
  string(LENGTH "${eol}" e)
  # Each value with its comma, each row with its prefix and line end. A C
  # row ends with a comma too, but the last; a row of bytes has none at its end.
  set(value "0x00,")
  if(form MATCHES "^c")
    set(head "tolvo_embed_t tolvo_embed_n [] = {${eol}")
    set(tail "};${eol}")
    set(row " ")
    set(commas 0)
    if(values EQUAL 0)
      set(head "tolvo_embed_t tolvo_embed_n [] = {")
    endif()
    string(LENGTH "${head}${tail}" fixed)
    math(EXPR fixed "${fixed} - 1")
  elseif(form STREQUAL "masm")
    set(value "00000h,")
    set(head " dw 0")
    set(tail "")
    set(row " dw ")
    set(commas -1)
    set(fixed 0)
  else()
    set(head " .byte 0x")
    set(tail "")
    set(row " .byte ")
    set(commas -1)
    set(fixed 0)
  endif()
  string(LENGTH "${value}" v)
  string(LENGTH "${row}" r)
  if(values EQUAL 0)
    string(LENGTH "${head}${eol}${tail}" expected)
  elseif(form STREQUAL "cwords")
    set(expected ${size})  # any size, checked by its ends here and its count by the compiler
  else()
    math(EXPR expected "${fixed} + ${v} * ${values} + (${r} + ${commas} + ${e}) * ${rows}")
  endif()
  if(values EQUAL 0 AND form MATCHES "^(bytes|masm)$")
    set(expected 0)
  endif()
  if(NOT size EQUAL expected)
    file(REMOVE "${text}")
    _tolvo_fail("${input}" "tolvo wrote ${size} bytes of text, where ${bytes} bytes take ${expected}: its output is cut short, or not tolvo's")
  elseif(size EQUAL 0)
    return()
  endif()
  string(HEX "${head}" head)
  string(HEX "${eol}${tail}" tail)
  _tolvo_prove_ends("${input}" "${text}" ${size} "${head}" "${tail}" "${form} form")
endfunction()

# tolvo_add_source's output, whose options are any: it ends with a line end
# (a C array begins and closes as one), and its last row holds the values the
# bytes leave over. Where every value is as wide (bytes in hexadecimal: not
# -d, -D, -s or -T), the rows fill the text but for the lines before the
# first, which hold no comma.
function(_tolvo_prove_source input text bytes options)
  file(SIZE "${text}" size)
  file(READ "${text}" first LIMIT 64)
  _tolvo_line_end("${text}" eol)
  set(closing "")
  if("-c" IN_LIST options)
    set(closing "};")
    if("-v" IN_LIST options)
      set(closing "))")
    endif()
  endif()

  set(fault "")
  if("-c" IN_LIST options AND NOT first MATCHES "^[^\n]+ = {\r?\n")
    set(fault "does not begin as a C array does")
  endif()
  _tolvo_option_value(columns "${options}" -C 8)
  set(values ${bytes})
  foreach(option IN LISTS options)
    if(option MATCHES "^-[sT]$")
      string(REPLACE "-s" 2 width "${option}")
      string(REPLACE "-T" 4 width "${width}")
      math(EXPR values "${bytes} / ${width}")
    endif()
  endforeach()
  string(HEX "${closing}${eol}" tail)
  if(values GREATER 0 OR NOT closing STREQUAL "")  # no values may be no text
    _tolvo_prove_ends("${input}" "${text}" ${size} "" "${tail}" "output for its options")
  endif()
  math(EXPR rows "(${values} + ${columns} - 1) / ${columns}")
  math(EXPR left "${values} - (${rows} - 1) * ${columns} - 1")  # the commas of the last row
  # From the end: the closing lines, the last row, a full row (; kept as long, not a list's separator).
  math(EXPR window "4096 + 64 * ${columns}")
  set(at 0)
  if(size GREATER window)
    math(EXPR at "${size} - ${window}")
  endif()
  file(READ "${text}" end OFFSET ${at})
  string(REPLACE ";" ":" end "${end}")
  string(REGEX MATCHALL "[^\n]*\n" lines "${end}")
  list(REVERSE lines)
  set(after 0)
  set(last "")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "[^,]" "" commas "${line}")
    string(LENGTH "${commas}" commas)
    string(LENGTH "${line}" length)
    if(NOT last STREQUAL "")
      set(full ${length})
      break()
    elseif(commas EQUAL left AND line MATCHES "^ .*[0-9A-Fa-f][0-9A-Fa-f]")  # a row holds values, not " .end"
      set(last ${length})
    else()
      math(EXPR after "${after} + ${length}")
    endif()
  endforeach()
  if(values GREATER 0 AND last STREQUAL "")
    set(fault "has no last row of the ${values} values that ${bytes} bytes take")
  elseif(rows GREATER 1 AND NOT options MATCHES "(^|;)-[dDsT](;|$)" AND NOT (columns EQUAL 1 AND closing STREQUAL ""))
    math(EXPR before "${size} - ${after} - ${last} - (${rows} - 1) * ${full}")
    set(head "")
    if(before GREATER 0 AND before LESS window)
      file(READ "${text}" head LIMIT ${before})
    endif()
    string(LENGTH "${head}" head_length)
    if(NOT head_length EQUAL before OR head MATCHES ",")
      set(fault "does not hold the ${rows} rows that ${bytes} bytes take")
    endif()
  endif()
  if(NOT fault STREQUAL "")
    file(REMOVE "${text}")
    _tolvo_fail("${input}" "tolvo's output ${fault}: it is cut short, or not tolvo's")
  endif()
endfunction()

# Adds to tolvo's array one last value: in `c`, the zero byte of `nul`; in
# `cwords`, the word of the 1-3 bytes after the whole words and zeros (which
# holds the zero byte of `nul`; a last whole word needs a word of its own for
# it). Sets `values_out` to the values the array holds.
function(_tolvo_last_value source text bytes form nul options values_out)
  set(values ${bytes})
  set(odd 0)
  if(form STREQUAL "cwords")
    math(EXPR values "${bytes} / 4")
    math(EXPR odd "${bytes} % 4")
  endif()
  if(values EQUAL 0 AND odd EQUAL 0 AND NOT nul)
    # C has no empty array.
    file(WRITE "${text}" "tolvo_embed_t tolvo_embed_n [1] = {0};\n")
    set(${values_out} 1 PARENT_SCOPE)
    return()
  elseif(odd EQUAL 0 AND NOT nul)
    set(${values_out} ${values} PARENT_SCOPE)
    return()
  endif()
  set(value 0)
  if(odd GREATER 0)
    math(EXPR at "${bytes} - ${odd}")
    file(READ "${source}" last OFFSET ${at} LIMIT ${odd} HEX)
    set(shift 0)
    set(step 8)
    if("-b" IN_LIST options)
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
  if(values EQUAL 0)
    file(WRITE "${text}" "tolvo_embed_t tolvo_embed_n [] = {\n ${value}\n};\n")
  else()
    # Read as text, which ends each line with \n whatever tolvo wrote; the last
    # line, "};", goes, and the comma before the new value.
    file(READ "${text}" lines)
    string(LENGTH "${lines}" length)
    math(EXPR keep "${length} - 3")
    string(SUBSTRING "${lines}" 0 ${keep} lines)
    file(WRITE "${text}" "${lines},${value}\n};\n")
  endif()
  math(EXPR values "${values} + 1")
  set(${values_out} ${values} PARENT_SCOPE)
endfunction()

# Adds to tolvo's MASM words the odd last byte, as a byte.
function(_tolvo_masm_odd_byte source text bytes)
  math(EXPR odd "${bytes} % 2")
  if(odd EQUAL 1)
    math(EXPR at "${bytes} - 1")
    file(READ "${source}" last OFFSET ${at} LIMIT 1 HEX)
    file(APPEND "${text}" " db 0${last}h\n")
  endif()
endfunction()

# Reads `input` as the conversion does: sets <prefix>_source (the input, or a
# snapshot of it), _trusted and _bytes.
function(_tolvo_read input output form before prefix)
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
  set(bytes ${stated})
  if(NOT trusted AND NOT form STREQUAL "plain")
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
    file(SIZE "${source}" bytes)
  endif()
  foreach(variable source trusted bytes)
    set(${prefix}_${variable} "${${variable}}" PARENT_SCOPE)
  endforeach()
endfunction()

# Converts `input`, whose size and time were `before`, into `output`, unless
# its bytes are those of `old_digest` and the output is there. Sets
# `state_out` to what the record keeps: "<before> <bytes> <digest>".
function(_tolvo_convert input output form nul options before old_digest state_out)
  if(NOT EXISTS "${input}" OR IS_DIRECTORY "${input}")
    _tolvo_fail("${input}" "it is not a file")
  endif()
  get_filename_component(folder "${output}" DIRECTORY)
  file(MAKE_DIRECTORY "${folder}")
  _tolvo_read("${input}" "${output}" ${form} "${before}" read)
  file(SHA256 "${read_source}" digest)
  set(${state_out} "${before} ${read_bytes} ${digest}" PARENT_SCOPE)
  if(digest STREQUAL old_digest AND EXISTS "${output}")
    file(REMOVE "${output}.snapshot")
    return()
  endif()
  set(partial "${output}.partial")
  _tolvo_run("${input}" "${read_source}" "${partial}" "${options}")
  if(form STREQUAL "plain")
    _tolvo_prove_source("${input}" "${partial}" ${read_bytes} "${options}")
  else()
    _tolvo_prove("${input}" "${partial}" ${read_bytes} ${form} "${options}")
  endif()
  if(form STREQUAL "masm")
    _tolvo_masm_odd_byte("${read_source}" "${partial}" ${read_bytes})
  elseif(form MATCHES "^c")
    _tolvo_last_value("${read_source}" "${partial}" ${read_bytes} ${form} ${nul} "${options}" values)
    file(WRITE "${output}.count.h.partial" "#define tolvo_embed_count ${read_bytes}\n#define tolvo_embed_values ${values}\n")
  endif()
  if(read_trusted)
    _tolvo_stat("${input}" after)
    if(NOT after STREQUAL before)
      file(REMOVE "${partial}" "${output}.count.h.partial")
      _tolvo_fail("${input}" "it changed while it was converted; the next build converts it again")
    endif()
  else()
    file(REMOVE "${output}.snapshot")
  endif()
  if(form MATCHES "^c")
    file(RENAME "${output}.count.h.partial" "${output}.count.h")
  endif()
  file(RENAME "${partial}" "${output}")
endfunction()

# Writes `file`, a wrapper: its digest line (the SHA-256 of the inputs'
# digests), its count lines, the text of `template`; unless it holds them.
function(_tolvo_write_wrapper file template digest_line count_line reads)
  set(digests "")
  set(counts "")
  set(index 0)
  foreach(read IN LISTS reads)
    string(REPLACE " " ";" read "${read}")
    list(GET read 0 bytes)
    list(GET read 1 digest)
    string(APPEND digests "${digest}\n")
    string(REPLACE "@INDEX@" ${index} line "${count_line}")
    string(REPLACE "@BYTES@" ${bytes} line "${line}")
    string(APPEND counts "${line}")
    math(EXPR index "${index} + 1")
  endforeach()
  string(SHA256 digest "${digests}")
  string(REPLACE "@DIGEST@" ${digest} digest_line "${digest_line}")
  file(READ "${template}" text)
  set(content "${digest_line}${counts}${text}")
  if(EXISTS "${file}")
    file(READ "${file}" old)
    if(old STREQUAL content)
      return()
    endif()
  endif()
  file(WRITE "${file}" "${content}")
endfunction()

# Converts what differs from the record in job `key`, whose inputs are now
# `stats` (after the job's hash); with `all`, every input. Sets <key>_reads
# in the caller to what the record keeps of each: the bytes read, their SHA-256.
function(_tolvo_run_job key folder details inputs outputs stats was_stats was_reads all)
  get_filename_component(details "${details}" ABSOLUTE BASE_DIR "${folder}")
  include("${details}")
  set(converted FALSE)
  set(new_reads "")
  list(REMOVE_AT stats 0)
  list(LENGTH was_stats known)
  if(all OR known LESS 2)
    set(all TRUE)
    set(was_stats "${stats}")  # each differs from nothing when all is set
    set(was_reads "${stats}")
  else()
    list(REMOVE_AT was_stats 0)
  endif()
  foreach(input output stat was_stat was_read IN ZIP_LISTS inputs outputs stats was_stats was_reads)
    set(output "${folder}/${output}")
    if(all OR NOT stat STREQUAL was_stat OR NOT was_read MATCHES "^[0-9]+ [0-9a-f]+$" OR NOT EXISTS "${output}"
       OR (TOLVO_FORM MATCHES "^c" AND NOT EXISTS "${output}.count.h"))
      if(NOT converted AND NOT "${TOLVO_COMMENT}" STREQUAL "")
        message("${TOLVO_COMMENT}")
      endif()
      set(old_digest "")
      if(NOT all AND was_read MATCHES " ([0-9a-f]+)$")
        set(old_digest "${CMAKE_MATCH_1}")
      endif()
      _tolvo_convert("${input}" "${output}" ${TOLVO_FORM} ${TOLVO_NUL} "${TOLVO_OPTIONS}" "${stat}"
                     "${old_digest}" state)
      string(REGEX REPLACE "^[0-9]+ [0-9]+ " "" was_read "${state}")
      set(converted TRUE)
    endif()
    list(APPEND new_reads "${was_read}")
  endforeach()
  if(NOT "${TOLVO_WRAPPER}" STREQUAL "")
    _tolvo_write_wrapper("${folder}/${TOLVO_WRAPPER}" "${details}.in" "${TOLVO_DIGEST_LINE}"
                         "${TOLVO_COUNT_LINE}" "${new_reads}")
  endif()
  set(${key}_reads "${new_reads}" PARENT_SCOPE)
endfunction()

# The record (TOLVO_RECORD) holds what the tolvo, this script and the jobs
# were, and for each job its hash and its inputs' stats; <record>.reads, read
# only when something is converted, the bytes read and their SHA-256.
if(EXISTS "${TOLVO_RECORD}")
  include("${TOLVO_RECORD}")
endif()
_tolvo_stat("${TOLVO}" tool_state)
_tolvo_stat("${CMAKE_CURRENT_LIST_FILE}" script_state)
_tolvo_stat("${JOBS}" jobs_state)
set(tools "${TOLVO} ${tool_state} ${script_state}")
set(jobs_changed TRUE)
if(jobs_state STREQUAL "${TOLVO_WAS_JOBS}" AND tools STREQUAL "${TOLVO_WAS_TOOLS}")
  set(jobs_changed FALSE)
endif()
set(run "")
foreach(key IN LISTS TOLVO_JOBS)
  # The job's hash and its inputs' stats ("missing" for none), and whether an
  # output is missing: all a build with nothing changed does.
  set(stats "${TOLVO_${key}_HASH}")
  set(missing FALSE)
  foreach(input output IN ZIP_LISTS TOLVO_${key}_INPUTS TOLVO_${key}_OUTPUTS)
    file(TIMESTAMP "${input}" time "%Y%m%d%H%M%S%f" UTC)
    if(time STREQUAL "")
      string(APPEND stats ";missing")
    else()
      file(SIZE "${input}" size)
      string(APPEND stats ";${size} ${time}")
    endif()
    if(NOT EXISTS "${TOLVO_FOLDER}/${output}")
      set(missing TRUE)
    endif()
  endforeach()
  set(TOLVO_NOW_${key} "${stats}")
  if(jobs_changed OR missing OR NOT stats STREQUAL "${TOLVO_WAS_${key}}")
    list(APPEND run ${key})
  endif()
endforeach()
if(run STREQUAL "")
  return()
endif()
if(EXISTS "${TOLVO_RECORD}.reads")
  include("${TOLVO_RECORD}.reads")
endif()
set(record "set(TOLVO_WAS_JOBS \"${jobs_state}\")\nset(TOLVO_WAS_TOOLS \"${tools}\")\n")
set(reads_record "")
foreach(key IN LISTS run)
  set(was "${TOLVO_WAS_${key}}")
  set(all TRUE)
  if(was MATCHES "^${TOLVO_${key}_HASH};" AND tools STREQUAL "${TOLVO_WAS_TOOLS}")
    set(all FALSE)
  endif()
  _tolvo_run_job(${key} "${TOLVO_FOLDER}" "${TOLVO_${key}_DETAILS}" "${TOLVO_${key}_INPUTS}" "${TOLVO_${key}_OUTPUTS}"
                 "${TOLVO_NOW_${key}}" "${was}" "${TOLVO_READS_${key}}" ${all})
  set(TOLVO_READS_${key} "${${key}_reads}")
endforeach()
foreach(key IN LISTS TOLVO_JOBS)
  string(APPEND record "set(TOLVO_WAS_${key} \"${TOLVO_NOW_${key}}\")\n")
  string(APPEND reads_record "set(TOLVO_READS_${key} \"${TOLVO_READS_${key}}\")\n")
endforeach()
file(WRITE "${TOLVO_RECORD}.reads" "${reads_record}")
file(WRITE "${TOLVO_RECORD}" "${record}")
