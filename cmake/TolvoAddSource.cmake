# tolvo_add_source(OUTPUT <file> INPUT <file> [TARGET <target>] [SOURCE_OF <target>] [OPTIONS <tolvo options>...])
#
# Adds a build rule that converts INPUT with tolvo into OUTPUT (relative paths:
# OUTPUT in the current binary directory, INPUT in the current source directory),
# run again whenever INPUT, the options or tolvo itself change.
#
# TARGET <target>: OUTPUT is a file for a source of <target> to `#include` by
# name. It is built before the target, its directory is on the target's include
# path, and it is not compiled on its own. A generated C array names a type that
# the including file defines (U8 unless -t is given).
#
# SOURCE_OF <target>: OUTPUT is compiled (or assembled) and linked into <target>
# as one of its sources, in the language its extension names.
#
# With neither, list OUTPUT among a target's sources yourself.
#
# If tolvo fails, the build fails with tolvo's own message, including the one it
# writes to standard output for a bad -C value.
#
# tolvo is TOLVO_EXECUTABLE when set (a host tolvo, for cross builds), else the
# `tolvo` target when this build has it, else the `tolvo` program on the PATH.
include_guard(GLOBAL)
# The functions keep the policies of where they are defined, whatever the project asks.
cmake_policy(VERSION 3.16)

# Kept in a global property, so that the functions work from any directory of a
# project that has added tolvo with add_subdirectory() or FetchContent.
set_property(GLOBAL PROPERTY TOLVO_RUN_SCRIPT "${CMAKE_CURRENT_LIST_DIR}/TolvoRun.cmake")

# `value` as a quoted CMake argument that reads back as the same text.
function(_tolvo_quoted out value)
  string(REPLACE "\\" "\\\\" value "${value}")
  string(REPLACE "\"" "\\\"" value "${value}")
  string(REPLACE "$" "\\$" value "${value}")
  string(REPLACE "\n" "\\n" value "${value}")
  string(REPLACE ";" "\\;" value "${value}")
  set(${out} "\"${value}\"" PARENT_SCOPE)
endfunction()

# Appends `set(<variable> <values>...)` to the text in `text_var`, so that any
# text reaches the run script unchanged.
function(_tolvo_append_set text_var variable)
  set(line "set(${variable}")
  foreach(value IN LISTS ARGN)
    _tolvo_quoted(quoted "${value}")
    string(APPEND line " ${quoted}")
  endforeach()
  set(${text_var} "${${text_var}}${line})\n" PARENT_SCOPE)
endfunction()

# Writes `content` to `file` unless the file already holds it, so that what
# depends on the file is not rebuilt for nothing.
function(_tolvo_write_if_changed file content)
  if(EXISTS "${file}")
    file(READ "${file}" old)
    if(old STREQUAL content)
      return()
    endif()
  endif()
  file(WRITE "${file}" "${content}")
endfunction()

# The tolvo to run, and what the rule depends on for it.
function(_tolvo_tool caller tool_out dependency_out)
  if(TOLVO_EXECUTABLE)
    set(${tool_out} "${TOLVO_EXECUTABLE}" PARENT_SCOPE)
    set(${dependency_out} "${TOLVO_EXECUTABLE}" PARENT_SCOPE)
  elseif(TARGET tolvo AND NOT CMAKE_CROSSCOMPILING)
    set(${tool_out} "$<TARGET_FILE:tolvo>" PARENT_SCOPE)
    set(${dependency_out} tolvo PARENT_SCOPE)
  elseif(CMAKE_CROSSCOMPILING)
    message(FATAL_ERROR "${caller}: a cross build cannot run the tolvo it builds: "
                        "set TOLVO_EXECUTABLE to a tolvo that runs on this machine")
  else()
    find_program(TOLVO_EXECUTABLE tolvo)
    if(NOT TOLVO_EXECUTABLE)
      message(FATAL_ERROR "${caller}: no tolvo found: set TOLVO_EXECUTABLE or put tolvo on the PATH")
    endif()
    set(${tool_out} "${TOLVO_EXECUTABLE}" PARENT_SCOPE)
    set(${dependency_out} "${TOLVO_EXECUTABLE}" PARENT_SCOPE)
  endif()
endfunction()

# The text of a jobs script for TolvoRun.cmake: each of `inputs` converted into
# the output at the same place in `outputs`.
function(_tolvo_jobs_text out kind options word_options counted inputs outputs)
  set(text "")
  _tolvo_append_set(text TOLVO_KIND "${kind}")
  _tolvo_append_set(text TOLVO_OPTIONS ${options})
  _tolvo_append_set(text TOLVO_WORD_OPTIONS ${word_options})
  _tolvo_append_set(text TOLVO_COUNTED "${counted}")
  list(LENGTH inputs count)
  _tolvo_append_set(text TOLVO_JOB_COUNT "${count}")
  foreach(job RANGE 1 ${count})
    math(EXPR index "${job} - 1")
    list(GET inputs ${index} input)
    list(GET outputs ${index} output)
    _tolvo_append_set(text TOLVO_INPUT_${job} "${input}")
    _tolvo_append_set(text TOLVO_OUTPUT_${job} "${output}")
  endforeach()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# _tolvo_add_conversion(<caller> JOBS <file> KIND plain|asm|c INPUTS <file>... OUTPUTS <file>...
#                       [OPTIONS ...] [WORD_OPTIONS ...] [COUNTED] [COMMENT <text>])
# One build step that converts each input into the output at the same place in
# the lists (absolute paths), with one run of the run script. JOBS is the script
# that lists the jobs; it is rewritten only when they change, and the step
# depends on it, so that a change of options reruns the step.
function(_tolvo_add_conversion caller)
  cmake_parse_arguments(PARSE_ARGV 1 arg "COUNTED" "JOBS;KIND;COMMENT" "INPUTS;OUTPUTS;OPTIONS;WORD_OPTIONS")
  _tolvo_tool("${caller}" tool tool_dependency)
  get_property(run_script GLOBAL PROPERTY TOLVO_RUN_SCRIPT)
  _tolvo_jobs_text(text "${arg_KIND}" "${arg_OPTIONS}" "${arg_WORD_OPTIONS}" "${arg_COUNTED}"
                   "${arg_INPUTS}" "${arg_OUTPUTS}")
  _tolvo_write_if_changed("${arg_JOBS}" "${text}")
  set(outputs ${arg_OUTPUTS})
  if(arg_COUNTED)
    foreach(output IN LISTS arg_OUTPUTS)
      list(APPEND outputs "${output}.count.h")
    endforeach()
  endif()
  add_custom_command(
    OUTPUT ${outputs}
    COMMAND "${CMAKE_COMMAND}" "-DTOLVO=${tool}" "-DJOBS=${arg_JOBS}" -P "${run_script}"
    DEPENDS ${arg_INPUTS} "${arg_JOBS}" "${run_script}" ${tool_dependency}
    COMMENT "${arg_COMMENT}"
    VERBATIM)
endfunction()

# A file name for `path` of its own: readable, and unique by a hash of the
# whole path, so that a-b.c and a_b.c (or targets my-app and my_app) never share.
function(_tolvo_unique_name out path)
  get_filename_component(base "${path}" NAME)
  string(MAKE_C_IDENTIFIER "${base}" base)
  string(SHA1 hash "${path}")
  string(SUBSTRING "${hash}" 0 12 hash)
  set(${out} "${base}-${hash}" PARENT_SCOPE)
endfunction()

function(tolvo_add_source)
  cmake_parse_arguments(PARSE_ARGV 0 arg "" "OUTPUT;INPUT;TARGET;SOURCE_OF" "OPTIONS")
  if(NOT arg_OUTPUT OR NOT arg_INPUT OR arg_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "tolvo_add_source: usage: tolvo_add_source(OUTPUT <file> INPUT <file> "
                        "[TARGET <target>] [SOURCE_OF <target>] [OPTIONS <tolvo options>...])")
  endif()
  foreach(keyword TARGET SOURCE_OF)
    if(arg_${keyword} AND NOT TARGET "${arg_${keyword}}")
      message(FATAL_ERROR "tolvo_add_source: ${keyword} ${arg_${keyword}} is not a target")
    endif()
  endforeach()
  if(arg_TARGET AND arg_TARGET STREQUAL arg_SOURCE_OF)
    message(FATAL_ERROR "tolvo_add_source: TARGET and SOURCE_OF name one target: "
                        "the output is either included (TARGET) or compiled (SOURCE_OF)")
  endif()
  get_filename_component(output "${arg_OUTPUT}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_BINARY_DIR}")
  get_filename_component(input "${arg_INPUT}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")

  _tolvo_unique_name(jobs_name "${output}")
  _tolvo_add_conversion(tolvo_add_source
    JOBS "${CMAKE_CURRENT_BINARY_DIR}/tolvo_options/${jobs_name}.cmake"
    KIND plain INPUTS "${input}" OUTPUTS "${output}" OPTIONS ${arg_OPTIONS}
    COMMENT "tolvo: ${arg_INPUT} -> ${arg_OUTPUT}")

  if(arg_TARGET)
    target_sources("${arg_TARGET}" PRIVATE "${output}")
    set_source_files_properties("${output}" TARGET_DIRECTORY "${arg_TARGET}" PROPERTIES HEADER_FILE_ONLY TRUE)
    get_filename_component(output_directory "${output}" DIRECTORY)
    target_include_directories("${arg_TARGET}" PRIVATE "${output_directory}")
  endif()
  if(arg_SOURCE_OF)
    target_sources("${arg_SOURCE_OF}" PRIVATE "${output}")
  endif()
endfunction()
