#include <fcntl.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

#include "count_input_bytes.h"
#include "failure.h"
#include "size_limits.h"

namespace {

constexpr std::size_t block_size = 256 * 1024;

// The copy as the messages name it, with the directory it is in; it outlives the
// spool, since later reads of the copy name it too.
std::string copy_name;

// Names the copy for the messages, with its directory where that is known.
void name_the_copy(const std::string& directory) {
    copy_name = "the temporary copy of standard input";
    if (!directory.empty()) copy_name += " in " + directory;
}

[[noreturn]] void fail_copy(const char* verb, int errno_value) {
    fail((verb + (" " + copy_name)).c_str(), errno_value);
}

#ifdef _WIN32

// Deleted when it is closed, which the process exit does. The C library picks
// the directory, so the messages cannot name it.
int make_spool_file() {
    name_the_copy("");
    std::FILE* file = std::tmpfile();
    if (file == nullptr) fail("cannot make a temporary file", errno);
    return _fileno(file);
}

#else

std::string spool_directory() {
    const char* directory = std::getenv("TMPDIR");
    return directory != nullptr && *directory != '\0' ? directory : "/tmp";
}

[[noreturn]] void fail_to_make(const std::string& directory, int errno_value) {
    fail(("cannot make a temporary file in " + directory).c_str(), errno_value);
}

// A file with a name, for systems without unnamed ones. The name is removed at
// once; if it cannot be, the run fails rather than leave a copy of the input.
int make_named_spool_file(const std::string& directory) {
    std::string path = directory + "/tolvo.XXXXXX";
    int descriptor = mkstemp(path.data());
    if (descriptor < 0) fail_to_make(directory, errno);
    if (unlink(path.c_str()) != 0) {
        int reason = errno;
        close(descriptor);
        fail(("cannot remove the temporary file " + path).c_str(), reason);
    }
    return descriptor;
}

int make_spool_file() {
    const std::string directory = spool_directory();
    name_the_copy(directory);
#ifdef O_TMPFILE
    // No name ever exists, so nothing is left behind whatever ends the process.
    int descriptor = open(directory.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (descriptor >= 0) return descriptor;
    // Only a file system without unnamed files falls back to a named one.
    if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) fail_to_make(directory, errno);
#endif
    return make_named_spool_file(directory);
}

#endif

// Fills `block` from the descriptor: full, or short at the end of the input. The
// first read that returns nothing ends the input; nothing is read after it.
std::size_t read_block(int descriptor, char* block, bool& at_end) {
    std::size_t got = 0;
    while (got < block_size) {
        auto now = read(descriptor, block + got, static_cast<unsigned>(block_size - got));
        if (now < 0 && errno == EINTR) continue;
        if (now < 0) fail_input_read(errno);
        if (now == 0) {
            at_end = true;
            break;
        }
        got += static_cast<std::size_t>(now);
    }
    return got;
}

void write_block(int descriptor, const char* block, std::size_t size) {
    for (std::size_t put = 0; put < size;) {
        auto now = write(descriptor, block + put, static_cast<unsigned>(size - put));
        if (now < 0 && errno == EINTR) continue;
        if (now <= 0) fail_copy("cannot write", now < 0 ? errno : EIO);
        put += static_cast<std::size_t>(now);
    }
}

}  // namespace

byte_count_type spool_input(std::FILE* input) {
    const int in = fileno(input);
    const int spool = make_spool_file();
    std::unique_ptr<char[]> storage(new char[block_size + page_size]);
    char* block = first_page_boundary(storage.get());
    byte_count_type count = 0;
    for (bool at_end = false; !at_end;) {
        std::size_t got = read_block(in, block, at_end);
        write_block(spool, block, got);
        count += static_cast<byte_count_type>(got);
    }
    if (dup2(spool, in) < 0) fail_copy("cannot read", errno);
#ifndef _WIN32
    close(spool);
#endif
    name_the_input(copy_name.c_str());
    std::clearerr(input);
    if (std::fflush(input) != 0 || std::fseek(input, 0, SEEK_SET) != 0) fail_copy("cannot rewind", errno);
    return count;
}
