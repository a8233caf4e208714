#include "run_conversion.h"

#include <cerrno>
#include <cstdlib>
#include <memory>
#include <string>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#else
#include <unistd.h>
#endif

#include "command_line.h"
#include "failure.h"
#include "writers/writers.h"

namespace {

constexpr std::size_t count_block_size = 128 * 1024;

// Binary mode before any argument is looked at, so that carriage returns and 0x1A
// arrive as data. POSIX streams make no such distinction.
void set_binary_input() {
#ifdef _WIN32
    _setmode(_fileno(stdin), _O_BINARY);
#endif
}

[[noreturn]] void fail_read() { fail("cannot read standard input", errno != 0 ? errno : EIO); }

// Reads one block; a short block means the end of the input, a failed read is
// reported and never taken for the end.
std::size_t read_block(std::FILE* input, char* block) {
    errno = 0;
    std::size_t got = std::fread(block, 1, count_block_size, input);
    if (got < count_block_size && std::ferror(input)) fail_read();
    return got;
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

// Counts a pipe by copying it to a temporary file, which then stands in for the
// input under the input's own descriptor.
byte_count_type count_by_copying(std::FILE* input) {
    std::FILE* copy = make_temporary_file();
    std::unique_ptr<char[]> block(new char[count_block_size]);
    byte_count_type count = 0;
    for (std::size_t got; (got = read_block(input, block.get())) != 0; count += got) {
        errno = 0;
        if (std::fwrite(block.get(), 1, got, copy) != got) fail("cannot write the temporary copy of standard input", errno != 0 ? errno : EIO);
    }
    if (std::fflush(copy) != 0) fail("cannot write the temporary copy of standard input", errno);
    if (dup2(fileno(copy), fileno(input)) < 0) fail("cannot read the temporary copy of standard input", errno);
    std::fclose(copy);
    std::clearerr(input);
    if (std::fseek(input, 0, SEEK_SET) != 0) fail("cannot rewind the temporary copy of standard input", errno);
    return count;
}

}  // namespace

byte_count_type count_input_bytes(std::FILE* input) {
    errno = 0;
    off_t start = ftello(input);
    if (start < 0 && errno == ESPIPE) return count_by_copying(input);
    if (start < 0) fail_read();
    std::unique_ptr<char[]> block(new char[count_block_size]);
    byte_count_type count = 0;
    for (std::size_t got; (got = read_block(input, block.get())) != 0;) count += got;
    std::clearerr(input);
    if (fseeko(input, start, SEEK_SET) != 0) fail("cannot rewind standard input", errno);
    return count;
}

void close_output(std::FILE* output) {
    errno = 0;
    if (std::fflush(output) != 0 || std::ferror(output)) fail("cannot write standard output", errno != 0 ? errno : EIO);
    if (std::fclose(output) != 0) fail("cannot write standard output", errno);
}

void run_conversion(int argc, const char* const* argv) {
    conversion_settings settings;
    set_binary_input();
    // The writers hand over whole blocks; stdio buffering would only copy them again.
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    parse_command_line(argc, argv, settings);
    byte_count_type byte_count = 0;
    if (settings.count_label || settings.count_data || settings.count_in_brackets) {
        byte_count = count_input_bytes(stdin);
    }
    if (settings.c_output) {
        write_c_array(stdin, stdout, settings, byte_count);
    } else {
        write_asm_data(stdin, stdout, settings, byte_count);
    }
    close_output(stdout);
    end_process(0);
}
