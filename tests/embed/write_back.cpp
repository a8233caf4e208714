// The same from C++: the headers must declare C symbols there too.
#include <cstdint>
#include <fstream>
#include <string>

#include "write_back.h"

namespace {

bool save(const std::string& directory, const char* name, const unsigned char* bytes, std::size_t size) {
    std::ofstream out(directory + "/" + name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes), static_cast<std::streamsize>(size));
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    int failures = 0;
#define SAVE(name) failures += !save(argv[1], #name, name, name##_size);
    EMBEDDED_FILES(SAVE)
    return failures != 0;
}
