#include "count_input_bytes.h"

#include <cerrno>
#include <cstdint>
#include <optional>

#include "failure.h"

namespace {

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

}  // namespace

byte_count_type count_input_bytes(std::FILE* input) {
    std::int64_t start = position_of(input);
    // A pipe has no position: POSIX says ESPIPE, the Windows C library EINVAL.
    if (start < 0 && (errno == ESPIPE || errno == EINVAL)) return spool_input(input);
    if (start < 0) fail("cannot read standard input", errno);
    std::optional<byte_count_type> length = length_to_end(input, start);
    std::clearerr(input);
    if (!seek_to(input, start)) fail("cannot rewind standard input", errno);
    if (length) return *length;
    // Read through twice, such a file could give two different contents: it is copied once instead.
    // The flush drops what stdio read ahead and puts the descriptor where the stream stands.
    if (std::fflush(input) != 0) fail("cannot rewind standard input", errno);
    return spool_input(input);
}
