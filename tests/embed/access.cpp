// The C++ access of the generated .hpp headers, in whichever C++ standard the
// target is built: blob_<route> (NUL_TERMINATED) and table_<route> (PREFIX
// res, FILES out of the order of their paths) from tests/embed/access.sh.
#include "tolvo/blob_ASM.hpp"
#include "tolvo/blob_C.hpp"
#include "tolvo/table_ASM.hpp"
#include "tolvo/table_C.hpp"

#include <cstdio>
#include <cstring>
#include <string>

#if __cplusplus >= 201703L && !defined(__cpp_lib_string_view)
#error "C++17 without __cpp_lib_string_view: the .hpp gives no string_view"
#endif
#if __cplusplus >= 202002L && !defined(__cpp_lib_span)
#error "C++20 without __cpp_lib_span: the .hpp gives no span"
#endif

// In a file that includes wcslen.h alone: a name that <wchar.h> declares.
int first_of_wcslen();

namespace {

// Shared by expect() and main(): a failed check only adds to it, so one run reports each failure,
// and main() turns the total into the exit status.
int failures = 0;

// The standard printed with the message tells apart runs of the same source built for different
// C++ standards.
void expect(bool ok, const char *what) {
    if (!ok) {
        std::fprintf(stderr, "access (C++ %ld): %s\n", static_cast<long>(__cplusplus), what);
        ++failures;
    }
}

// The paths the table holds, in the order FILES gave them.
const char *const table_paths[] = {"res/zeta.bin", "res/a/b.bin", "res/\303\251.bin", "res/a.bin"};

// File is a template parameter because each table has an entry type of its own (table_ASM_file,
// table_C_file). `route` serves only as the message for a wrong count; the other messages do not
// name the table.
template <typename File>
void check_table(const File *table, size_t count, const File *(*find)(const char *), const char *route) {
    expect(count == 4, route);
    for (size_t i = 0; i < count; ++i) {
        expect(std::strcmp(table[i].path, table_paths[i]) == 0, "the table's order is that of FILES");
        // Compares addresses, not contents: the look-up must return the very element of the array,
        // so a copy with the same path would fail.
        expect(find(table_paths[i]) == &table[i], "the C look-up finds each path");
    }
    // Three near misses: a path without its prefix, "res/a", which begins both "res/a/b.bin" and
    // "res/a.bin", and a whole path with a slash added.
    expect(find("zeta.bin") == nullptr && find("res/a") == nullptr && find("res/a.bin/") == nullptr, "C misses");
}

}  // namespace

int main() {
    expect(first_of_wcslen() == 'a', "NAME wcslen through its .h");
    // The cast picks the overload that takes a const char *, so check_table() tests the C look-up
    // even where a string_view overload stands beside it.
    check_table(table_ASM, table_ASM_count, static_cast<const table_ASM_file *(*)(const char *)>(table_ASM_find),
                "table_ASM");
    check_table(table_C, table_C_count, static_cast<const table_C_file *(*)(const char *)>(table_C_find), "table_C");
#if defined(__cpp_lib_string_view)
    expect(blob_ASM_view() == "abcdef" && blob_C_view() == "abcdef", "x_view(), without the zero byte");
    const std::string text = "res/a/b.bin and more";
    // The first 11 characters are "res/a/b.bin", entry 1. The view is followed by " and more" and
    // not by a zero byte, so a look-up that ignored the view's length would miss.
    const std::string_view view = std::string_view(text).substr(0, 11);
    expect(table_ASM_find(view) == &table_ASM[1] && table_C_find(view) == &table_C[1], "t_find(string_view)");
    expect(table_ASM_find(std::string("res/a.bin")) == &table_ASM[3], "t_find(std::string)");
    // The view holds 11 bytes, of which the first 9 spell entry 3's path. A look-up that stopped
    // at the NUL would wrongly find that entry.
    expect(table_C_find(std::string_view("res/a.bin\0x", 11)) == nullptr, "t_find: a NUL in the view");
    // The shortened view is "res/a", and the default string_view has a null data() and size 0, so
    // both must miss without reading past their length.
    expect(table_C_find(view.substr(0, 5)) == nullptr && table_C_find(std::string_view()) == nullptr,
           "t_find(string_view) misses");
    expect(table_C_find("res/a.bin") == &table_C[3], "t_find of a literal is the C one, not ambiguous");
#endif
#if defined(__cpp_lib_span)
    expect(blob_ASM_span().size() == 6 && blob_ASM_span().data() == blob_ASM && blob_C_span()[5] == 'f',
           "x_span(), without the zero byte");
    size_t index = 0;
    // The reference matters: a copied element would have another address and fail the comparison.
    for (const table_C_file &file : table_C_files()) expect(&file == &table_C[index++], "t_files() in order");
    // The loop alone would accept a range that ends early; the final index shows that it ran over
    // the whole table.
    expect(index == table_C_count && table_ASM_files().size() == table_ASM_count, "t_files() holds the table");
#endif
    return failures == 0 ? 0 : 1;
}
