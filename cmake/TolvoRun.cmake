# Runs tolvo for tolvo_add_source: TOLVO < INPUT > OUTPUT with the options read
# from OPTIONS_FILE. The output is written aside first, so a failed run leaves no
# half-written file behind to look up to date.
include("${OPTIONS_FILE}")
execute_process(
  COMMAND "${TOLVO}" ${TOLVO_OPTIONS}
  INPUT_FILE "${INPUT}"
  OUTPUT_FILE "${OUTPUT}.partial"
  ERROR_VARIABLE errors
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  file(REMOVE "${OUTPUT}.partial")
  message(FATAL_ERROR "tolvo failed on ${INPUT} (${status}): ${errors}")
endif()
file(RENAME "${OUTPUT}.partial" "${OUTPUT}")
