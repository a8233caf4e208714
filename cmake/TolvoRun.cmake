# The build step of tolvo_embed, tolvo_embed_files and tolvo_add_source, for
# one target and folder (TolvoEmbed.cmake writes JOBS; see _tolvo_job_text):
#   cmake -DTOLVO=<tolvo> -DJOBS=<jobs file> -P TolvoRun.cmake
# Each build it compares every input's size and modification time (to the
# microsecond) with the record of its conversion, taken before it was read,
# and converts again on any difference, an older time included, on a missing
# output and on another tolvo, script or job; the same bytes convert nothing.
# Only what changed is written. A wrapper is written after a line of the
# SHA-256 of its bytes, so that a compiler cache sees every change. A job's
# MANIFEST (doc/cmake-functions.md) is written, when it changes, with its wrapper.
#
# Forms: plain (tolvo_add_source's output as tolvo writes it), bytes (-a -y),
# c (a C array), cwords (32-bit words, -c -T, the last 1-3 bytes in a last
# word) and masm (MASM 16-bit words, -s -x, the odd last byte as a byte). A C
# array gets the zero byte of NUL as a last value, a one-byte array for an
# empty input, and <output>.count.h: tolvo_embed_count (the bytes) and
# tolvo_embed_values (the values the compiler checks the array holds).
#
# Every conversion is proved before it replaces the old output: the bytes are
# those read (a file whose stated size can be trusted is read in place and must
# not change meanwhile; a FIFO, a file of /proc or /sys or an empty one is first
# copied once), and tolvo's text must be the whole of its form for them,
# whatever its exit status. A failure names the input and keeps the old output.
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

# The values tolvo writes for `bytes` bytes: 16-bit words with -s, 32-bit
# words with -T (the last given counts), else bytes.
function(_tolvo_values out bytes options)
  set(width 1)
  foreach(option IN LISTS options)
    if(option STREQUAL "-s")
      set(width 2)
    elseif(option STREQUAL "-T")
      set(width 4)
    endif()
  endforeach()
  math(EXPR values "${bytes} / ${width}")
  set(${out} ${values} PARENT_SCOPE)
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
# bytes: its first and last line, and its size, which the form fixes: each
# value as wide, with its comma, -C to a row, each row with its prefix and line
# end; a C row ends with a comma but the last, a row of bytes has none at its
# end. 32-bit words take four to eight digits: the compiler counts them instead.
function(_tolvo_prove input text bytes form options)
  _tolvo_option_value(columns "${options}" -C 8)
  file(SIZE "${text}" size)
  _tolvo_values(values ${bytes} "${options}")
  math(EXPR rows "(${values} + ${columns} - 1) / ${columns}")
  _tolvo_line_end("${text}" eol)
  set(head "tolvo_embed_t tolvo_embed_n [] = {")
  set(tail "};${eol}")
  set(row " ")
  set(value "0x00,")
  if(form STREQUAL "bytes")
    set(head " .byte 0x")
    set(row " .byte ")
  elseif(form STREQUAL "masm")
    set(head " dw 0")
    set(row " dw ")
    set(value "00000h,")
  elseif(values GREATER 0)
    string(APPEND head "${eol}")
  endif()
  string(LENGTH "${eol}" e)
  string(LENGTH "${row}" r)
  string(LENGTH "${value}" v)
  if(form MATCHES "^(bytes|masm)$")  # rows alone, each without its last comma
    set(tail "")
    math(EXPR expected "${v} * ${values} + (${r} - 1 + ${e}) * ${rows}")
  elseif(values EQUAL 0)
    string(LENGTH "${head}${eol}${tail}" expected)
  elseif(form STREQUAL "cwords")
    set(expected ${size})  # any size, checked by its ends here and its count by the compiler
  else()
    string(LENGTH "${head}${tail}" fixed)  # the first and the last line; the last value has no comma
    math(EXPR expected "${fixed} - 1 + ${v} * ${values} + (${r} + ${e}) * ${rows}")
  endif()
  if(NOT size EQUAL expected)
    file(REMOVE "${text}")
    _tolvo_fail("${input}" "tolvo wrote ${size} bytes of text, where ${bytes} bytes take ${expected}: its output is cut short, or not tolvo's")
  elseif(size GREATER 0)
    string(HEX "${head}" head)
    string(HEX "${eol}${tail}" tail)
    _tolvo_prove_ends("${input}" "${text}" ${size} "${head}" "${tail}" "${form} form")
  endif()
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
  _tolvo_values(values ${bytes} "${options}")
  string(HEX "${closing}${eol}" tail)
  if(values GREATER 0 OR NOT closing STREQUAL "")  # no values may be no text
    _tolvo_prove_ends("${input}" "${text}" ${size} "" "${tail}" "output for its options")
  endif()
  math(EXPR rows "(${values} + ${columns} - 1) / ${columns}")
  math(EXPR left "${values} - (${rows} - 1) * ${columns} - 1")  # the commas of the last row
  # From the end: the closing lines, the last row, a full row. Read as bytes
  # ("hh " each, a line a list item): read as text, \r\n reads as \n.
  math(EXPR window "4096 + 64 * ${columns}")
  set(at 0)
  if(size GREATER window)
    math(EXPR at "${size} - ${window}")
  endif()
  file(READ "${text}" end OFFSET ${at} HEX)
  string(REGEX REPLACE "(..)" "\\1 " end "${end}")
  string(REPLACE "0a " "0a ;" lines "${end}")
  list(REVERSE lines)
  set(after 0)
  set(last "")
  set(digit "(3[0-9]|4[1-6]|6[1-6])")
  foreach(line IN LISTS lines)
    string(REGEX MATCHALL "2c" commas "${line}")
    list(LENGTH commas commas)
    string(LENGTH "${line}" length)
    math(EXPR length "${length} / 3")
    if(NOT last STREQUAL "")
      set(full ${length})
      break()
    elseif(commas EQUAL left AND line MATCHES "^20 .*${digit} ${digit} ")  # a row holds values, not " .end"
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
      file(READ "${text}" head LIMIT ${before} HEX)
      string(REGEX REPLACE "(..)" "\\1 " head "${head}")
    endif()
    string(LENGTH "${head}" head_length)
    math(EXPR head_length "${head_length} / 3")
    if(NOT head_length EQUAL before OR head MATCHES "2c ")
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

# Converts `input`, whose size and time were `before`, into `output`, unless
# its bytes are those of `old_digest` and the output is there. Sets
# `state_out` to what the record keeps: "<before> <bytes> <digest>".
function(_tolvo_convert input output form nul options before old_digest state_out)
  if(NOT EXISTS "${input}" OR IS_DIRECTORY "${input}")
    _tolvo_fail("${input}" "it is not a file")
  endif()
  get_filename_component(folder "${output}" DIRECTORY)
  file(MAKE_DIRECTORY "${folder}")
  # The bytes read: in place where the stated size can be trusted (its last
  # byte reads, and nothing after it), else from a snapshot.
  string(REGEX MATCH "^[0-9]+" read_bytes "${before}")
  set(read_source "${input}")
  set(read_trusted FALSE)
  if(read_bytes GREATER 0)
    math(EXPR last "${read_bytes} - 1")
    file(READ "${input}" last_two OFFSET ${last} LIMIT 2 HEX)
    string(LENGTH "${last_two}" read_length)
    if(read_length EQUAL 2)
      set(read_trusted TRUE)
    endif()
  endif()
  if(NOT read_trusted AND NOT form STREQUAL "plain")
    set(read_source "${output}.snapshot")
    # cmake -E cat copies no more than a file states: 0 bytes of a file under /proc.
    set(cat cat)
    if(NOT CMAKE_HOST_UNIX)
      set(cat "${CMAKE_COMMAND}" -E cat)
    endif()
    execute_process(COMMAND ${cat} "${input}" OUTPUT_FILE "${read_source}" RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
      _tolvo_fail("${input}" "it cannot be read")
    endif()
    file(SIZE "${read_source}" read_bytes)
  endif()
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

# Writes `content` to `file` unless it holds it, so that nothing downstream
# rebuilds; through a file renamed into place, so that a stopped build leaves
# no half-written one.
function(_tolvo_write_if_changed file content)
  if(EXISTS "${file}")
    file(READ "${file}" old)
    if(old STREQUAL content)
      return()
    endif()
  endif()
  file(WRITE "${file}.partial" "${content}")
  file(RENAME "${file}.partial" "${file}")
endfunction()

# Writes `file`, a wrapper: its digest line (the SHA-256 of the inputs'
# digests), its count lines, the text of `template`; unless it holds them.
function(_tolvo_write_wrapper file template digest_line count_line reads)
  set(digests "")
  set(counts "")
  set(index 0)
  foreach(read IN LISTS reads)
    string(REGEX MATCH "^([0-9]+) (.*)" read "${read}")
    string(APPEND digests "${CMAKE_MATCH_2}\n")
    string(REPLACE "@INDEX@" ${index} line "${count_line}")
    string(REPLACE "@BYTES@" ${CMAKE_MATCH_1} line "${line}")
    string(APPEND counts "${line}")
    math(EXPR index "${index} + 1")
  endforeach()
  string(SHA256 digest "${digests}")
  string(REPLACE "@DIGEST@" ${digest} digest_line "${digest_line}")
  file(READ "${template}" text)
  _tolvo_write_if_changed("${file}" "${digest_line}${counts}${text}")
endfunction()

# A path as JSON members: "path", as it is where it is UTF-8 (with JSON's escapes), else
# with U+FFFD for each byte outside printable ASCII and "path_hex", its bytes in hexadecimal.
function(_tolvo_json_path out path)
  string(REPLACE "\\" "\\\\" text "${path}")
  string(REPLACE "\"" "\\\"" text "${text}")
  set(hex "")
  if(text MATCHES "[^ -~]")
    string(HEX "${path}" hex)
    set(c "[89ab][0-9a-f]")  # a continuation byte of UTF-8
    if(hex MATCHES "^([0-7][0-9a-f]|(c[2-9a-f]|d[0-9a-f])${c}|(e0[ab][0-9a-f]|e[1-9a-cef]${c}|ed[89][0-9a-f])${c}|(f0[9ab][0-9a-f]|f[1-3]${c}|f48[0-9a-f])${c}${c})*$")
      set(hex "")
      string(ASCII 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 25 26 27 28 29 30 31 controls)
      while(text MATCHES "[${controls}]")
        string(HEX "${CMAKE_MATCH_0}" pair)
        string(REPLACE "${CMAKE_MATCH_0}" "\\u00${pair}" text "${text}")
      endwhile()
    else()
      string(REGEX REPLACE "[^ -~]" "\\\\ufffd" text "${text}")
      set(hex ", \"path_hex\": \"${hex}\"")
    endif()
  endif()
  set(${out} "\"path\": \"${text}\"${hex}" PARENT_SCOPE)
endfunction()

# The MANIFEST `file` of job `name`: each input's path (`paths`), bytes and SHA-256 (from
# `states`, as the record keeps them).
function(_tolvo_write_manifest file name paths states)
  set_property(GLOBAL PROPERTY TOLVO_MANIFEST "")  # appending to a property copies only what is added
  foreach(path state IN ZIP_LISTS paths states)
    _tolvo_json_path(members "${path}")
    string(REGEX MATCH "([0-9]+) ([0-9a-f]+)$" state "${state}")
    set_property(GLOBAL APPEND_STRING PROPERTY TOLVO_MANIFEST
                 ",\n    {${members}, \"size\": ${CMAKE_MATCH_1}, \"sha256\": \"${CMAKE_MATCH_2}\"}")
  endforeach()
  get_property(files GLOBAL PROPERTY TOLVO_MANIFEST)
  string(SUBSTRING "${files}" 6 -1 files)  # the first ",\n    "
  _tolvo_write_if_changed("${file}" "{\n  \"name\": \"${name}\",\n  \"files\": [\n    ${files}\n  ]\n}\n")
endfunction()

# Converts what differs from the record in job `key`, whose inputs are now
# `stats` (after the job's hash); with `all`, every input; and writes its
# `manifest` (when not ""). Sets <key>_reads in the caller to what the record
# keeps of each: the bytes read, their SHA-256.
function(_tolvo_run_job key folder details inputs outputs stats was_stats was_reads all manifest)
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
  if(NOT manifest STREQUAL "" AND (NOT new_reads STREQUAL was_reads OR NOT EXISTS "${manifest}"))  # else the same
    _tolvo_write_manifest("${manifest}" ${key} "${TOLVO_PATHS}" "${new_reads}")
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
  if((NOT "${TOLVO_${key}_WRAPPER}" STREQUAL "" AND NOT EXISTS "${TOLVO_FOLDER}/${TOLVO_${key}_WRAPPER}")
     OR (NOT "${TOLVO_${key}_MANIFEST}" STREQUAL "" AND NOT EXISTS "${TOLVO_${key}_MANIFEST}"))
    set(missing TRUE)  # removed by a clean, which takes a step's byproducts
  endif()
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
                 "${TOLVO_NOW_${key}}" "${was}" "${TOLVO_READS_${key}}" ${all} "${TOLVO_${key}_MANIFEST}")
  set(TOLVO_READS_${key} "${${key}_reads}")
endforeach()
foreach(key IN LISTS TOLVO_JOBS)
  string(APPEND record "set(TOLVO_WAS_${key} \"${TOLVO_NOW_${key}}\")\n")
  string(APPEND reads_record "set(TOLVO_READS_${key} \"${TOLVO_READS_${key}}\")\n")
endforeach()
file(WRITE "${TOLVO_RECORD}.reads" "${reads_record}")
file(WRITE "${TOLVO_RECORD}" "${record}")
