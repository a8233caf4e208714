# The choices tolvo_embed and tolvo_embed_files share, decided once per call:
# the route, the alignment, the section, the zero byte, the folder of the
# generated files and the tolvo options of each route.
include_guard(GLOBAL)
# The functions keep the policies of where they are defined, whatever the project asks.
cmake_policy(VERSION 3.16)
include("${CMAKE_CURRENT_LIST_DIR}/TolvoEmbedChecks.cmake")
include("${CMAKE_CURRENT_LIST_DIR}/TolvoAddSource.cmake")

# Reads ROUTE, ALIGN, SECTION and NUL_TERMINATED from arg_* in the caller (from
# cmake_parse_arguments) and sets there:
#   plan_route        ASM or C
#   plan_align        the alignment of the data
#   plan_section      the section of the data, or ""
#   plan_nul          TRUE for a zero byte after the data
#   plan_counted      COUNTED where the build step must also write the count
#   plan_language     the language that compiles a generated C file (C, else CXX)
#   plan_include_dir  the folder of the target's generated headers
#   plan_parts_dir    the folder of the other generated files
#   plan_kind, plan_options, plan_word_options   how tolvo converts the data
macro(_tolvo_embed_plan caller target)
  _tolvo_embed_decide("${caller}" "${target}" "${arg_ROUTE}" "${arg_ALIGN}" "${arg_SECTION}"
                      "${arg_KEYWORDS_MISSING_VALUES}")
  set(plan_nul FALSE)
  set(plan_counted "")
  if(arg_NUL_TERMINATED)
    set(plan_nul TRUE)
    # On ROUTE C the zero byte comes from declaring the array one longer than
    # the file: the build step writes the count beside each array.
    if(plan_route STREQUAL "C")
      set(plan_counted COUNTED)
    endif()
  endif()
endmacro()

function(_tolvo_embed_decide caller target route align section missing)
  foreach(keyword IN LISTS missing)
    message(FATAL_ERROR "${caller}: ${keyword} needs a value")
  endforeach()
  if(NOT TARGET "${target}")
    message(FATAL_ERROR "${caller}: ${target} is not a target")
  endif()
  _tolvo_object_format(object)

  # CMake enables a language for a folder and those below it: what this call's
  # folder can build decides.
  set(asm_ready FALSE)
  if(CMAKE_ASM_COMPILE_OBJECT AND CMAKE_ASM_COMPILER_ID MATCHES "GNU|Clang")
    set(asm_ready TRUE)
  endif()
  if(CMAKE_C_COMPILE_OBJECT)
    set(language C)
  elseif(CMAKE_CXX_COMPILE_OBJECT)
    set(language CXX)
  else()
    set(language "")
  endif()
  if(route STREQUAL "")
    set(route C)
    if(asm_ready)
      set(route ASM)
    endif()
  endif()
  if(route STREQUAL "ASM")
    if(NOT asm_ready)
      message(FATAL_ERROR "${caller}: ROUTE ASM needs the ASM language of GCC or Clang in this folder: "
                          "add enable_language(ASM) (or ASM to project()), or use ROUTE C")
    endif()
  elseif(route STREQUAL "C")
    if(NOT language)
      message(FATAL_ERROR "${caller}: ROUTE C needs the C or the CXX language in this folder")
    endif()
  else()
    message(FATAL_ERROR "${caller}: ROUTE must be ASM or C, not ${route}")
  endif()
  if(language STREQUAL "")
    set(language C)
  endif()

  if(align STREQUAL "")
    set(align 16)
  endif()
  _tolvo_check_align("${caller}" "${align}" ${object_format} ${object_max_align} align)
  if(NOT section STREQUAL "")
    set(c_compiler "${CMAKE_${language}_COMPILER_ID}")
    # Clang in MSVC mode (clang-cl, --target=*-windows-msvc) defines _MSC_VER and
    # not __GNUC__: the generated file takes MSVC's branch, which places no section.
    if(CMAKE_${language}_SIMULATE_ID STREQUAL "MSVC")
      set(c_compiler "${c_compiler} in MSVC mode")
    endif()
    _tolvo_check_section("${caller}" "${section}" ${object_format} ${route} "${c_compiler}")
  endif()

  _tolvo_unique_name(folder "${target}")
  set(directory "${CMAKE_CURRENT_BINARY_DIR}/tolvo_embed/${folder}")
  file(MAKE_DIRECTORY "${directory}/include" "${directory}/parts")

  if(route STREQUAL "ASM")
    set(kind asm)
    set(options -a -y -C 256)
    set(word_options "")
    # GNU as reads half as many numbers as 16-bit words in the target's byte
    # order; Clang's assembler has no .hword on every target, so bytes there, and
    # where CMake (before 3.20) does not say the byte order.
    if(CMAKE_ASM_COMPILER_ID STREQUAL "GNU" AND (CMAKE_C_BYTE_ORDER OR CMAKE_CXX_BYTE_ORDER))
      set(word_options -a -y -s -C 256)
      if(CMAKE_C_BYTE_ORDER STREQUAL "BIG_ENDIAN" OR CMAKE_CXX_BYTE_ORDER STREQUAL "BIG_ENDIAN")
        list(APPEND word_options -b)
      endif()
    endif()
  else()
    set(kind c)
    set(options -c -t tolvo_embed_t -n tolvo_embed_n -C 32)
    set(word_options "")
  endif()

  foreach(variable route align section language kind options word_options)
    set(plan_${variable} "${${variable}}" PARENT_SCOPE)
  endforeach()
  set(plan_include_dir "${directory}/include" PARENT_SCOPE)
  set(plan_parts_dir "${directory}/parts" PARENT_SCOPE)
endfunction()

# Adds a generated file to `target`, compiled in `language` once the files it
# includes (the rest of the arguments) are made.
function(_tolvo_embed_add_source target file language)
  set_source_files_properties("${file}" PROPERTIES LANGUAGE ${language} OBJECT_DEPENDS "${ARGN}")
  target_sources("${target}" PRIVATE "${file}" ${ARGN})
  if(ARGN)
    set_source_files_properties(${ARGN} PROPERTIES HEADER_FILE_ONLY TRUE)
  endif()
endfunction()
