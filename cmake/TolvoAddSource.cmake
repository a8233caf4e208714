# tolvo_add_source(OUTPUT <file> INPUT <file> [OPTIONS <tolvo options>...])
#
# Adds a build rule that converts INPUT with tolvo into OUTPUT (relative paths:
# OUTPUT in the current binary directory, INPUT in the current source directory),
# run again whenever INPUT, the options or tolvo itself change. List OUTPUT among a
# target's sources, or #include it, to use it; a generated C array names a type
# that the including file defines (U8 unless -t is given).
#
# tolvo is the `tolvo` target when the project builds it, else TOLVO_EXECUTABLE,
# else the `tolvo` program found on the PATH.
include_guard(GLOBAL)

set(_tolvo_run_script "${CMAKE_CURRENT_LIST_DIR}/TolvoRun.cmake")

function(tolvo_add_source)
  cmake_parse_arguments(PARSE_ARGV 0 arg "" "OUTPUT;INPUT" "OPTIONS")
  if(NOT arg_OUTPUT OR NOT arg_INPUT)
    message(FATAL_ERROR "tolvo_add_source: OUTPUT and INPUT are required")
  endif()
  get_filename_component(output "${arg_OUTPUT}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_BINARY_DIR}")
  get_filename_component(input "${arg_INPUT}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")

  if(TARGET tolvo)
    set(tool "$<TARGET_FILE:tolvo>")
    set(tool_dependency tolvo)
  else()
    if(NOT TOLVO_EXECUTABLE)
      find_program(TOLVO_EXECUTABLE tolvo REQUIRED)
    endif()
    set(tool "${TOLVO_EXECUTABLE}")
    set(tool_dependency "${TOLVO_EXECUTABLE}")
  endif()

  # The options go into a small script of their own, so that any option text
  # reaches tolvo unchanged and a change of options reruns the rule.
  string(MAKE_C_IDENTIFIER "${output}" name)
  set(options_file "${CMAKE_CURRENT_BINARY_DIR}/tolvo_options/${name}.cmake")
  set(options_text "set(TOLVO_OPTIONS")
  foreach(option IN LISTS arg_OPTIONS)
    string(REPLACE "\\" "\\\\" option "${option}")
    string(REPLACE "\"" "\\\"" option "${option}")
    string(REPLACE "$" "\\$" option "${option}")
    string(APPEND options_text " \"${option}\"")
  endforeach()
  file(CONFIGURE OUTPUT "${options_file}" CONTENT "${options_text})\n" @ONLY)

  add_custom_command(
    OUTPUT "${output}"
    COMMAND "${CMAKE_COMMAND}" "-DTOLVO=${tool}" "-DINPUT=${input}" "-DOUTPUT=${output}"
            "-DOPTIONS_FILE=${options_file}" -P "${_tolvo_run_script}"
    DEPENDS "${input}" "${options_file}" "${_tolvo_run_script}" ${tool_dependency}
    COMMENT "tolvo: ${arg_INPUT} -> ${arg_OUTPUT}"
    VERBATIM)
endfunction()
