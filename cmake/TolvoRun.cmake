# Runs tolvo for tolvo_add_source: TOLVO < INPUT > OUTPUT with the options read
# from OPTIONS_FILE. The output is written aside first, so a failed run leaves no
# half-written file behind to look up to date. A failure shows tolvo's own words:
# its standard error, and its standard output when that holds a message (a bad
# -C value is reported there).
include("${OPTIONS_FILE}")
file(SIZE "${INPUT}" input_size)
if(input_size EQUAL 0 AND NOT "${TOLVO_EMPTY_AS}" STREQUAL "")
  file(WRITE "${OUTPUT}.partial" "${TOLVO_EMPTY_AS}")
  file(RENAME "${OUTPUT}.partial" "${OUTPUT}")
  return()
endif()
execute_process(
  COMMAND "${TOLVO}" ${TOLVO_OPTIONS}
  INPUT_FILE "${INPUT}"
  OUTPUT_FILE "${OUTPUT}.partial"
  ERROR_VARIABLE errors
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  file(READ "${OUTPUT}.partial" said LIMIT 4096)
  file(REMOVE "${OUTPUT}.partial")
  string(STRIP "${errors}${said}" reason)
  message(FATAL_ERROR "tolvo failed on ${INPUT} (exit status ${status}): ${reason}")
endif()
if(errors)
  message(WARNING "${errors}")
endif()
math(EXPR odd "${input_size} % 2")
if(odd AND NOT "${TOLVO_ODD_BYTE_AS}" STREQUAL "")
  math(EXPR last "${input_size} - 1")
  file(READ "${INPUT}" byte OFFSET ${last} LIMIT 1 HEX)
  file(APPEND "${OUTPUT}.partial" " ${TOLVO_ODD_BYTE_AS} 0x${byte}\n")
endif()
file(RENAME "${OUTPUT}.partial" "${OUTPUT}")
