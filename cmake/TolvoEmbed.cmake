# tolvo_embed(<target> NAME <symbol> INPUT <file> [ROUTE ASM|C] [ALIGN <n>] [SECTION <name>] [NUL_TERMINATED])
#
# Embeds the bytes of INPUT (relative: to the current source directory) in
# <target>. The target gets a generated header <symbol>.h on its include path,
# usable from C and C++:
#
#   extern const unsigned char <symbol>[];      /* the bytes */
#   extern const size_t <symbol>_size;          /* how many */
#   <symbol>_end                                /* <symbol> + <symbol>_size */
#
# ROUTE ASM (the default where this folder has the ASM language of GCC or
# Clang) assembles tolvo's GNU form inside a small wrapper that gives the
# section, the alignment and the platform's symbol names; the assembler takes it
# in a fraction of the time a C compiler takes for the same array. ROUTE C (the
# default elsewhere) compiles a C array. ALIGN (default 16) and SECTION place
# the data; NUL_TERMINATED puts one zero byte after it, outside the size. The
# data are converted again whenever INPUT, tolvo or the call's arguments change.
#
# Also gives tolvo_embed_files (TolvoEmbedFiles.cmake) and tolvo_add_source.
# doc/cmake-functions.md is the full reference.
include_guard(GLOBAL)
# The functions keep the policies of where they are defined, whatever the project asks.
cmake_policy(VERSION 3.16)
include("${CMAKE_CURRENT_LIST_DIR}/TolvoAddSource.cmake")
include("${CMAKE_CURRENT_LIST_DIR}/TolvoEmbedPlan.cmake")
include("${CMAKE_CURRENT_LIST_DIR}/TolvoAsmText.cmake")
include("${CMAKE_CURRENT_LIST_DIR}/TolvoCText.cmake")

# The assembler route needs CMake's ASM language; it must be enabled at file
# scope, so it is done here, where a GNU-compatible compiler is in use (not in
# tolvo's own build, which embeds nothing).
get_filename_component(_tolvo_source_root "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)
if(NOT _tolvo_source_root STREQUAL CMAKE_CURRENT_SOURCE_DIR
   AND (CMAKE_C_COMPILER_ID MATCHES "GNU|Clang" OR CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang"))
  enable_language(ASM)
endif()
unset(_tolvo_source_root)

function(tolvo_embed target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "NUL_TERMINATED" "NAME;INPUT;ROUTE;ALIGN;SECTION" "")
  if(NOT arg_NAME OR NOT arg_INPUT OR arg_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "tolvo_embed: usage: tolvo_embed(<target> NAME <symbol> INPUT <file> [ROUTE ASM|C] "
                        "[ALIGN <n>] [SECTION <name>] [NUL_TERMINATED])")
  endif()
  set(name "${arg_NAME}")
  _tolvo_check_name(tolvo_embed NAME "${name}")
  _tolvo_embed_plan(tolvo_embed "${target}")
  _tolvo_claim_names(tolvo_embed NAME "${target}" "${name}" "${name}" "${name}_size" "${name}_end")
  get_filename_component(input "${arg_INPUT}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")

  _tolvo_c_embed_header(header "${name}" ${plan_route} "${arg_INPUT}" ${plan_nul})
  _tolvo_write_if_changed("${plan_include_dir}/${name}.h" "${header}")
  target_include_directories("${target}" PRIVATE "${plan_include_dir}")

  set(parts "${plan_parts_dir}/${name}")
  if(plan_route STREQUAL "ASM")
    set(data "${parts}.data.s")
    _tolvo_asm_embed_text(wrapper_text "${name}" "${data}" ${plan_align} "${plan_section}" ${plan_nul})
    set(wrapper "${parts}.s")
    set(language ASM)
    set(depends "${data}")
  else()
    set(data "${parts}.data.h")
    _tolvo_c_embed_text(wrapper_text "${name}" "${data}" ${plan_align} "${plan_section}" ${plan_nul})
    set(wrapper "${parts}.c")
    set(language ${plan_language})
    set(depends "${data}")
    if(plan_counted)
      list(APPEND depends "${data}.count.h")
    endif()
  endif()
  _tolvo_add_conversion(tolvo_embed JOBS "${parts}.jobs.cmake" KIND ${plan_kind}
    INPUTS "${input}" OUTPUTS "${data}" OPTIONS ${plan_options} WORD_OPTIONS ${plan_word_options} ${plan_counted}
    COMMENT "tolvo_embed: ${arg_INPUT} -> ${name}")
  _tolvo_write_if_changed("${wrapper}" "${wrapper_text}")
  _tolvo_embed_add_source("${target}" "${wrapper}" ${language} ${depends})
endfunction()

include("${CMAKE_CURRENT_LIST_DIR}/TolvoEmbedFiles.cmake")
