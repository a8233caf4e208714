# What tolvo_embed and tolvo_embed_files refuse when CMake runs, so that a bad
# NAME, ALIGN or SECTION never reaches the compiler or the assembler, and what
# each object format is. Nothing here sets a variable at file scope: the
# functions are global, directory variables would not reach a parent project.
include_guard(GLOBAL)
# The functions keep the policies of where they are defined, whatever the project asks.
cmake_policy(VERSION 3.16)

# Sets <prefix>_format (ELF, MACHO or COFF), <prefix>_max_align (the largest
# alignment the format and its compilers hold), <prefix>_symbol_prefix (what
# the format puts before a C name) and <prefix>_word (the assembler directive
# of a pointer or a size_t).
function(_tolvo_object_format prefix)
  set(symbol_prefix "")
  if(APPLE)
    set(format MACHO)
    set(max_align 32768)
    set(symbol_prefix "_")
  elseif(WIN32 OR CYGWIN)
    set(format COFF)
    set(max_align 8192)
    if(CMAKE_SIZEOF_VOID_P EQUAL 4)
      set(symbol_prefix "_")
    endif()
  else()
    # ELF itself holds more; GCC stops at 2^28.
    set(format ELF)
    set(max_align 268435456)
  endif()
  set(word ".long")
  if(CMAKE_SIZEOF_VOID_P EQUAL 8)
    set(word ".quad")
  endif()
  set(${prefix}_format ${format} PARENT_SCOPE)
  set(${prefix}_max_align ${max_align} PARENT_SCOPE)
  set(${prefix}_symbol_prefix "${symbol_prefix}" PARENT_SCOPE)
  set(${prefix}_word ${word} PARENT_SCOPE)
endfunction()

# Refuses a name that cannot be the C name the generated header declares.
function(_tolvo_check_name caller keyword name)
  if(NOT name MATCHES "^[A-Za-z_][A-Za-z0-9_]*$")
    message(FATAL_ERROR "${caller}: ${keyword} \"${name}\" is not a C identifier")
  endif()
  # C23 and C++23 keywords, and the C++ alternative tokens.
  set(keywords
    alignas alignof auto bool break case char const constexpr continue default do double else enum extern
    false float for goto if inline int long nullptr register restrict return short signed sizeof static
    static_assert struct switch thread_local true typedef typeof typeof_unqual union unsigned void
    volatile while
    asm catch char8_t char16_t char32_t class concept consteval constinit const_cast co_await co_return
    co_yield decltype delete dynamic_cast explicit export friend mutable namespace new noexcept operator
    private protected public reinterpret_cast requires static_cast template this throw try typeid
    typename using virtual wchar_t
    and and_eq bitand bitor compl not not_eq or or_eq xor xor_eq)
  # What the generated files take from <stddef.h>, and the namespace of its C++ side.
  set(header_names size_t ptrdiff_t NULL offsetof max_align_t nullptr_t unreachable std)
  if(name IN_LIST keywords)
    message(FATAL_ERROR "${caller}: ${keyword} ${name} is a keyword of C or C++")
  elseif(name IN_LIST header_names)
    message(FATAL_ERROR "${caller}: ${keyword} ${name} is a name the generated header already uses (from <stddef.h>)")
  elseif(name MATCHES "^(__|_[A-Z])")
    message(FATAL_ERROR "${caller}: ${keyword} ${name} is reserved for the compiler and its library "
                        "(it begins with __ or with _ and a capital)")
  elseif(name MATCHES "^(tolvo_embed_|TOLVO_EMBED_)")
    message(FATAL_ERROR "${caller}: ${keyword} ${name}: names that begin with tolvo_embed_ belong to the generated files")
  endif()
endfunction()

# Records the C names one call gives `target`, refusing any that another call
# already gave it (a duplicate NAME, or x beside x_size), and a header name
# that differs from another only in case, which some file systems do not tell apart.
function(_tolvo_claim_names caller keyword target name)
  string(TOLOWER "${name}.h" header)
  get_property(header_owner TARGET "${target}" PROPERTY "TOLVO_EMBED_HEADER_${header}")
  if(header_owner)
    message(FATAL_ERROR "${caller}: ${keyword} ${name}: target ${target} already has ${header_owner}.h, "
                        "which is the same header on a file system that ignores case")
  endif()
  foreach(symbol IN LISTS ARGN)
    get_property(owner TARGET "${target}" PROPERTY "TOLVO_EMBED_SYMBOL_${symbol}")
    if(owner)
      message(FATAL_ERROR "${caller}: ${keyword} ${name}: target ${target} already has the name ${symbol}, "
                          "from the embedding named ${owner}")
    endif()
  endforeach()
  foreach(symbol IN LISTS ARGN)
    set_property(TARGET "${target}" PROPERTY "TOLVO_EMBED_SYMBOL_${symbol}" "${name}")
  endforeach()
  set_property(TARGET "${target}" PROPERTY "TOLVO_EMBED_HEADER_${header}" "${name}")
endfunction()

# The alignment asked for, checked: a power of two that the object format holds.
function(_tolvo_check_align caller value format max_align out)
  if(NOT value MATCHES "^[1-9][0-9]?[0-9]?[0-9]?[0-9]?[0-9]?[0-9]?[0-9]?[0-9]?[0-9]?$")
    message(FATAL_ERROR "${caller}: ALIGN ${value} is not a power of two")
  endif()
  math(EXPR below "${value} & (${value} - 1)")
  if(NOT below EQUAL 0)
    message(FATAL_ERROR "${caller}: ALIGN ${value} is not a power of two")
  endif()
  if(value GREATER max_align)
    message(FATAL_ERROR "${caller}: ALIGN ${value} is more than the ${format} object format holds (${max_align})")
  endif()
  set(${out} ${value} PARENT_SCOPE)
endfunction()

# Refuses a SECTION name the object format or the route cannot give.
function(_tolvo_check_section caller section format route c_compiler_id)
  if(format STREQUAL "MACHO")
    if(NOT section MATCHES "^[A-Za-z_][A-Za-z0-9_]*,[A-Za-z_][A-Za-z0-9_]*$")
      message(FATAL_ERROR "${caller}: SECTION ${section}: Mach-O names a section <segment>,<section>, "
                          "for example __TEXT,__blobs")
    endif()
    string(REPLACE "," ";" parts "${section}")
    foreach(part IN LISTS parts)
      string(LENGTH "${part}" length)
      if(length GREATER 16)
        message(FATAL_ERROR "${caller}: SECTION ${section}: Mach-O segment and section names hold 16 characters")
      endif()
    endforeach()
  elseif(NOT section MATCHES "^[._A-Za-z][._A-Za-z0-9]*$")
    message(FATAL_ERROR "${caller}: SECTION ${section} is not a section name (letters, digits, _ and .)")
  elseif(format STREQUAL "COFF")
    string(LENGTH "${section}" length)
    if(length GREATER 8)
      message(FATAL_ERROR "${caller}: SECTION ${section}: a section name of a Windows image holds 8 characters")
    endif()
  endif()
  if(route STREQUAL "C" AND (NOT c_compiler_id MATCHES "GNU|Clang" OR c_compiler_id MATCHES "MSVC"))
    message(FATAL_ERROR "${caller}: SECTION on ROUTE C needs GCC or Clang, not ${c_compiler_id}: use ROUTE ASM")
  endif()
endfunction()
