// The same from C++: the headers must declare C symbols there too.
#include <cstdint>
#include <fstream>
#include <iostream>
#include <string>

#include "write_back.h"

namespace {

// If the file cannot be opened the stream is already in a failed state, write() then does nothing,
// and the returned state is false.
bool save(const std::string& directory, const std::string& name, const unsigned char* bytes, std::size_t size) {
    std::ofstream out(directory + "/" + name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes), static_cast<std::streamsize>(size));
    return static_cast<bool>(out);
}

// The order of the conditions matters: bytes[size] is read only when a zero byte is promised and
// the end has been found where the size says.
bool check(const std::string& name, const unsigned char* bytes, std::size_t size, const unsigned char* end,
           std::size_t align, bool nul) {
    bool good =
        reinterpret_cast<std::uintptr_t>(bytes) % align == 0 && end == bytes + size && (!nul || bytes[size] == 0);
    if (!good) std::cerr << name << ": alignment, end or zero byte wrong\n";
    return good;
}

// One template replaces the macro of the C program: it accepts entry types that have path, data
// and size, together with the matching look-up function.
template <typename File, typename Find>
int save_table(const std::string& directory, const char* table, const File* files, std::size_t count, Find find,
               std::size_t align, bool nul) {
    int failures = 0;
    std::ofstream paths(directory + "/" + table + ".paths", std::ios::binary);
    for (std::size_t i = 0; i < count; ++i) {
        const std::string name = table + std::string(".") + std::to_string(i);
        paths << files[i].path << '\n';
        // save() and check() return true for success, so the negation adds 1 for each failure.
        failures += !save(directory, name, files[i].data, files[i].size);
        failures += !check(name, files[i].data, files[i].size, files[i].data + files[i].size, align, nul);
        failures += find(files[i].path) != &files[i];
    }
    failures += find("no such file") != nullptr;
    // A stream that could not be opened or written counts as one more failure.
    return failures + !paths;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    int failures = 0;
// The same lists as in the C program drive this one, so both write files of the same names, which
// can be compared with the same originals.
#define SAVE(name, align, nul)                            \
    failures += !save(argv[1], #name, name, name##_size); \
    failures += !check(#name, name, name##_size, name##_end, align, nul);
    EMBEDDED_FILES(SAVE)
#define SAVE_TABLE(table, align, nul) \
    failures += save_table(argv[1], #table, table, table##_count, table##_find, align, nul);
    EMBEDDED_TABLES(SAVE_TABLE)
    return failures != 0;
}
