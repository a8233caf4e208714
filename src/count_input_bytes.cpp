#include "count_input_bytes.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

#include "failure.h"

namespace {

constexpr std::size_t block_size = 128 * 1024;

[[noreturn]] void fail_read() { fail_stream("cannot read standard input"); }
[[noreturn]] void fail_copy() { fail_stream("cannot write the temporary copy of standard input"); }

std::int64_t position_of(std::FILE* stream) {
#ifdef _WIN32
    return _ftelli64(stream);
#else
    return ftello(stream);
#endif
}

bool seek_to(std::FILE* stream, std::int64_t offset, int origin = SEEK_SET) {
#ifdef _WIN32
    return _fseeki64(stream, offset, origin) == 0;
#else
    return fseeko(stream, offset, origin) == 0;
#endif
}

// Reads one block; a short block means the end of the input, a failed read is
// reported and never taken for the end.
std::size_t read_block(std::FILE* input, char* block) {
    errno = 0;
    std::size_t got = std::fread(block, 1, block_size, input);
    if (got < block_size && std::ferror(input)) fail_read();
    return got;
}

// The length from `start` to the end the input can be sought to, if there is a
// byte just before that end and none at it. Files whose stated size is not their
// content, such as many under /proc and /sys, fail the test.
std::optional<byte_count_type> length_to_end(std::FILE* input, std::int64_t start) {
    if (!seek_to(input, 0, SEEK_END)) return std::nullopt;
    std::int64_t end = position_of(input);
    if (end < start) return std::nullopt;
    if (end > start && (!seek_to(input, end - 1) || std::getc(input) == EOF)) return std::nullopt;
    if (!seek_to(input, end) || std::getc(input) != EOF || std::ferror(input)) return std::nullopt;
    return end - start;
}

byte_count_type length_by_reading(std::FILE* input) {
    std::unique_ptr<char[]> block(new char[block_size]);
    byte_count_type count = 0;
    for (std::size_t got; (got = read_block(input, block.get())) != 0;) count += got;
    return count;
}

// An unnamed file that is gone when the process ends.
std::FILE* make_temporary_file() {
#ifdef _WIN32
    std::FILE* file = std::tmpfile();
    if (file == nullptr) fail("cannot make a temporary file", errno);
    return file;
#else
    const char* directory = std::getenv("TMPDIR");
    std::string path = std::string(directory != nullptr && *directory != '\0' ? directory : "/tmp") + "/tolvo.XXXXXX";
    int descriptor = mkstemp(path.data());
    if (descriptor < 0) fail("cannot make a temporary file", errno);
    unlink(path.c_str());
    std::FILE* file = fdopen(descriptor, "w+b");
    if (file == nullptr) fail("cannot make a temporary file", errno);
    return file;
#endif
}

byte_count_type copy_rest(std::FILE* input, std::FILE* copy) {
    std::unique_ptr<char[]> block(new char[block_size]);
    byte_count_type count = 0;
    for (std::size_t got; (got = read_block(input, block.get())) != 0; count += got) {
        errno = 0;
        if (std::fwrite(block.get(), 1, got, copy) != got) fail_copy();
    }
    return count;
}

// Counts an input that cannot be rewound by copying it to a temporary file, which
// then stands in for the input under the input's own descriptor.
byte_count_type count_by_copying(std::FILE* input) {
    std::FILE* copy = make_temporary_file();
    byte_count_type count = copy_rest(input, copy);
    errno = 0;
    if (std::fflush(copy) != 0) fail_copy();
    if (dup2(fileno(copy), fileno(input)) < 0) fail("cannot read the temporary copy of standard input", errno);
    std::fclose(copy);
    std::clearerr(input);
    if (!seek_to(input, 0)) fail("cannot rewind the temporary copy of standard input", errno);
    return count;
}

}  // namespace

byte_count_type count_input_bytes(std::FILE* input) {
    errno = 0;
    std::int64_t start = position_of(input);
    // A pipe has no position: POSIX says ESPIPE, the Windows C library EINVAL.
    if (start < 0 && (errno == ESPIPE || errno == EINVAL)) return count_by_copying(input);
    if (start < 0) fail_read();
    std::optional<byte_count_type> length = length_to_end(input, start);
    std::clearerr(input);
    if (!length) {
        if (!seek_to(input, start)) fail_read();
        length = length_by_reading(input);
        std::clearerr(input);
    }
    if (!seek_to(input, start)) fail("cannot rewind standard input", errno);
    return *length;
}
