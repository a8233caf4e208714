# tolvo_embed_files(<target> NAME <table> FILES <file>... [BASE_DIR <dir>] [ROUTE ASM|C] [ALIGN <n>]
#                   [SECTION <name>] [NUL_TERMINATED])
#
# Embeds many files in <target> as one table, declared by the generated <table>.h:
#
#   struct <table>_file { const char *path; const unsigned char *data; size_t size; };
#   extern const struct <table>_file <table>[];        /* in the order of FILES */
#   extern const size_t <table>_count;
#   const struct <table>_file *<table>_find(const char *path);   /* NULL when no file has that path */
#
# `path` is the file's path relative to BASE_DIR (default: the current source
# folder), with / between its parts. All the files are converted in one build
# step and assembled (or compiled) as one unit, so that many small files cost
# about what one does. ROUTE, ALIGN (for each file's data), SECTION and
# NUL_TERMINATED are as for tolvo_embed.
include_guard(GLOBAL)
# The functions keep the policies of where they are defined, whatever the project asks.
cmake_policy(VERSION 3.16)

# The FILES as absolute paths and as their paths relative to `base`, refusing a
# file outside `base` and two files with one path.
function(_tolvo_table_paths files base inputs_out paths_out)
  set(inputs "")
  set(paths "")
  foreach(file IN LISTS files)
    get_filename_component(input "${file}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
    file(RELATIVE_PATH path "${base}" "${input}")
    if(path MATCHES "^\\.\\./|^\\.\\.$" OR IS_ABSOLUTE "${path}" OR path STREQUAL "")
      message(FATAL_ERROR "tolvo_embed_files: FILES ${file} is not inside BASE_DIR ${base}")
    endif()
    if(IS_DIRECTORY "${input}")
      message(FATAL_ERROR "tolvo_embed_files: FILES ${file} is a folder")
    endif()
    if(path IN_LIST paths)
      message(FATAL_ERROR "tolvo_embed_files: FILES names ${path} twice")
    endif()
    list(APPEND inputs "${input}")
    list(APPEND paths "${path}")
  endforeach()
  set(${inputs_out} "${inputs}" PARENT_SCOPE)
  set(${paths_out} "${paths}" PARENT_SCOPE)
endfunction()

function(tolvo_embed_files target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "NUL_TERMINATED" "NAME;BASE_DIR;ROUTE;ALIGN;SECTION" "FILES")
  if(NOT arg_NAME OR arg_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "tolvo_embed_files: usage: tolvo_embed_files(<target> NAME <table> FILES <file>... "
                        "[BASE_DIR <dir>] [ROUTE ASM|C] [ALIGN <n>] [SECTION <name>] [NUL_TERMINATED])")
  endif()
  if(NOT arg_FILES)
    message(FATAL_ERROR "tolvo_embed_files: FILES names no file")
  endif()
  set(table "${arg_NAME}")
  _tolvo_check_name(tolvo_embed_files NAME "${table}")
  _tolvo_embed_plan(tolvo_embed_files "${target}")
  _tolvo_claim_names(tolvo_embed_files NAME "${target}" "${table}"
                     "${table}" "${table}_file" "${table}_count" "${table}_find")
  set(base "${CMAKE_CURRENT_SOURCE_DIR}")
  if(arg_BASE_DIR)
    get_filename_component(base "${arg_BASE_DIR}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
  endif()
  _tolvo_table_paths("${arg_FILES}" "${base}" inputs paths)

  _tolvo_c_table_header(header "${table}")
  _tolvo_write_if_changed("${plan_include_dir}/${table}.h" "${header}")
  target_include_directories("${target}" PRIVATE "${plan_include_dir}")

  set(parts "${plan_parts_dir}/${table}")
  if(plan_route STREQUAL "ASM")
    set(extension s)
  else()
    set(extension h)
  endif()
  set(datas "")
  set(depends "")
  list(LENGTH inputs count)
  foreach(index RANGE 1 ${count})
    set(data "${parts}.${index}.${extension}")
    list(APPEND datas "${data}")
    list(APPEND depends "${data}")
    if(plan_counted)
      list(APPEND depends "${data}.count.h")
    endif()
  endforeach()
  _tolvo_add_conversion(tolvo_embed_files JOBS "${parts}.jobs.cmake" KIND ${plan_kind}
    INPUTS ${inputs} OUTPUTS ${datas} OPTIONS ${plan_options} WORD_OPTIONS ${plan_word_options} ${plan_counted}
    COMMENT "tolvo_embed_files: ${count} files -> ${table}")

  if(plan_route STREQUAL "ASM")
    _tolvo_asm_table_text(table_text "${table}" "${paths}" "${datas}" ${plan_align} "${plan_section}" ${plan_nul})
    _tolvo_write_if_changed("${parts}.s" "${table_text}")
    _tolvo_embed_add_source("${target}" "${parts}.s" ASM ${depends})
    _tolvo_c_find_source(find_text "${table}")
    set(find "${parts}.find.c")
    _tolvo_write_if_changed("${find}" "${find_text}")
    _tolvo_embed_add_source("${target}" "${find}" ${plan_language})
  else()
    _tolvo_c_table_text(table_text "${table}" "${paths}" "${datas}" ${plan_align} "${plan_section}" ${plan_nul})
    _tolvo_write_if_changed("${parts}.c" "${table_text}")
    _tolvo_embed_add_source("${target}" "${parts}.c" ${plan_language} ${depends})
  endif()
endfunction()
