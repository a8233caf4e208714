# tolvo_add_source(OUTPUT <file> INPUT <file> [TARGET <target>] [OPTIONS <tolvo options>...])
#
# Adds a build rule that converts INPUT with tolvo into OUTPUT (relative paths:
# OUTPUT in the current binary directory, INPUT in the current source directory),
# run again whenever INPUT, the options or tolvo itself change.
#
# With TARGET, OUTPUT becomes part of that target: it is built before the target
# and its directory is on the target's include path, so a source of the target
# can `#include` it by name. A generated C array names a type that the including
# file defines (U8 unless -t is given). Without TARGET, list OUTPUT among a
# target's sources yourself.
#
# If tolvo fails, the build fails with tolvo's own message, including the one it
# writes to standard output for a bad -C value.
#
# tolvo is the `tolvo` target when the project builds it, else TOLVO_EXECUTABLE,
# else the `tolvo` program found on the PATH.
include_guard(GLOBAL)

set(_tolvo_run_script "${CMAKE_CURRENT_LIST_DIR}/TolvoRun.cmake")

# `value` as a quoted CMake argument that reads back as the same text.
function(_tolvo_quoted out value)
  string(REPLACE "\\" "\\\\" value "${value}")
  string(REPLACE "\"" "\\\"" value "${value}")
  string(REPLACE "$" "\\$" value "${value}")
  string(REPLACE "\n" "\\n" value "${value}")
  set(${out} "\"${value}\"" PARENT_SCOPE)
endfunction()

# Writes `set(<variable> <values>...)` into `file`, so that any text reaches the
# run script unchanged: a list of options, or one text.
function(_tolvo_write_list file variable)
  set(text "set(${variable}")
  foreach(value IN LISTS ARGN)
    _tolvo_quoted(quoted "${value}")
    string(APPEND text " ${quoted}")
  endforeach()
  file(APPEND "${file}" "${text})\n")
endfunction()

function(_tolvo_write_text file variable value)
  _tolvo_quoted(quoted "${value}")
  file(APPEND "${file}" "set(${variable} ${quoted})\n")
endfunction()

function(tolvo_add_source)
  # For tolvo_embed: EMPTY_AS, the text written instead when INPUT is empty;
  # ODD_BYTE_AS, the directive that writes the last byte of an odd-sized INPUT
  # after 16-bit values, which leave it out.
  cmake_parse_arguments(PARSE_ARGV 0 arg "" "OUTPUT;INPUT;TARGET;EMPTY_AS;ODD_BYTE_AS" "OPTIONS")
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

  # The options go into a small script of their own, so that a change of options
  # reruns the rule; it is rewritten only when they change.
  string(MAKE_C_IDENTIFIER "${output}" name)
  set(options_file "${CMAKE_CURRENT_BINARY_DIR}/tolvo_options/${name}.cmake")
  set(scratch "${options_file}.new")
  file(WRITE "${scratch}" "")
  _tolvo_write_list("${scratch}" TOLVO_OPTIONS ${arg_OPTIONS})
  _tolvo_write_text("${scratch}" TOLVO_EMPTY_AS "${arg_EMPTY_AS}")
  _tolvo_write_text("${scratch}" TOLVO_ODD_BYTE_AS "${arg_ODD_BYTE_AS}")
  configure_file("${scratch}" "${options_file}" COPYONLY)

  add_custom_command(
    OUTPUT "${output}"
    COMMAND "${CMAKE_COMMAND}" "-DTOLVO=${tool}" "-DINPUT=${input}" "-DOUTPUT=${output}"
            "-DOPTIONS_FILE=${options_file}" -P "${_tolvo_run_script}"
    DEPENDS "${input}" "${options_file}" "${_tolvo_run_script}" ${tool_dependency}
    COMMENT "tolvo: ${arg_INPUT} -> ${arg_OUTPUT}"
    VERBATIM)

  if(arg_TARGET)
    target_sources("${arg_TARGET}" PRIVATE "${output}")
    set_source_files_properties("${output}" TARGET_DIRECTORY "${arg_TARGET}" PROPERTIES HEADER_FILE_ONLY TRUE)
    get_filename_component(output_directory "${output}" DIRECTORY)
    target_include_directories("${arg_TARGET}" PRIVATE "${output_directory}")
  endif()
endfunction()
