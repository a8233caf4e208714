# tolvo's CMake functions (doc/cmake-functions.md is the full reference):
#
#   tolvo_embed(<target> NAME <symbol> INPUT <file> [ROUTE ASM|C|MASM] [ALIGN <n>] [SECTION <name>] [NUL_TERMINATED] [MANIFEST <file>])
#     one file's bytes in <target>, declared by the generated tolvo/<symbol>.h (and .hpp for C++):
#       extern const unsigned char <symbol>[];  extern const size_t <symbol>_size;  <symbol>_end
#   tolvo_embed_files(<target> NAME <table> {FILES <file>... [BASE_DIR <dir>] | DIRECTORY <dir> [GLOB <pattern>...]}
#                     [PREFIX <path>] [ROUTE ASM|C|MASM] [ALIGN <n>] [SECTION <name>] [NUL_TERMINATED] [MANIFEST <file>])
#     many files as one table of {path, data, size}, declared by tolvo/<table>.h, with <table>_find(path)
#   tolvo_add_source(OUTPUT <file> INPUT <file> [TARGET <target>] [SOURCE_OF <target>] [OPTIONS <tolvo options>...])
#     tolvo's output with any options, to #include (TARGET) or to compile (SOURCE_OF)
#
# The headers are tolvo/<name>.h. ROUTE ASM (the default where the folder has
# the ASM language of GCC or Clang) assembles tolvo's GNU form in a wrapper;
# ROUTE C compiles a C array. One build step for each target and folder
# (TolvoRun.cmake) checks the inputs on every build and converts and proves
# what changed. tolvo is TOLVO_EXECUTABLE when set, else the `tolvo` target of
# this build, else `tolvo` on the PATH. ROUTE MASM, asked for by name,
# assembles tolvo's MASM words with CMake's ASM_MASM language (ml64, ml,
# llvm-ml), for MSVC.
include_guard(GLOBAL)
# The functions keep the policies of where they are defined, whatever the project asks.
cmake_policy(VERSION 3.16)
# Global properties, not variables: the functions are global and run from any
# folder of a project that added tolvo with add_subdirectory() or FetchContent.
set_property(GLOBAL PROPERTY TOLVO_RUN_SCRIPT "${CMAKE_CURRENT_LIST_DIR}/TolvoRun.cmake")

# The assembler route needs CMake's ASM language, enabled at file scope: here,
# where a GNU-compatible compiler is in use (not in tolvo's own build, nor in
# script mode, where there is none).
get_filename_component(_tolvo_source_root "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)
if(NOT _tolvo_source_root STREQUAL CMAKE_CURRENT_SOURCE_DIR
   AND (CMAKE_C_COMPILER_ID MATCHES "GNU|Clang" OR CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang"))
  enable_language(ASM)
endif()
unset(_tolvo_source_root)

# ---- Checks made when CMake runs ---------------------------------------------

# Sets <prefix>_format (ELF, MACHO or COFF), _max_align (the largest alignment
# the format and its compilers hold), _symbol_prefix (what the format puts
# before a C name), _local (the prefix of an assembler-local label), _word
# and _masm_word (the GNU and the MASM directive of a pointer or a size_t).
function(_tolvo_object_format prefix)
  set(symbol_prefix "")
  set(local ".L")
  if(APPLE)
    set(format MACHO)
    set(max_align 32768)
    set(symbol_prefix "_")
    set(local "L")
  elseif(WIN32 OR CYGWIN)
    set(format COFF)
    set(max_align 8192)
    if(CMAKE_SIZEOF_VOID_P EQUAL 4)
      set(symbol_prefix "_")
    endif()
  else()
    set(format ELF)
    set(max_align 268435456)  # ELF holds more; GCC stops at 2^28.
  endif()
  set(word ".long")
  set(masm_word dd)
  if(CMAKE_SIZEOF_VOID_P EQUAL 8)
    set(word ".quad")
    set(masm_word dq)
  endif()
  foreach(variable format max_align symbol_prefix local word masm_word)
    set(${prefix}_${variable} "${${variable}}" PARENT_SCOPE)
  endforeach()
endfunction()

# Refuses a name that cannot be the C name the generated header declares.
function(_tolvo_check_name caller name)
  if(NOT name MATCHES "^[A-Za-z_][A-Za-z0-9_]*$")
    message(FATAL_ERROR "${caller}: NAME \"${name}\" is not a C identifier")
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
  # Functions and objects of the C library (C90 to C11), which a data symbol of that name replaces at link time.
  string(REGEX MATCHALL "[a-z_0-9]+" library_names "
    printf fprintf sprintf snprintf vprintf vfprintf vsprintf vsnprintf scanf fscanf sscanf puts fputs gets fgets
    putchar getchar putc getc fputc fgetc ungetc fopen freopen fclose fflush fread fwrite fseek ftell rewind fgetpos
    fsetpos feof ferror clearerr perror remove rename tmpfile tmpnam setbuf setvbuf stdin stdout stderr
    malloc calloc realloc free aligned_alloc abort exit atexit quick_exit at_quick_exit getenv system atoi atol
    atoll atof strtol strtoll strtoul strtoull strtod strtof strtold rand srand qsort bsearch abs labs llabs div
    ldiv lldiv mblen mbtowc wctomb mbstowcs wcstombs memcpy memmove memset memcmp memchr strcpy strncpy strcat
    strncat strcmp strncmp strcoll strxfrm strchr strrchr strstr strspn strcspn strpbrk strtok strlen strerror
    time clock difftime mktime asctime ctime gmtime localtime strftime timespec_get isalnum isalpha isblank
    iscntrl isdigit isgraph islower isprint ispunct isspace isupper isxdigit tolower toupper acos asin atan atan2
    cos sin tan cosh sinh tanh exp exp2 log log10 log2 pow sqrt cbrt ceil floor fabs fmod frexp ldexp modf round
    trunc hypot fmin fmax setjmp longjmp signal raise setlocale localeconv")
  if(name IN_LIST keywords)
    message(FATAL_ERROR "${caller}: NAME ${name} is a keyword of C or C++")
  elseif(name IN_LIST header_names)
    message(FATAL_ERROR "${caller}: NAME ${name} is a name the generated header already uses (from <stddef.h>)")
  elseif(name IN_LIST library_names)
    message(FATAL_ERROR "${caller}: NAME ${name} is a function or object of the C library: the data would "
                        "replace it when the program links, and the program would crash where it uses ${name}")
  elseif(name MATCHES "^(__|_[A-Z])")
    message(FATAL_ERROR "${caller}: NAME ${name} is reserved for the compiler and its library "
                        "(it begins with __ or with _ and a capital)")
  elseif(name MATCHES "^(tolvo_embed_|TOLVO_EMBED_)")
    message(FATAL_ERROR "${caller}: NAME ${name}: names that begin with tolvo_embed_ belong to the generated files")
  endif()
endfunction()

# Records the C names one call gives `target`, refusing any that another call
# already gave it (a duplicate NAME, or x beside x_size), and a header name
# that differs from another only in case, which some file systems do not tell apart.
# (A refusal stops CMake, so a name is recorded as soon as it is checked.)
function(_tolvo_claim_names caller target name)
  foreach(symbol IN LISTS ARGN)
    get_property(owner TARGET "${target}" PROPERTY "TOLVO_EMBED_SYMBOL_${symbol}")
    if("${owner}" STREQUAL name)
      message(FATAL_ERROR "${caller}: NAME ${name}: target ${target} already has an embedding named ${name}")
    elseif(NOT "${owner}" STREQUAL "")
      message(FATAL_ERROR "${caller}: NAME ${name}: target ${target} already has the name ${symbol}, "
                          "from the embedding named ${owner}")
    endif()
    set_property(TARGET "${target}" PROPERTY "TOLVO_EMBED_SYMBOL_${symbol}" "${name}")
  endforeach()
  string(TOLOWER "${name}.h" header)
  get_property(header_owner TARGET "${target}" PROPERTY "TOLVO_EMBED_HEADER_${header}")
  if(NOT "${header_owner}" STREQUAL "")
    message(FATAL_ERROR "${caller}: NAME ${name}: target ${target} already has ${header_owner}.h and .hpp, "
                        "which are the same headers on a file system that ignores case")
  endif()
  set_property(TARGET "${target}" PROPERTY "TOLVO_EMBED_HEADER_${header}" "${name}")
endfunction()

# A path holding `;` would be split into two wherever CMake takes a list, a
# build step's dependencies among them: refused by name.
function(_tolvo_check_path caller keyword path)
  if(path MATCHES ";")
    message(FATAL_ERROR "${caller}: ${keyword} ${path}: a path holding ; cannot be a build dependency in CMake")
  endif()
endfunction()

# A PREFIX is names between /, none of them . or .., as the table's paths are.
function(_tolvo_check_prefix prefix)
  set(why "holds \\ or ;")
  if(prefix STREQUAL "")
    set(why "is empty")
  elseif(prefix MATCHES "^/|/$")
    set(why "begins or ends with /")
  elseif(prefix MATCHES "(^|/)\\.?\\.?(/|$)")
    set(why "has an empty, . or .. part")
  elseif(NOT prefix MATCHES "[\\;]")
    return()
  endif()
  message(FATAL_ERROR "tolvo_embed_files: PREFIX ${prefix} ${why}: it must be names between /, none of them . or ..")
endfunction()

function(_tolvo_check_align caller value format max_align)
  set(below 1)  # the bits below the highest: none in a power of two
  if(value MATCHES "^[1-9][0-9]?[0-9]?[0-9]?[0-9]?[0-9]?[0-9]?[0-9]?[0-9]?[0-9]?$")  # math(EXPR) reads it
    math(EXPR below "${value} & (${value} - 1)")
  endif()
  if(NOT below EQUAL 0)
    message(FATAL_ERROR "${caller}: ALIGN ${value} is not a power of two")
  elseif(value GREATER max_align)
    message(FATAL_ERROR "${caller}: ALIGN ${value} is more than the ${format} object format holds (${max_align})")
  endif()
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
    message(FATAL_ERROR "${caller}: SECTION ${section} is not a section name (letters, digits, _ and ., "
                        "not beginning with a digit)")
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

# tolvo's options, checked as its command line reads them: one letter to an
# argument, a value after -C, -n and -t (-C's from 1 to 256, as tolvo reads a
# number; -n's and -t's of at most 19 bytes); refused here, naming the option,
# not by tolvo's help screen in the middle of the build.
function(_tolvo_check_options caller options)
  set(previous "")
  foreach(option IN LISTS options)
    if(option MATCHES ";")
      message(FATAL_ERROR "${caller}: OPTIONS \"${option}\" holds ;, which a build step's command line splits")
    elseif(previous MATCHES "^-[nt]$")
      string(LENGTH "${option}" length)
      if(length GREATER 19)
        message(FATAL_ERROR "${caller}: OPTIONS ${previous} \"${option}\" is ${length} bytes; tolvo takes at most 19")
      endif()
    elseif(previous STREQUAL "-C")
      # Leading white space, a sign and digits, as tolvo reads them.
      string(ASCII 11 12 vertical)
      string(REGEX MATCH "^[ \t\n\r${vertical}]*([-+]?)0*([0-9]*)" number "${option}")
      string(LENGTH "${CMAKE_MATCH_2}" digits)
      if(CMAKE_MATCH_1 STREQUAL "-" OR digits EQUAL 0 OR digits GREATER 3 OR CMAKE_MATCH_2 GREATER 256)
        message(FATAL_ERROR "${caller}: OPTIONS -C \"${option}\": tolvo takes from 1 to 256 columns")
      endif()
    elseif(option MATCHES " " AND option MATCHES "^-")
      message(FATAL_ERROR "${caller}: OPTIONS \"${option}\" is several options in one argument: "
                          "give each as an argument of its own")
    elseif(option STREQUAL "-h")
      message(FATAL_ERROR "${caller}: OPTIONS -h asks for tolvo's help screen, not a conversion")
    elseif(NOT option MATCHES "^-[abcCdDenprsTtuvwxy]$")
      message(FATAL_ERROR "${caller}: OPTIONS ${option} is not an option of tolvo "
                          "(one letter of abcCdDenprsTtuvwxy after -, each an argument of its own)")
    endif()
    if(previous MATCHES "^-[Cnt]$")
      set(previous "")  # a value, whatever it looks like
    else()
      set(previous "${option}")
    endif()
  endforeach()
  if(previous MATCHES "^-[Cnt]$")
    message(FATAL_ERROR "${caller}: OPTIONS ends with ${previous}, which needs a value after it")
  endif()
endfunction()

# The functions use commands of CMake 3.19 (cmake_language(DEFER) among them);
# an older CMake would stop at the first of them, naming only the command.
function(_tolvo_check_cmake caller)
  if(CMAKE_VERSION VERSION_LESS 3.19)
    message(FATAL_ERROR "${caller}: tolvo's CMake functions need CMake 3.19 or later, not ${CMAKE_VERSION}")
  endif()
endfunction()

# ---- Text of the generated files ---------------------------------------------

# A text as the inside of a string literal that C and GNU as read back as the
# same bytes: `"`, `\`, `?` (no trigraph can form) and every byte outside
# printable ASCII as three octal digits.
function(_tolvo_string_literal out text)
  if(NOT text MATCHES "[^ -~]" AND NOT text MATCHES "[\"\\\\?]")
    set(${out} "${text}" PARENT_SCOPE)
    return()
  endif()
  string(HEX "${text}" hex)
  string(LENGTH "${hex}" length)
  set(literal "")
  set(at 0)
  while(at LESS length)
    string(SUBSTRING "${hex}" ${at} 2 pair)
    math(EXPR code "0x${pair}")
    if(code GREATER_EQUAL 32 AND code LESS 127 AND NOT code EQUAL 34 AND NOT code EQUAL 63 AND NOT code EQUAL 92)
      string(ASCII ${code} character)
      string(APPEND literal "${character}")
    else()
      math(EXPR high "${code} / 64")
      math(EXPR middle "${code} / 8 % 8")
      math(EXPR low "${code} % 8")
      string(APPEND literal "\\${high}${middle}${low}")
    endif()
    math(EXPR at "${at} + 2")
  endwhile()
  set(${out} "${literal}" PARENT_SCOPE)
endfunction()

# Sets <prefix>_push and _pop, the lines around the declarations and the
# definitions that a shared library keeps to itself (on ELF and Mach-O, which
# have visibility; a Windows DLL exports nothing it does not name).
function(_tolvo_c_visibility prefix)
  set(test "#if defined(__GNUC__) && (defined(__ELF__) || defined(__APPLE__))\n")
  set(${prefix}_push "${test}#pragma GCC visibility push(hidden)\n#endif\n" PARENT_SCOPE)
  set(${prefix}_pop "${test}#pragma GCC visibility pop\n#endif\n" PARENT_SCOPE)
endfunction()

# Makes each variable named a string literal's inside, calling no function where it needs no escape.
macro(_tolvo_literals)
  foreach(_tolvo_variable IN ITEMS ${ARGN})
    if("${${_tolvo_variable}}" MATCHES "[^ -~]|[\"\\\\?]")
      _tolvo_string_literal(${_tolvo_variable} "${${_tolvo_variable}}")
    endif()
  endforeach()
endmacro()

# A header valid in C and C++: `comment` (made safe for a C comment) and the declarations.
function(_tolvo_c_header out guard comment declarations)
  _tolvo_c_visibility(visibility)
  string(REPLACE "*/" "* /" comment "${comment}")
  string(REGEX REPLACE "[\r\n]" " " comment "${comment}")
  set(${out} "/* ${comment} */
#ifndef ${guard}
#define ${guard}
#include <stddef.h>
#ifdef __cplusplus
extern \"C\" {
#endif
${visibility_push}${declarations}${visibility_pop}#ifdef __cplusplus
}
#endif
#endif
" PARENT_SCOPE)
endfunction()

# The macro tolvo_embed_t that tolvo's array is declared with: the element
# type (32-bit words for the form cwords), the alignment and the section. A table's arrays are `static` in C; the C++
# side puts them in an unnamed namespace, since `static` may not precede alignas.
function(_tolvo_c_element_type out form align section storage)
  set(element "unsigned char")
  if(form STREQUAL "cwords")
    set(element "__UINT32_TYPE__")
  endif()
  set(gnu "aligned(${align})")
  if(NOT section STREQUAL "")
    string(APPEND gnu ", section(\"${section}\")")
  endif()
  set(prefix "")
  set(text "")
  if(storage)
    set(prefix "tolvo_embed_storage ")
    set(text "#ifdef __cplusplus\n#define tolvo_embed_storage\n#else\n#define tolvo_embed_storage ${storage}\n#endif\n")
  endif()
  set(${out} "${text}#if defined(__GNUC__)
#define tolvo_embed_t ${prefix}__attribute__((${gnu})) const ${element}
#elif defined(_MSC_VER)
#define tolvo_embed_t ${prefix}__declspec(align(${align})) const ${element}
#elif defined(__cplusplus)
#define tolvo_embed_t ${prefix}alignas(${align}) const ${element}
#else
#define tolvo_embed_t ${prefix}_Alignas(${align}) const ${element}
#endif
" PARENT_SCOPE)
endfunction()

# A check the compiler makes, from C90 and C++98 up: a static assertion that
# says `message` where the language has one, else an array of negative size.
function(_tolvo_c_assert out condition message)
  set(${out} "#if (defined(__cplusplus) && __cplusplus >= 201103L) || (defined(_MSVC_LANG) && _MSVC_LANG >= 201103L)
static_assert(${condition}, \"${message}\");
#elif !defined(__cplusplus) && defined(__STDC_VERSION__) && __STDC_VERSION__ >= 201112L
_Static_assert(${condition}, \"${message}\");
#else
extern char tolvo_embed_check_the_values_converted[(${condition}) ? 1 : -1];
#endif
" PARENT_SCOPE)
endfunction()

# Includes tolvo's array from `data` as `array`, then `size_line`, which may
# use tolvo_embed_count: the number of bytes the build step read. The step
# adds the zero byte of `nul` (and on the form cwords the last 1-3 bytes) as a
# last value, makes an empty file a one-byte array (C has none of none), and
# defines tolvo_embed_values, the values the array must hold, which the
# compiler checks. `label`, when not empty, is the assembler name of the words.
function(_tolvo_c_array out form array data size_line input label)
  get_filename_component(data "${data}" NAME)
  set(data "data/${data}")
  set(text "#define tolvo_embed_n ${array}\n#include \"${data}.count.h\"\n")
  if(NOT label STREQUAL "")
    string(APPEND text "extern tolvo_embed_t ${array}[] __asm__(tolvo_embed_string(__USER_LABEL_PREFIX__) \"${label}\");\n")
  endif()
  _tolvo_string_literal(input "${input}")
  _tolvo_c_assert(check "sizeof ${array} == tolvo_embed_values * sizeof ${array}[0]"
                  "tolvo_embed: ${input}: the array does not hold the values converted")
  set(${out} "${text}#include \"${data}\"
${check}#undef tolvo_embed_values
${size_line}
#undef tolvo_embed_count
#undef tolvo_embed_n
" PARENT_SCOPE)
endfunction()

# The look-up of a table, for both routes: a binary search (at most log2(count) + 1 comparisons)
# of the paths in the order of their bytes, through an index where `paths` are not in it. A path
# between two others begins with the bytes the key shares with both: a comparison starts after them.
function(_tolvo_c_find out table paths)
  set(sorted "${paths}")
  list(SORT sorted)
  set(entry "${table}[middle]")
  set(index "")
  if(NOT sorted STREQUAL paths)
    # Hexadecimal keys sort as the bytes do, and before the " <number>" after them.
    set_property(GLOBAL PROPERTY TOLVO_TEXT_keys "")  # as in _tolvo_asm_wrapper
    set(number 0)
    foreach(path IN LISTS paths)
      string(HEX "${path}" key)
      set_property(GLOBAL APPEND PROPERTY TOLVO_TEXT_keys "${key} ${number}")
      math(EXPR number "${number} + 1")
    endforeach()
    get_property(keys GLOBAL PROPERTY TOLVO_TEXT_keys)
    list(SORT keys)
    list(TRANSFORM keys REPLACE "^[0-9a-f]* " "")
    string(REPLACE ";" ", " keys "${keys}")
    set(index "static const size_t tolvo_embed_${table}_order[] = {${keys}};\n")
    set(entry "${table}[tolvo_embed_${table}_order[middle]]")
  endif()
  set(${out} "${index}static const struct ${table}_file *tolvo_embed_${table}_search(const char *path, size_t length) {
    size_t low = 0, high = ${table}_count, low_match = 0, high_match = 0;
    while (low < high) {
        size_t middle = low + (high - low) / 2;
        const struct ${table}_file *entry = &${entry};
        size_t i = low_match < high_match ? low_match : high_match;
        while (i < length && entry->path[i] == path[i]) ++i;
        if (i == length && entry->path[i] == '\\0') return entry;
        if (i < length && (unsigned char)entry->path[i] < (unsigned char)path[i]) low = middle + 1, low_match = i;
        else high = middle, high_match = i;
    }
    return NULL;
}
const struct ${table}_file *tolvo_embed_${table}_find_n(const char *path, size_t length) {
    size_t i;
    for (i = 0; i < length; ++i)
        if (path[i] == '\\0') return NULL;  /* no path holds a zero byte */
    return tolvo_embed_${table}_search(path, length);
}
const struct ${table}_file *${table}_find(const char *path) {
    size_t length = 0;
    while (path[length] != '\\0') ++length;
    return tolvo_embed_${table}_search(path, length);
}
" PARENT_SCOPE)
endfunction()

# <name>.hpp: what the library's feature-test macros allow, outside <name>.h's extern "C"
# (where Clang warns of a std::span returned, and a second <table>_find would be C's).
function(_tolvo_cxx_header out name kind)
  set(span "std::span<const unsigned char> ${name}_span() noexcept { return {${name}, ${name}_size}; }")
  set(view "std::string_view ${name}_view() noexcept { return {reinterpret_cast<const char *>(${name}), ${name}_size}; }")
  if(kind STREQUAL "table")
    set(span "std::span<const ${name}_file> ${name}_files() noexcept { return {${name}, ${name}_count}; }")
    set(view "const ${name}_file *${name}_find(std::string_view path) noexcept {
    return tolvo_embed_${name}_find_n(path.data(), path.size());
}")
  endif()
  set(${out} "/* Generated by tolvo_embed: C++ access to ${name}, beside ${name}.h. */
#ifndef TOLVO_EMBED_${name}_HPP
#define TOLVO_EMBED_${name}_HPP
#include \"${name}.h\"
#if defined(__has_include)
#if __has_include(<version>)
#include <version>
#endif
#endif
#if defined(__cpp_lib_span)
#include <span>
inline ${span}
#endif
#if defined(__cpp_lib_string_view)
#include <string_view>
inline ${view}
#endif
#endif
" PARENT_SCOPE)
endfunction()

# The lines that make `symbol` global, and where a shared library can keep it
# to itself (ELF and Mach-O), hidden.
function(_tolvo_asm_export out format symbol)
  set(text "    .globl ${symbol}\n")
  if(format STREQUAL "ELF")
    string(APPEND text "    .hidden ${symbol}\n")
  elseif(format STREQUAL "MACHO")
    string(APPEND text "    .private_extern ${symbol}\n")
  endif()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# Sets <prefix>_data, _const and _table, the directives that open the section
# of the bytes (SECTION when given), of read-only values, and of read-only
# values holding addresses (which a position-independent program relocates
# when it is loaded), and <prefix>_ending, what closes the file.
function(_tolvo_asm_sections prefix format section)
  set(ending "")
  if(format STREQUAL "MACHO")
    set(data ".section ${section}")
    set(const ".const")
    set(table ".section __DATA,__const")
  elseif(format STREQUAL "COFF")
    set(data ".section ${section},\"dr\"")
    set(const ".section .rdata,\"dr\"")
    set(table "${const}")
  else()
    set(data ".section ${section},\"a\"")
    set(const ".section .rodata")
    set(table ".section .data.rel.ro,\"aw\"")
    # No executable stack wanted by this object.
    set(ending "    .section .note.GNU-stack,\"\",%progbits\n")
  endif()
  if(section STREQUAL "")
    set(data "${const}")
  endif()
  foreach(variable data const table)
    set(${prefix}_${variable} "    ${${variable}}\n" PARENT_SCOPE)
  endforeach()
  set(${prefix}_ending "${ending}" PARENT_SCOPE)
endfunction()

# An ELF symbol's type and size (nothing elsewhere).
function(_tolvo_asm_type out format symbol size)
  set(text "")
  if(format STREQUAL "ELF")
    set(text "    .type ${symbol}, %object\n    .size ${symbol}, ${size}\n")
  endif()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# The bytes of the data file `index` under `label`, aligned, followed by
# `end_label` and, with `nul`, by one zero byte. The assembler checks that the
# file held the bytes the build step read (`count`, which the step sets).
function(_tolvo_asm_bytes out format label end_label data align nul count input)
  _tolvo_string_literal(data_literal "${data}")
  _tolvo_string_literal(input "${input}")
  set(text "    .balign ${align}\n${label}:\n    .include \"${data_literal}\"\n${end_label}:
    .if ${end_label} - ${label} - ${count}
    .error \"tolvo_embed: ${input}: the data do not hold the bytes converted\"
    .endif\n")
  if(nul)
    string(APPEND text "    .byte 0\n")
  endif()
  _tolvo_asm_type(type "${format}" "${label}" ". - ${label}")
  set(${out} "${text}${type}" PARENT_SCOPE)
endfunction()

function(_tolvo_asm_global out format symbol value_lines size)
  _tolvo_asm_type(type "${format}" "${symbol}" "${size}")
  _tolvo_asm_export(export ${format} "${symbol}")
  set(${out} "${export}${symbol}:\n${value_lines}${type}" PARENT_SCOPE)
endfunction()

# ---- The routes' wrappers ------------------------------------------------------
#
# _tolvo_<route>_wrapper(<prefix> embed|table <name> <paths> <datas> <inputs> <align> <section> <nul> <form>)
# sets <prefix>_text, the wrapper the build step writes, and the lines the
# step writes before it: <prefix>_digest_line (with @DIGEST@, the SHA-256 of
# the inputs' digests, so that a compiler cache sees every change of the
# bytes) and <prefix>_count_line (one for each input, with @INDEX@ from 0 and
# @BYTES@, the bytes it read). `paths` are a table's paths, `datas` the data
# files the step converts `inputs` into.

# ROUTE ASM: tolvo_embed gives <name>, <name>_end and <name>_size; a table the
# bytes of every file under a local name, the paths, <table>_count and
# <table>, the array of {path, data, size}.
function(_tolvo_asm_wrapper prefix kind name paths datas inputs align section nul form)
  _tolvo_object_format(object)
  _tolvo_asm_sections(in ${object_format} "${section}")
  set(count "${object_local}tolvo_embed_bytes_")
  set(${prefix}_digest_line "/* the SHA-256 of the bytes: @DIGEST@ */\n" PARENT_SCOPE)
  set(${prefix}_count_line "    .set ${count}@INDEX@, @BYTES@\n" PARENT_SCOPE)
  set(symbol "${object_symbol_prefix}${name}")
  if(kind STREQUAL "embed")
    _tolvo_asm_export(start ${object_format} "${symbol}")
    _tolvo_asm_export(end ${object_format} "${symbol}_end")
    set(text "/* Generated by tolvo_embed: the bytes of one file, their end and their size. */\n${in_data}${start}${end}")
    _tolvo_asm_bytes(bytes ${object_format} "${symbol}" "${symbol}_end" "${datas}" "${align}" "${nul}" "${count}0"
                     "${inputs}")
    string(APPEND text "${bytes}${in_const}    .balign ${CMAKE_SIZEOF_VOID_P}\n")
    _tolvo_asm_global(size ${object_format} "${symbol}_size" "    ${object_word} ${symbol}_end - ${symbol}\n"
                      ${CMAKE_SIZEOF_VOID_P})
    set(${prefix}_text "${text}${size}${in_ending}" PARENT_SCOPE)
    return()
  endif()
  list(LENGTH datas files)
  set(text "/* Generated by tolvo_embed_files: the bytes of ${files} files and their table. */\n${in_data}")
  # Texts grow in global properties, where an append copies the piece, not (as a variable's) all.
  set_property(GLOBAL PROPERTY TOLVO_TEXT_bytes "")
  set_property(GLOBAL PROPERTY TOLVO_TEXT_path_lines "")
  set_property(GLOBAL PROPERTY TOLVO_TEXT_entries "")
  # A file's bytes, made once with ;I;, ;DATA; and ;INPUT; for each file's own (no path holds ;).
  _tolvo_asm_bytes(template ${object_format} "tolvo_embed_${name}_;I;" "${object_local}tolvo_embed_${name}_;I;_end"
                   ";DATA;" "${align}" "${nul}" "${count};I;" ";INPUT;")
  set(index 0)
  foreach(data path input IN ZIP_LISTS datas paths inputs)
    _tolvo_literals(data input path)
    set(label "tolvo_embed_${name}_${index}")
    set(end_label "${object_local}${label}_end")
    string(REPLACE ";I;" "${index}" bytes "${template}")
    string(REPLACE ";DATA;" "${data}" bytes "${bytes}")
    string(REPLACE ";INPUT;" "${input}" bytes "${bytes}")
    set_property(GLOBAL APPEND_STRING PROPERTY TOLVO_TEXT_bytes "${bytes}")
    set_property(GLOBAL APPEND_STRING PROPERTY TOLVO_TEXT_path_lines "${label}_path:\n    .asciz \"${path}\"\n")
    set_property(GLOBAL APPEND_STRING PROPERTY TOLVO_TEXT_entries
                 "    ${object_word} ${label}_path, ${label}, ${end_label} - ${label}\n")
    math(EXPR index "${index} + 1")
  endforeach()
  foreach(text_name bytes path_lines entries)
    get_property(${text_name} GLOBAL PROPERTY TOLVO_TEXT_${text_name})
  endforeach()
  string(APPEND text "${bytes}${in_const}${path_lines}    .balign ${CMAKE_SIZEOF_VOID_P}\n")
  _tolvo_asm_global(count_lines ${object_format} "${symbol}_count" "    ${object_word} ${files}\n" ${CMAKE_SIZEOF_VOID_P})
  string(APPEND text "${count_lines}${in_table}    .balign ${CMAKE_SIZEOF_VOID_P}\n")
  _tolvo_asm_global(table_lines ${object_format} "${symbol}" "${entries}" ". - ${symbol}")
  set(${prefix}_text "${text}${table_lines}${in_ending}" PARENT_SCOPE)
endfunction()

# ROUTE C: tolvo_embed's end is a pointer, since C cannot put a name at the end
# of an array; `name_end - name` and loops read alike. A table gives the
# arrays, the table and the look-up.
function(_tolvo_c_wrapper prefix kind name paths datas inputs align section nul form)
  _tolvo_c_visibility(visibility)
  set(${prefix}_digest_line "/* the SHA-256 of the bytes: @DIGEST@ */\n" PARENT_SCOPE)
  set(${prefix}_count_line "" PARENT_SCOPE)
  set(strings "")
  if(form STREQUAL "cwords")
    # The words' assembler name is a string made of the platform's prefix and the name.
    set(strings "#define tolvo_embed_string_of(x) #x\n#define tolvo_embed_string(x) tolvo_embed_string_of(x)\n")
  endif()
  if(kind STREQUAL "embed")
    _tolvo_c_element_type(type ${form} "${align}" "${section}" "")
    set(array "${name}")
    set(label "")
    if(form STREQUAL "cwords")
      set(array "tolvo_embed_data")
      set(label "${name}")
    endif()
    _tolvo_c_array(array ${form} "${array}" "${datas}" "const size_t ${name}_size = tolvo_embed_count;
const unsigned char *const ${name}_end = ${name} + tolvo_embed_count;" "${inputs}" "${label}")
    set(${prefix}_text "/* Generated by tolvo_embed: the bytes of one file, their end and their size. */
#include \"tolvo/${name}.h\"
${visibility_push}${type}${strings}${array}${visibility_pop}" PARENT_SCOPE)
    return()
  endif()
  list(LENGTH datas files)
  _tolvo_c_element_type(type ${form} "${align}" "${section}" static)
  set(text "/* Generated by tolvo_embed_files: the bytes of ${files} files and their table. */
#include \"tolvo/${name}.h\"
${visibility_push}${type}${strings}#ifdef __cplusplus
namespace {
#endif
")
  set_property(GLOBAL PROPERTY TOLVO_TEXT_arrays "")  # as in _tolvo_asm_wrapper
  set_property(GLOBAL PROPERTY TOLVO_TEXT_entries "")
  # As in _tolvo_asm_wrapper; the size a constant expression, as the initializer needs.
  _tolvo_c_array(template ${form} "tolvo_embed_${name}_;I;" ";DATA;"
                 "enum { tolvo_embed_${name}_;I;_size = tolvo_embed_count };" ";INPUT;" "")
  set(index 0)
  foreach(data path input IN ZIP_LISTS datas paths inputs)
    _tolvo_literals(input path)
    get_filename_component(data "${data}" NAME)
    set(array "tolvo_embed_${name}_${index}")
    string(REPLACE ";I;" "${index}" array_text "${template}")
    string(REPLACE ";DATA;" "${data}" array_text "${array_text}")
    string(REPLACE ";INPUT;" "${input}" array_text "${array_text}")
    set_property(GLOBAL APPEND_STRING PROPERTY TOLVO_TEXT_arrays "${array_text}")
    set_property(GLOBAL APPEND_STRING PROPERTY TOLVO_TEXT_entries
                 "    {\"${path}\", (const unsigned char *)${array}, ${array}_size},\n")
    math(EXPR index "${index} + 1")
  endforeach()
  get_property(arrays GLOBAL PROPERTY TOLVO_TEXT_arrays)
  get_property(entries GLOBAL PROPERTY TOLVO_TEXT_entries)
  _tolvo_c_find(find "${name}" "${paths}")
  set(${prefix}_text "${text}${arrays}#ifdef __cplusplus
}
#endif
const struct ${name}_file ${name}[] = {
${entries}};
const size_t ${name}_count = ${files};
${find}${visibility_pop}" PARENT_SCOPE)
endfunction()

# ---- ROUTE MASM ---------------------------------------------------------------
#
# A wrapper that ml64, ml and llvm-ml 19 read alike. Where the two differ, the
# form both take:
#  - labels end in a colon: llvm-ml takes no `x LABEL BYTE`;
#  - full segment definitions: llvm-ml crashes on `.const`, and refuses the
#    OPTION DOTNAME a segment name beginning with `.` needs in ml;
#  - sizes are differences of two labels (`dq b - a`): llvm-ml takes no
#    `offset a - offset b`, nor `$` in an IF;
#  - x86: `.model flat` with no language, the C names' underscore written out:
#    with `.model flat, c` ml adds one and llvm-ml does not;
#  - include names its file absolutely, in angle brackets (for spaces):
#    llvm-ml looks from the working folder, ml from the .asm file's;
#  - no quote in an .ERR text: llvm-ml pairs quotes even in lines an IF skips;
#  - lines stay under the 512 characters ml takes (llvm-ml takes any).

# ROUTE MASM is asked for by name only, where the folder has CMake's ASM_MASM
# language, for Windows; a SECTION beginning with a dot would need OPTION
# DOTNAME, which llvm-ml refuses.
function(_tolvo_masm_check caller format section)
  if(NOT CMAKE_ASM_MASM_COMPILE_OBJECT)
    message(FATAL_ERROR "${caller}: ROUTE MASM needs the ASM_MASM language in this folder: "
                        "add enable_language(ASM_MASM) (or ASM_MASM to project())")
  elseif(NOT format STREQUAL "COFF")
    message(FATAL_ERROR "${caller}: ROUTE MASM writes COFF objects, for Windows, not for this ${format} target")
  elseif(section MATCHES "^[.]")
    message(FATAL_ERROR "${caller}: SECTION ${section}: ROUTE MASM takes no section name that begins with a dot")
  endif()
endfunction()

# The options of the wrapper's assembly. llvm-ml writes i386 objects unless its
# name ends in ml64, and CMake gives it no bitness: -m64 or -m32, by the
# target. ml maps C names to capitals unless told /Cx (llvm-ml keeps them and
# warns of /Cx; CMake gives ml the ID MSVC and llvm-ml none). For x86, /safeseh:
# the data have no exception handlers, and MSVC's /SAFESEH refuses an object
# that does not say so.
function(_tolvo_masm_options out)
  set(options "")
  get_filename_component(assembler "${CMAKE_ASM_MASM_COMPILER}" NAME_WE)
  if(assembler MATCHES "llvm-ml")
    math(EXPR bits "${CMAKE_SIZEOF_VOID_P} * 8")
    list(APPEND options -m${bits})
  endif()
  if(CMAKE_ASM_MASM_COMPILER_ID STREQUAL "MSVC")
    list(APPEND options /Cx)
  endif()
  if(CMAKE_SIZEOF_VOID_P EQUAL 4)
    list(APPEND options /safeseh)
  endif()
  set(${out} "${options}" PARENT_SCOPE)
endfunction()

# The bytes of `text` as MASM byte numbers (0XXh), 64 to a line, then a zero.
function(_tolvo_masm_string out text)
  string(HEX "${text}" hex)
  string(REGEX REPLACE "(..)" "0\\1h," numbers "${hex}")
  string(REGEX REPLACE "((0..h,){64})" "\\1\n    db " numbers "${numbers}")
  set(${out} "    db ${numbers}0\n" PARENT_SCOPE)
endfunction()

# Sets <prefix>_open, the line that opens the bytes' segment (SECTION, else
# CONST); _switch, the lines from it to the segment of the sizes, paths and table
# (CONST, the same one unless SECTION is given); _close, what closes that one.
# Each is READONLY, the bytes' aligned to `align` and at least to a pointer;
# full definitions, not `.const`, on which llvm-ml crashes.
function(_tolvo_masm_segments prefix section align)
  set(pointer ${CMAKE_SIZEOF_VOID_P})
  if(align LESS pointer)
    set(align ${pointer})
  endif()
  set(switch "")
  set(segment CONST)
  if(NOT section STREQUAL "")
    set(segment "${section}")
    set(switch "${section} ENDS\nCONST SEGMENT READONLY ALIGN(${pointer}) 'CONST'\n")
  endif()
  set(${prefix}_open "${segment} SEGMENT READONLY ALIGN(${align}) 'CONST'\n" PARENT_SCOPE)
  set(${prefix}_switch "${switch}" PARENT_SCOPE)
  set(${prefix}_close "CONST ENDS\nEND\n" PARENT_SCOPE)
endfunction()

# One data file's bytes under `label`, aligned, then `end_label` and the zero
# byte of `nul`, and the assembler's check that they are the `count` bytes
# the build step read (`count` a name the step sets; `input` names the file).
function(_tolvo_masm_bytes out label end_label data align nul count input)
  # Not quotes either: llvm-ml pairs them even in the lines an IF skips.
  string(REGEX REPLACE "[<>!%;'\"\r\n]" "?" input "${input}")
  string(SUBSTRING "${input}" 0 300 input)  # ml takes lines of at most 512 characters
  set(text "ALIGN ${align}\n${label}:\ninclude <${data}>\n${end_label}:\n")
  if(nul)
    string(APPEND text "    db 0\n")
  endif()
  set(${out} "${text}IF (${end_label} - ${label}) NE ${count}
.ERR <tolvo_embed: ${input}: the data do not hold the bytes converted>
ENDIF
" PARENT_SCOPE)
endfunction()

# ROUTE MASM: tolvo_embed gives the PUBLIC <name>, <name>_end and
# <name>_size; a table the bytes of every file under a label of its own, their
# paths, and the PUBLIC <table>_count and <table>, the array of {path, data, size}.
function(_tolvo_masm_wrapper prefix kind name paths datas inputs align section nul form)
  set(count tolvo_embed_bytes_)
  set(${prefix}_digest_line "; the SHA-256 of the bytes: @DIGEST@\n" PARENT_SCOPE)
  set(${prefix}_count_line "${count}@INDEX@ EQU @BYTES@\n" PARENT_SCOPE)
  _tolvo_object_format(object)
  set(symbol "${object_symbol_prefix}${name}")
  set(word ${object_masm_word})
  _tolvo_masm_segments(in "${section}" ${align})
  # For x86, the processor and the flat model, with no language type, whose C
  # adds an underscore in ml and none in llvm-ml.
  set(model "")
  if(CMAKE_SIZEOF_VOID_P EQUAL 4)
    set(model ".386\n.model flat\n")
  endif()
  if(kind STREQUAL "embed")
    set(text "; Generated by tolvo_embed: the bytes of one file, their end and their size.\n${model}")
    _tolvo_masm_bytes(bytes "${symbol}" "${symbol}_end" "${datas}" ${align} ${nul} ${count}0 "${inputs}")
    set(${prefix}_text "${text}PUBLIC ${symbol}\nPUBLIC ${symbol}_end\nPUBLIC ${symbol}_size\n${in_open}${bytes}\
${in_switch}ALIGN ${CMAKE_SIZEOF_VOID_P}\n${symbol}_size ${word} ${symbol}_end - ${symbol}\n${in_close}" PARENT_SCOPE)
    return()
  endif()
  list(LENGTH datas files)
  set(text "; Generated by tolvo_embed_files: the bytes of ${files} files and their table.\n${model}\
PUBLIC ${symbol}\nPUBLIC ${symbol}_count\n${in_open}")
  set(path_lines "")
  set(entries "")
  set(index 0)
  foreach(data path input IN ZIP_LISTS datas paths inputs)
    set(label "tolvo_embed_${name}_${index}")
    _tolvo_masm_bytes(bytes "${label}" "${label}_end" "${data}" ${align} ${nul} ${count}${index} "${input}")
    string(APPEND text "${bytes}")
    _tolvo_masm_string(path_bytes "${path}")
    string(APPEND path_lines "${label}_path:\n${path_bytes}")
    string(APPEND entries "    ${word} ${label}_path, ${label}, ${label}_end - ${label}\n")
    math(EXPR index "${index} + 1")
  endforeach()
  set(${prefix}_text "${text}${in_switch}${path_lines}ALIGN ${CMAKE_SIZEOF_VOID_P}
${symbol}_count ${word} ${files}
${symbol}:
${entries}${in_close}" PARENT_SCOPE)
endfunction()


# ---- Build steps -------------------------------------------------------------

# `value` as a quoted CMake argument that reads back as the same text.
function(_tolvo_quoted out value)
  string(REPLACE "\\" "\\\\" value "${value}")
  string(REPLACE "\"" "\\\"" value "${value}")
  string(REPLACE "$" "\\$" value "${value}")
  string(REPLACE "\n" "\\n" value "${value}")
  string(REPLACE ";" "\\;" value "${value}")
  set(${out} "\"${value}\"" PARENT_SCOPE)
endfunction()

# Writes `content` to `file` unless it already holds it, so that nothing that
# depends on the file is rebuilt for nothing.
function(_tolvo_write_if_changed file content)
  if(EXISTS "${file}")
    file(READ "${file}" old)
    if(old STREQUAL content)
      return()
    endif()
  endif()
  file(WRITE "${file}" "${content}")
endfunction()

# The tolvo to run, and what the step depends on for it. A TOLVO_EXECUTABLE is
# run once in each configure run, so that one built for another system (the
# package of the Windows zip on Linux) is refused here, not in the build.
function(_tolvo_tool caller tool_out dependency_out)
  if(NOT TOLVO_EXECUTABLE AND TARGET tolvo AND NOT CMAKE_CROSSCOMPILING)
    set(${tool_out} "$<TARGET_FILE:tolvo>" PARENT_SCOPE)
    set(${dependency_out} tolvo PARENT_SCOPE)
    return()
  elseif(NOT TOLVO_EXECUTABLE AND CMAKE_CROSSCOMPILING)
    message(FATAL_ERROR "${caller}: a cross build cannot run the tolvo it builds: "
                        "set TOLVO_EXECUTABLE to a tolvo that runs on this machine")
  endif()
  find_program(TOLVO_EXECUTABLE tolvo)
  if(NOT TOLVO_EXECUTABLE)
    message(FATAL_ERROR "${caller}: no tolvo found: set TOLVO_EXECUTABLE or put tolvo on the PATH")
  endif()
  get_property(tried GLOBAL PROPERTY TOLVO_TRIED_EXECUTABLE)
  if(NOT "${tried}" STREQUAL TOLVO_EXECUTABLE)
    # A status that is not a number: the system could not start it. A
    # Windows program (MZ) elsewhere that fails: glibc handed the file it
    # could not execute to /bin/sh, whose error is the status.
    get_property(run_script GLOBAL PROPERTY TOLVO_RUN_SCRIPT)
    execute_process(COMMAND "${TOLVO_EXECUTABLE}" -c INPUT_FILE "${run_script}" OUTPUT_QUIET ERROR_QUIET
                    RESULT_VARIABLE status)
    set(magic "")
    if(NOT CMAKE_HOST_WIN32 AND NOT status STREQUAL "0")
      file(READ "${TOLVO_EXECUTABLE}" magic LIMIT 2 HEX)
    endif()
    if(NOT status MATCHES "^[0-9]+$" OR magic STREQUAL "4d5a")
      message(FATAL_ERROR "${caller}: TOLVO_EXECUTABLE ${TOLVO_EXECUTABLE} does not run on this machine (${status}): "
                          "set TOLVO_EXECUTABLE to a tolvo built for it")
    endif()
    set_property(GLOBAL PROPERTY TOLVO_TRIED_EXECUTABLE "${TOLVO_EXECUTABLE}")
  endif()
  set(${tool_out} "${TOLVO_EXECUTABLE}" PARENT_SCOPE)
  set(${dependency_out} "${TOLVO_EXECUTABLE}" PARENT_SCOPE)
endfunction()

# _tolvo_job_text(<out> <key> FOLDER <dir> DETAILS <file> COMMENT <text> FORM plain|bytes|c|cwords|masm NUL <bool>
#                 OPTIONS <option>... INPUTS <file>... OUTPUTS <file>...
#                 [WRAPPER <file> TEXT <text> DIGEST_LINE <line> COUNT_LINE <line>] [MANIFEST <file> PATHS <path>...])
# One conversion for TolvoRun.cmake: each input into the output of the same
# place and, with WRAPPER, the wrapper written from TEXT and the lines before
# it, and with MANIFEST the manifest of the inputs as PATHS name them. Sets
# `out` to the jobs file's lines, which a build with nothing changed reads: the
# inputs, the outputs, the wrapper, the manifest and DETAILS (relative to FOLDER,
# which the jobs file names) and a hash of all of it. DETAILS (a script) and
# <DETAILS>.in (TEXT as it is), read only to convert, are written when they change.
function(_tolvo_job_text out key)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "FOLDER;DETAILS;COMMENT;FORM;NUL;WRAPPER;TEXT;DIGEST_LINE;COUNT_LINE;MANIFEST"
                        "OPTIONS;INPUTS;OUTPUTS;PATHS")
  # The outputs are in FOLDER: its path, as a regular expression, leaves them all at once.
  string(REGEX REPLACE "([][+.*()^$?|\\\\])" "\\\\\\1" folder "${arg_FOLDER}")
  list(TRANSFORM arg_OUTPUTS REPLACE "^${folder}/" "")
  file(RELATIVE_PATH details_file "${arg_FOLDER}" "${arg_DETAILS}")
  if(NOT "${arg_WRAPPER}" STREQUAL "")
    file(RELATIVE_PATH arg_WRAPPER "${arg_FOLDER}" "${arg_WRAPPER}")
  endif()
  set(details "")
  set(text "list(APPEND TOLVO_JOBS ${key})\n")
  foreach(variable COMMENT FORM NUL WRAPPER DIGEST_LINE COUNT_LINE PATHS OPTIONS MANIFEST INPUTS OUTPUTS)
    # Quoted whole, then split at each ; (no value of a list holds one), which set() joins again.
    _tolvo_quoted(quoted "${arg_${variable}}")
    string(REPLACE "\\;" "\" \"" quoted "${quoted}")
    set(line "set(TOLVO_${variable} ${quoted}")
    if(variable MATCHES "^(MANIFEST|INPUTS|OUTPUTS)$")
      string(REPLACE "set(TOLVO_" "set(TOLVO_${key}_" line "${line}")
      string(APPEND text "${line})\n")
    else()
      string(APPEND details "${line})\n")
    endif()
  endforeach()
  _tolvo_write_if_changed("${arg_DETAILS}" "${details}")
  _tolvo_write_if_changed("${arg_DETAILS}.in" "${arg_TEXT}")
  string(SHA1 hash "${details}${arg_TEXT}${text}")
  _tolvo_quoted(file "${details_file}")
  _tolvo_quoted(wrapper "${arg_WRAPPER}")
  set(${out} "${text}set(TOLVO_${key}_DETAILS ${file})\nset(TOLVO_${key}_WRAPPER ${wrapper})\nset(TOLVO_${key}_HASH ${hash})\n"
      PARENT_SCOPE)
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

# The build step of `target`'s calls in this folder, `checker`: one target
# that runs one `cmake -P` on every build, which converts what changed, by
# the inputs' sizes and times, and writes the wrappers. Made at the end of the
# folder (the first call defers it), when every call's jobs are known.
function(_tolvo_checker caller target checker_out dir_out)
  _tolvo_unique_name(folder "${CMAKE_CURRENT_BINARY_DIR}/${target}")
  set(checker "tolvo_embed_${folder}")
  set(dir "${CMAKE_CURRENT_BINARY_DIR}/tolvo_embed/${folder}")
  set(${checker_out} "${checker}" PARENT_SCOPE)
  set(${dir_out} "${dir}" PARENT_SCOPE)
  get_property(known GLOBAL PROPERTY "TOLVO_TARGET_${checker}" SET)
  if(NOT known)
    _tolvo_tool("${caller}" tool dependency)
    set_property(GLOBAL PROPERTY "TOLVO_TARGET_${checker}" "${target}")
    set_property(GLOBAL PROPERTY "TOLVO_TOOL_${checker}" "${tool}")
    set_property(GLOBAL PROPERTY "TOLVO_DIR_${checker}" "${dir}")
    cmake_language(EVAL CODE "cmake_language(DEFER CALL _tolvo_add_checker [==[${checker}]==])")
  endif()
endfunction()

# The configurations' suffixes: "-" with one configuration, else "-<config>"
# (CMake 3.20 and later, whose build steps can name the configuration).
function(_tolvo_configurations out)
  get_property(multi GLOBAL PROPERTY GENERATOR_IS_MULTI_CONFIG)
  set(suffixes "")
  if(multi AND NOT CMAKE_VERSION VERSION_LESS 3.20)
    list(TRANSFORM CMAKE_CONFIGURATION_TYPES PREPEND "-" OUTPUT_VARIABLE suffixes)
  endif()
  if(NOT suffixes)
    set(suffixes "-")
  endif()
  set(${out} "${suffixes}" PARENT_SCOPE)
endfunction()

# Inputs must exist when CMake runs, or be made by a rule of the folder.
function(_tolvo_check_inputs checker)
  get_property(inputs GLOBAL PROPERTY "TOLVO_INPUTS_${checker}")
  get_property(callers GLOBAL PROPERTY "TOLVO_CALLERS_${checker}")
  set(generated "")
  foreach(input caller IN ZIP_LISTS inputs callers)
    get_source_file_property(made "${input}" GENERATED)
    if(made)
      list(APPEND generated "${input}")
    elseif(IS_SYMLINK "${input}" AND NOT EXISTS "${input}")
      file(READ_SYMLINK "${input}" link)
      message(FATAL_ERROR "${caller} ${input} is a symlink to nothing (to ${link})")
    elseif(NOT EXISTS "${input}")
      message(FATAL_ERROR "${caller} ${input} does not exist, and no rule of this folder makes it")
    elseif(IS_DIRECTORY "${input}")
      message(FATAL_ERROR "${caller} ${input} is a folder")
    endif()
  endforeach()
  set_property(GLOBAL PROPERTY "TOLVO_GENERATED_${checker}" "${generated}")
endfunction()

function(_tolvo_add_checker checker)
  foreach(what TARGET TOOL DIR BYPRODUCTS)
    get_property(${what} GLOBAL PROPERTY "TOLVO_${what}_${checker}")
  endforeach()
  _tolvo_check_inputs("${checker}")
  get_property(generated GLOBAL PROPERTY "TOLVO_GENERATED_${checker}")
  _tolvo_configurations(suffixes)
  foreach(suffix IN LISTS suffixes)
    get_property(jobs GLOBAL PROPERTY "TOLVO_JOBS_${checker}${suffix}")
    string(REGEX REPLACE "^-$" "" suffix "${suffix}")
    string(REPLACE "-" "/" slot "${suffix}")
    _tolvo_quoted(record "${DIR}/record${suffix}.cmake")
    _tolvo_quoted(folder "${DIR}/parts${slot}")
    _tolvo_write_if_changed("${DIR}/jobs${suffix}.cmake" "set(TOLVO_RECORD ${record})\nset(TOLVO_FOLDER ${folder})\n${jobs}")
  endforeach()
  set(jobs "${DIR}/jobs.cmake")
  if(NOT suffixes STREQUAL "-")
    set(jobs "${DIR}/jobs-$<CONFIG>.cmake")
  endif()
  get_property(run_script GLOBAL PROPERTY TOLVO_RUN_SCRIPT)
  add_custom_target("${checker}"
    COMMAND "${CMAKE_COMMAND}" "-DTOLVO=${TOOL}" "-DJOBS=${jobs}" -P "${run_script}"
    BYPRODUCTS ${BYPRODUCTS}
    DEPENDS ${generated}
    VERBATIM)
  if(TOOL STREQUAL "$<TARGET_FILE:tolvo>")
    add_dependencies("${checker}" tolvo)
  endif()
  add_dependencies("${TARGET}" "${checker}")
endfunction()

# tolvo_add_source's build step: one rule, run when make or ninja sees its
# input, its jobs or tolvo newer than its output.
function(_tolvo_add_source_step caller jobs input output options comment)
  _tolvo_tool("${caller}" tool dependency)
  get_filename_component(folder "${output}" DIRECTORY)
  _tolvo_job_text(job source FOLDER "${folder}" DETAILS "${jobs}.job" COMMENT "${comment}" FORM plain NUL FALSE
                  OPTIONS ${options} INPUTS "${input}" OUTPUTS "${output}")
  _tolvo_quoted(record "${jobs}.record")
  _tolvo_quoted(folder "${folder}")
  _tolvo_write_if_changed("${jobs}" "set(TOLVO_RECORD ${record})\nset(TOLVO_FOLDER ${folder})\n${job}")
  get_property(run_script GLOBAL PROPERTY TOLVO_RUN_SCRIPT)
  add_custom_command(OUTPUT "${output}"
    COMMAND "${CMAKE_COMMAND}" "-DTOLVO=${tool}" "-DJOBS=${jobs}" -P "${run_script}"
    DEPENDS "${input}" "${jobs}" "${run_script}" ${dependency}
    VERBATIM)
endfunction()

# ---- What tolvo_embed and tolvo_embed_files share ----------------------------

# Sets `plan`, the list _tolvo_embed_add takes: the route (ASM, C or MASM), the
# alignment, the section, NUL_TERMINATED, the wrapper's language and extension,
# the form and the options (how tolvo converts the data), from the call's ROUTE,
# ALIGN and SECTION ("" when not given) and NUL_TERMINATED; and plan_route and
# plan_extension (of a generated C file: c or cpp).
function(_tolvo_embed_plan caller target route align section nul)
  if(NOT TARGET "${target}")
    message(FATAL_ERROR "${caller}: ${target} is not a target")
  endif()
  get_target_property(type "${target}" TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    message(FATAL_ERROR "${caller}: ${target} is an INTERFACE library, whose sources would be compiled "
                        "into every target that links it: embed into a STATIC, SHARED or OBJECT library")
  endif()
  _tolvo_object_format(object)
  # CMake enables a language for a folder and those below it: what this call's
  # folder can build decides.
  set(asm_ready FALSE)
  if(CMAKE_ASM_COMPILE_OBJECT AND CMAKE_ASM_COMPILER_ID MATCHES "GNU|Clang")
    set(asm_ready TRUE)
  endif()
  set(language C)
  set(extension c)
  if(NOT CMAKE_C_COMPILE_OBJECT AND CMAKE_CXX_COMPILE_OBJECT)
    set(language CXX)
    set(extension cpp)
  endif()
  if(route STREQUAL "")
    set(route C)
    if(asm_ready)
      set(route ASM)
    endif()
  endif()
  if(route STREQUAL "MASM")
    _tolvo_masm_check("${caller}" ${object_format} "${section}")
  elseif(route STREQUAL "ASM" AND NOT asm_ready)
    message(FATAL_ERROR "${caller}: ROUTE ASM needs the ASM language of GCC or Clang in this folder: "
                        "add enable_language(ASM) (or ASM to project()), or use ROUTE C")
  elseif(route STREQUAL "C" AND NOT CMAKE_C_COMPILE_OBJECT AND NOT CMAKE_CXX_COMPILE_OBJECT)
    message(FATAL_ERROR "${caller}: ROUTE C needs the C or the CXX language in this folder")
  elseif(NOT route MATCHES "^(ASM|C)$")
    message(FATAL_ERROR "${caller}: ROUTE must be ASM, C or MASM, not ${route}")
  endif()
  if(align STREQUAL "")
    set(align 16)
  endif()
  _tolvo_check_align("${caller}" "${align}" ${object_format} ${object_max_align})
  if(NOT section STREQUAL "")
    set(c_compiler "${CMAKE_${language}_COMPILER_ID}")
    # Clang in MSVC mode (clang-cl, --target=*-windows-msvc) defines _MSC_VER and
    # not __GNUC__: the generated file takes MSVC's branch, which places no section.
    if(CMAKE_${language}_SIMULATE_ID STREQUAL "MSVC")
      set(c_compiler "${c_compiler} in MSVC mode")
    endif()
    _tolvo_check_section("${caller}" "${section}" ${object_format} ${route} "${c_compiler}")
  endif()
  set(wrapper_extension ${extension})
  if(route STREQUAL "C" AND CMAKE_${language}_COMPILER_ID MATCHES "GNU|Clang"
     AND NOT CMAKE_${language}_SIMULATE_ID STREQUAL "MSVC" AND CMAKE_${language}_BYTE_ORDER)
    # GCC and Clang compile a quarter as many numbers as 32-bit words in the
    # target's byte order, named as the bytes with an assembler name.
    set(form cwords)
    set(options -c -T -t tolvo_embed_t -n tolvo_embed_n -C 8)
    if(CMAKE_${language}_BYTE_ORDER STREQUAL "BIG_ENDIAN")
      list(APPEND options -b)
    endif()
  elseif(route STREQUAL "C")
    set(form c)
    set(options -c -t tolvo_embed_t -n tolvo_embed_n -C 32)
  elseif(route STREQUAL "MASM")
    # 16-bit words (x86 is little endian) took 0.56 of the bytes' time and
    # memory with llvm-ml-19 (doc/cmake-functions.md); 72 to a row keeps a line
    # under ml's 512 characters.
    set(form masm)
    set(options -s -x -C 72)
    set(language ASM_MASM)
    set(wrapper_extension asm)
  else()
    # Bytes: GNU as's 16-bit words built a 16 MiB file in 0.78 of the time,
    # not the 0.6 that would pay for a second form (doc/cmake-functions.md).
    set(form bytes)
    set(options -a -y -C 256)
    set(language ASM)
    set(wrapper_extension s)
  endif()
  set(plan_route ${route} PARENT_SCOPE)
  set(plan_extension ${extension} PARENT_SCOPE)
  set(plan "${route};${align};${section};${nul};${language};${wrapper_extension};${form};${options}" PARENT_SCOPE)
endfunction()

# Puts the generated headers' folder on `target`'s include path: PUBLIC for a
# library, so that what links it finds them, and only in the build tree (the
# doc shows how to install them). Each header is in tolvo/ there, so that
# "tolvo/<name>.h" names it and no header of the user's or the system's is hidden.
function(_tolvo_add_include_dir target dir)
  get_property(added TARGET "${target}" PROPERTY TOLVO_EMBED_INCLUDE_DIRS)
  if("${dir}" IN_LIST added)
    return()
  endif()
  set_property(TARGET "${target}" APPEND PROPERTY TOLVO_EMBED_INCLUDE_DIRS "${dir}")
  get_target_property(type "${target}" TYPE)
  set(scope PRIVATE)
  if(type MATCHES "^(STATIC|SHARED|OBJECT)_LIBRARY$")
    set(scope PUBLIC)
  endif()
  target_include_directories("${target}" ${scope} "$<BUILD_INTERFACE:${dir}>")
endfunction()

# A NAME given to a library and to another target of the project is one C
# name twice in a program that links both: a warning naming both. (Two
# programs never link each other.)
function(_tolvo_warn_shared_name caller target name)
  get_property(owners GLOBAL PROPERTY "TOLVO_NAME_${name}")
  get_target_property(type "${target}" TYPE)
  foreach(owner IN LISTS owners)
    get_target_property(owner_type "${owner}" TYPE)
    if(NOT owner STREQUAL target AND "${type}${owner_type}" MATCHES "LIBRARY")
      message(WARNING "${caller}: NAME ${name} is given to ${target} and to ${owner}: it is a global C name, "
                      "and a program that links both gets one of the two")
    endif()
  endforeach()
  set_property(GLOBAL APPEND PROPERTY "TOLVO_NAME_${name}" "${target}")
endfunction()

# MANIFEST's file (relative: to the binary folder; $<CONFIG> the build type where there is
# one), "" for none. Each configuration converts on its own: with several, each needs its own.
function(_tolvo_manifest_file out caller manifest)
  _tolvo_configurations(suffixes)
  if(NOT manifest STREQUAL "" AND NOT suffixes STREQUAL "-" AND NOT manifest MATCHES "\\$<CONFIG>")
    message(FATAL_ERROR "${caller}: MANIFEST ${manifest}: each configuration converts on its own: "
                        "give each its own manifest, with $<CONFIG> in the path")
  elseif(suffixes STREQUAL "-")
    string(REPLACE "$<CONFIG>" "${CMAKE_BUILD_TYPE}" manifest "${manifest}")
  endif()
  if(NOT manifest STREQUAL "")
    get_filename_component(manifest "${manifest}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_BINARY_DIR}")
  endif()
  set(${out} "${manifest}" PARENT_SCOPE)
endfunction()

# The header, the jobs and the wrapper of one call of `kind` embed or table:
# `name` the C name, `inputs` the files and, for a table, `paths` their paths;
# `manifest` the MANIFEST file (or ""), of the files as `manifest_paths` name them.
function(_tolvo_embed_add caller target kind name header comment inputs paths manifest manifest_paths plan)
  list(POP_FRONT plan route align section nul language wrapper_extension form)
  set(options "${plan}")
  _tolvo_checker("${caller}" "${target}" checker dir)
  _tolvo_warn_shared_name("${caller}" "${target}" "${name}")
  _tolvo_write_if_changed("${dir}/include/tolvo/${name}.h" "${header}")
  _tolvo_cxx_header(cxx_header "${name}" ${kind})
  _tolvo_write_if_changed("${dir}/include/tolvo/${name}.hpp" "${cxx_header}")
  _tolvo_add_include_dir("${target}" "${dir}/include")
  set(extension s)
  if(route STREQUAL "C")
    set(extension h)
  elseif(route STREQUAL "MASM")
    set(extension inc)
  endif()
  list(LENGTH inputs count)
  set_property(GLOBAL PROPERTY TOLVO_TEXT_outputs "")  # as in _tolvo_asm_wrapper
  foreach(index RANGE 1 ${count})
    set_property(GLOBAL APPEND PROPERTY TOLVO_TEXT_outputs "${name}.${index}.${extension}")
  endforeach()
  get_property(outputs GLOBAL PROPERTY TOLVO_TEXT_outputs)
  # The data go to `parts/data`, or with a generator of several configurations
  # to `parts/<config>/data`, so that each configuration's tolvo converts into
  # its own files and a switch of configuration finds them up to date.
  _tolvo_configurations(suffixes)
  set(wrapper_name "${name}.${wrapper_extension}")
  foreach(suffix IN LISTS suffixes)
    string(REPLACE "-" "/" slot "${suffix}")
    string(REGEX REPLACE "/$" "" folder "${dir}/parts${slot}")
    list(TRANSFORM outputs PREPEND "${folder}/data/" OUTPUT_VARIABLE datas)
    cmake_language(CALL "_tolvo_${route}_wrapper" wrapper ${kind} "${name}" "${paths}" "${datas}" "${inputs}"
                   ${align} "${section}" ${nul} ${form})
    string(REGEX REPLACE "^-" "" config "${suffix}")
    string(REPLACE "$<CONFIG>" "${config}" config_manifest "${manifest}")
    _tolvo_job_text(job "${name}" FOLDER "${folder}" DETAILS "${folder}/${name}.job" COMMENT "${comment}" FORM ${form}
                    NUL ${nul} OPTIONS ${options}
                    INPUTS ${inputs} OUTPUTS ${datas} WRAPPER "${folder}/${wrapper_name}" TEXT "${wrapper_text}"
                    DIGEST_LINE "${wrapper_digest_line}" COUNT_LINE "${wrapper_count_line}"
                    MANIFEST "${config_manifest}" PATHS ${manifest_paths})
    set_property(GLOBAL APPEND_STRING PROPERTY "TOLVO_JOBS_${checker}${suffix}" "${job}")
    set(compile_options "")
    if(language STREQUAL "ASM" AND CMAKE_ASM_COMPILER_ID STREQUAL "Clang")
      # Clang does not preprocess a .s file, and warns of the flags that only a
      # preprocessor takes (-MD and the target's -D, -W...): they do not apply here.
      set(compile_options -Wno-unused-command-line-argument)
    elseif(language STREQUAL "ASM_MASM")
      _tolvo_masm_options(compile_options)
    endif()
    set_source_files_properties("${folder}/${wrapper_name}" TARGET_DIRECTORY "${target}"
                                PROPERTIES LANGUAGE ${language} GENERATED TRUE COMPILE_OPTIONS "${compile_options}")
  endforeach()
  set(wrapper "${dir}/parts/${wrapper_name}")
  if(NOT suffixes STREQUAL "-")
    set(wrapper "${dir}/parts/$<CONFIG>/${wrapper_name}")
  endif()
  set_property(GLOBAL APPEND PROPERTY "TOLVO_BYPRODUCTS_${checker}" "${wrapper}" ${manifest})
  set(keyword FILES)
  if(kind STREQUAL "embed")
    set(keyword INPUT)
  endif()
  foreach(input IN LISTS inputs)
    set_property(GLOBAL APPEND PROPERTY "TOLVO_INPUTS_${checker}" "${input}")
    set_property(GLOBAL APPEND PROPERTY "TOLVO_CALLERS_${checker}" "${caller}: ${keyword}")
  endforeach()
  target_sources("${target}" PRIVATE "${wrapper}")
endfunction()

# ---- The functions -----------------------------------------------------------

# Refuses a keyword given without a value but those named after `missing`;
# `0`, `off` or `NOTFOUND` are values.
function(_tolvo_check_values caller missing)
  foreach(keyword IN LISTS missing)
    if(NOT keyword IN_LIST ARGN)
      message(FATAL_ERROR "${caller}: ${keyword} needs a value")
    endif()
  endforeach()
endfunction()

function(tolvo_embed target)
  _tolvo_check_cmake(tolvo_embed)
  cmake_parse_arguments(PARSE_ARGV 1 arg "NUL_TERMINATED" "NAME;INPUT;ROUTE;ALIGN;SECTION;MANIFEST" "")
  _tolvo_check_values(tolvo_embed "${arg_KEYWORDS_MISSING_VALUES}")
  if(NOT DEFINED arg_NAME OR NOT DEFINED arg_INPUT OR DEFINED arg_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "tolvo_embed: usage: tolvo_embed(<target> NAME <symbol> INPUT <file> [ROUTE ASM|C|MASM] "
                        "[ALIGN <n>] [SECTION <name>] [NUL_TERMINATED] [MANIFEST <file>])")
  endif()
  set(name "${arg_NAME}")
  _tolvo_check_name(tolvo_embed "${name}")
  _tolvo_check_path(tolvo_embed INPUT "${arg_INPUT}")
  _tolvo_embed_plan(tolvo_embed "${target}" "${arg_ROUTE}" "${arg_ALIGN}" "${arg_SECTION}" ${arg_NUL_TERMINATED})
  _tolvo_claim_names(tolvo_embed "${target}" "${name}" "${name}" "${name}_size" "${name}_end" "${name}_span"
                     "${name}_view")
  get_filename_component(input "${arg_INPUT}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")

  set(bytes "the bytes")
  set(count "how many")
  if(arg_NUL_TERMINATED)
    set(bytes "the bytes, then one zero byte")
    set(count "how many, without the zero byte")
  endif()
  set(end "extern const unsigned char ${name}_end[];")
  if(plan_route STREQUAL "C")
    set(end "extern const unsigned char *const ${name}_end;")
  endif()
  _tolvo_c_header(header "TOLVO_EMBED_${name}_H" "Generated by tolvo_embed from ${arg_INPUT}."
    "extern const unsigned char ${name}[];  /* ${bytes} */
extern const size_t ${name}_size;  /* ${count} */
${end}  /* ${name} + ${name}_size */
")
  _tolvo_manifest_file(manifest tolvo_embed "${arg_MANIFEST}")
  file(RELATIVE_PATH source_path "${CMAKE_CURRENT_SOURCE_DIR}" "${input}")
  _tolvo_embed_add(tolvo_embed "${target}" embed "${name}" "${header}" "tolvo_embed: ${arg_INPUT} -> ${name}"
                   "${input}" "" "${manifest}" "${source_path}" "${plan}")
endfunction()

# The files of tolvo_embed_files as absolute paths and as their paths relative
# to `base`, refusing a file outside `base`, a folder and two files with one path.
function(_tolvo_table_paths files base inputs_out paths_out)
  set_property(GLOBAL PROPERTY TOLVO_TEXT_inputs "")  # as in _tolvo_asm_wrapper
  set_property(GLOBAL PROPERTY TOLVO_TEXT_paths "")
  foreach(file IN LISTS files)
    _tolvo_check_path(tolvo_embed_files FILES "${file}")
    get_filename_component(input "${file}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
    file(RELATIVE_PATH path "${base}" "${input}")
    if(path MATCHES "^\\.\\./|^\\.\\.$" OR IS_ABSOLUTE "${path}" OR path STREQUAL "")
      message(FATAL_ERROR "tolvo_embed_files: FILES ${file} is not inside BASE_DIR ${base}")
    elseif(IS_DIRECTORY "${input}")
      message(FATAL_ERROR "tolvo_embed_files: FILES ${file} is a folder")
    endif()
    set_property(GLOBAL APPEND PROPERTY TOLVO_TEXT_inputs "${input}")
    set_property(GLOBAL APPEND PROPERTY TOLVO_TEXT_paths "${path}")
  endforeach()
  get_property(inputs GLOBAL PROPERTY TOLVO_TEXT_inputs)
  get_property(paths GLOBAL PROPERTY TOLVO_TEXT_paths)
  set(unique "${paths}")
  list(REMOVE_DUPLICATES unique)
  if(NOT unique STREQUAL paths)  # the first path that is not a first one is there twice
    foreach(path first IN ZIP_LISTS paths unique)
      if(NOT path STREQUAL first)
        message(FATAL_ERROR "tolvo_embed_files: FILES names ${path} twice")
      endif()
    endforeach()
  endif()
  set(${inputs_out} "${inputs}" PARENT_SCOPE)
  set(${paths_out} "${paths}" PARENT_SCOPE)
endfunction()

# `path` as a glob pattern that matches it alone: [, * and ? in brackets.
function(_tolvo_glob_literal out path)
  string(REGEX REPLACE "([[*?])" "[\\1]" path "${path}")
  set(${out} "${path}" PARENT_SCOPE)
endfunction()

# The files under `directory` that match one of `patterns` (every file when
# none), sorted, globbed again at each build so that an added or removed file
# is in the table at the next one.
function(_tolvo_directory_files out directory patterns)
  if(IS_SYMLINK "${directory}")
    message(FATAL_ERROR "tolvo_embed_files: DIRECTORY ${directory} is a symlink: name the folder it leads to")
  elseif(NOT IS_DIRECTORY "${directory}")
    message(FATAL_ERROR "tolvo_embed_files: DIRECTORY ${directory} is not a folder")
  endif()
  if(patterns STREQUAL "")
    set(patterns "*")
  endif()
  _tolvo_glob_literal(root "${directory}")
  set(files "")
  foreach(pattern IN LISTS patterns)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS LIST_DIRECTORIES false "${root}/${pattern}")
    list(APPEND files ${found})
  endforeach()
  list(REMOVE_DUPLICATES files)
  list(SORT files)
  set(holds "tolvo_embed_files: DIRECTORY ${directory} holds")
  foreach(file IN LISTS files)
    if(file MATCHES "\"")
      message(FATAL_ERROR "${holds} ${file}, whose name holds \", which CMake cannot write into its check of the "
                          "folder at each build (CONFIGURE_DEPENDS): rename it, or list the files with FILES")
    elseif(file MATCHES "\\\\")
      message(FATAL_ERROR "${holds} ${file}, whose name holds \\, which is not supported in a file name under "
                          "DIRECTORY (CMake reads it as a folder separator): rename it")
    elseif(IS_SYMLINK "${file}" AND NOT EXISTS "${file}")
      file(READ_SYMLINK "${file}" link)
      message(FATAL_ERROR "${holds} ${file}, a symlink to nothing (to ${link})")
    elseif(IS_SYMLINK "${file}" AND IS_DIRECTORY "${file}")
      message(FATAL_ERROR "${holds} ${file}, a symlink to a folder, which is not followed: "
                          "list its files with FILES, or name that folder")
    elseif(NOT EXISTS "${file}")
      # A name holding ; comes back split in two, neither of which exists.
      message(FATAL_ERROR "${holds} a file whose name holds ; (read as ${file}), which cannot be a build "
                          "dependency in CMake")
    endif()
  endforeach()
  if(files STREQUAL "")
    message(FATAL_ERROR "${holds} no file that GLOB ${patterns} matches")
  endif()
  set(${out} "${files}" PARENT_SCOPE)
endfunction()

function(tolvo_embed_files target)
  _tolvo_check_cmake(tolvo_embed_files)
  cmake_parse_arguments(PARSE_ARGV 1 arg "NUL_TERMINATED" "NAME;BASE_DIR;DIRECTORY;ROUTE;ALIGN;SECTION;PREFIX;MANIFEST"
                        "FILES;GLOB")
  _tolvo_check_values(tolvo_embed_files "${arg_KEYWORDS_MISSING_VALUES}" FILES)  # FILES refused below, by name
  if(NOT DEFINED arg_NAME OR DEFINED arg_UNPARSED_ARGUMENTS
     OR (DEFINED arg_DIRECTORY AND (DEFINED arg_FILES OR DEFINED arg_BASE_DIR))
     OR (DEFINED arg_GLOB AND NOT DEFINED arg_DIRECTORY))
    message(FATAL_ERROR "tolvo_embed_files: usage: tolvo_embed_files(<target> NAME <table> "
                        "{FILES <file>... [BASE_DIR <dir>] | DIRECTORY <dir> [GLOB <pattern>...]} "
                        "[PREFIX <path>] [ROUTE ASM|C|MASM] [ALIGN <n>] [SECTION <name>] [NUL_TERMINATED] "
                        "[MANIFEST <file>])")
  endif()
  set(table "${arg_NAME}")
  _tolvo_check_name(tolvo_embed_files "${table}")
  set(base "${CMAKE_CURRENT_SOURCE_DIR}")
  if(DEFINED arg_DIRECTORY)
    _tolvo_check_path(tolvo_embed_files DIRECTORY "${arg_DIRECTORY}")
    get_filename_component(base "${arg_DIRECTORY}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
    _tolvo_directory_files(files "${base}" "${arg_GLOB}")
  elseif(NOT DEFINED arg_FILES)
    message(FATAL_ERROR "tolvo_embed_files: FILES names no file")
  else()
    set(files "${arg_FILES}")
    if(DEFINED arg_BASE_DIR)
      _tolvo_check_path(tolvo_embed_files BASE_DIR "${arg_BASE_DIR}")
      get_filename_component(base "${arg_BASE_DIR}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
    endif()
  endif()
  _tolvo_embed_plan(tolvo_embed_files "${target}" "${arg_ROUTE}" "${arg_ALIGN}" "${arg_SECTION}" ${arg_NUL_TERMINATED})
  _tolvo_claim_names(tolvo_embed_files "${target}" "${table}"
                     "${table}" "${table}_file" "${table}_count" "${table}_find" "${table}_files")
  _tolvo_table_paths("${files}" "${base}" inputs paths)
  if(DEFINED arg_PREFIX OR "PREFIX" IN_LIST ARGN)  # PREFIX "" leaves arg_PREFIX undefined
    _tolvo_check_prefix("${arg_PREFIX}")
    list(TRANSFORM paths PREPEND "${arg_PREFIX}/")
  endif()

  _tolvo_c_header(header "TOLVO_EMBED_${table}_H" "Generated by tolvo_embed_files: the files of the table ${table}."
    "struct ${table}_file {
    const char *path;           /* relative to the base folder, with / */
    const unsigned char *data;
    size_t size;
};
extern const struct ${table}_file ${table}[];  /* in the order the files were given */
extern const size_t ${table}_count;
/* The file whose path is `path`, compared byte for byte; NULL when there is none. */
const struct ${table}_file *${table}_find(const char *path);
const struct ${table}_file *tolvo_embed_${table}_find_n(const char *path, size_t length);  /* for ${table}.hpp */
")
  list(LENGTH inputs count)
  set(files "${count} files")
  if(count EQUAL 1)
    set(files "1 file")
  endif()
  _tolvo_manifest_file(manifest tolvo_embed_files "${arg_MANIFEST}")
  _tolvo_embed_add(tolvo_embed_files "${target}" table "${table}" "${header}"
                   "tolvo_embed_files: ${files} -> ${table}" "${inputs}" "${paths}" "${manifest}" "${paths}"
                   "${plan}")
  if(plan_route MATCHES "^M?ASM$")
    # The look-up, in C (or C++) beside the assembler's table.
    _tolvo_c_find(find "${table}" "${paths}")
    _tolvo_checker(tolvo_embed_files "${target}" checker dir)
    set(find_file "${dir}/parts/${table}.find.${plan_extension}")
    _tolvo_write_if_changed("${find_file}" "/* Generated by tolvo_embed_files: the look-up of the table ${table}. */
#include \"tolvo/${table}.h\"
${find}")
    target_sources("${target}" PRIVATE "${find_file}")
  endif()
endfunction()

# The language CMake compiles a file of `extension` in, "" for none it knows.
function(_tolvo_language_of out extension)
  set(language "")
  if(extension MATCHES "^\\.c$")
    set(language C)
  elseif(extension MATCHES "^\\.(cpp|cc|cxx|c\\+\\+|C)$")
    set(language CXX)
  elseif(extension MATCHES "^\\.(s|S|asm)$")
    set(language ASM)
  endif()
  set(${out} "${language}" PARENT_SCOPE)
endfunction()

function(tolvo_add_source)
  _tolvo_check_cmake(tolvo_add_source)
  cmake_parse_arguments(PARSE_ARGV 0 arg "" "OUTPUT;INPUT;TARGET;SOURCE_OF" "OPTIONS")
  _tolvo_check_values(tolvo_add_source "${arg_KEYWORDS_MISSING_VALUES}" OPTIONS)
  if(NOT DEFINED arg_OUTPUT OR NOT DEFINED arg_INPUT OR DEFINED arg_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "tolvo_add_source: usage: tolvo_add_source(OUTPUT <file> INPUT <file> "
                        "[TARGET <target>] [SOURCE_OF <target>] [OPTIONS <tolvo options>...])")
  endif()
  foreach(keyword TARGET SOURCE_OF)
    if(DEFINED arg_${keyword} AND NOT TARGET "${arg_${keyword}}")
      message(FATAL_ERROR "tolvo_add_source: ${keyword} ${arg_${keyword}} is not a target")
    endif()
  endforeach()
  if(DEFINED arg_TARGET AND arg_TARGET STREQUAL arg_SOURCE_OF)
    message(FATAL_ERROR "tolvo_add_source: TARGET and SOURCE_OF name one target: "
                        "the output is either included (TARGET) or compiled (SOURCE_OF)")
  endif()
  _tolvo_check_path(tolvo_add_source INPUT "${arg_INPUT}")
  _tolvo_check_path(tolvo_add_source OUTPUT "${arg_OUTPUT}")
  _tolvo_check_options(tolvo_add_source "${arg_OPTIONS}")
  get_filename_component(output "${arg_OUTPUT}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_BINARY_DIR}")
  get_filename_component(input "${arg_INPUT}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
  get_filename_component(output_directory "${output}" DIRECTORY)
  if(DEFINED arg_SOURCE_OF)
    get_filename_component(extension "${output}" LAST_EXT)
    _tolvo_language_of(language "${extension}")
    get_property(enabled GLOBAL PROPERTY ENABLED_LANGUAGES)
    if(NOT language STREQUAL "" AND NOT language IN_LIST enabled)
      message(FATAL_ERROR "tolvo_add_source: SOURCE_OF ${arg_SOURCE_OF}: OUTPUT ${arg_OUTPUT} is compiled as "
                          "${language}, which this project does not enable: enable ${language}, or give OUTPUT "
                          "an extension of a language it has")
    endif()
  endif()
  _tolvo_unique_name(jobs_name "${output}")
  # Checked at the end of the folder, as tolvo_embed's are: a rule given after the call may make it.
  set_property(GLOBAL PROPERTY "TOLVO_INPUTS_tolvo_add_source_${jobs_name}" "${input}")
  set_property(GLOBAL PROPERTY "TOLVO_CALLERS_tolvo_add_source_${jobs_name}" "tolvo_add_source: INPUT")
  cmake_language(EVAL CODE "cmake_language(DEFER CALL _tolvo_check_inputs [==[tolvo_add_source_${jobs_name}]==])")
  _tolvo_add_source_step(tolvo_add_source "${CMAKE_CURRENT_BINARY_DIR}/tolvo_options/${jobs_name}.cmake"
                         "${input}" "${output}" "${arg_OPTIONS}" "tolvo: ${arg_INPUT} -> ${arg_OUTPUT}")
  if(DEFINED arg_TARGET)
    target_sources("${arg_TARGET}" PRIVATE "${output}")
    set_source_files_properties("${output}" TARGET_DIRECTORY "${arg_TARGET}" PROPERTIES HEADER_FILE_ONLY TRUE)
    target_include_directories("${arg_TARGET}" PRIVATE "${output_directory}")
  endif()
  if(DEFINED arg_SOURCE_OF)
    target_sources("${arg_SOURCE_OF}" PRIVATE "${output}")
  endif()
endfunction()
