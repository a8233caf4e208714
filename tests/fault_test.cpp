// Runs in which something goes wrong around tolvo: a stream that fails, an input
// that changes while it is read, an input that is the output, a terminal, a
// spool directory that keeps names or fills up, too little memory. None may end
// with a wrong result and status 0.
#include <fcntl.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <dirent.h>
#include <pty.h>
#include <thread>

#include "reference_output.h"
#include "run_binary.h"
#include "test_support.h"
#include "writers/shared/output_buffer.h"

namespace {

using args = std::vector<std::string>;

struct fault_case {
    const char* name;
    args arguments;
    std::size_t input_size;
    input_kind in;
    output_kind out;
    const char* temporary_directory;  // TMPDIR for the run, or null to leave it as it is
    std::string err;
};

void PrintTo(const fault_case& c, std::ostream* os) { *os << c.name << " " << joined(c.arguments); }

class failing_stream : public testing::TestWithParam<fault_case> {};

TEST_P(failing_stream, is_reported_with_status_1) {
    const fault_case& c = GetParam();
    run_result got = run_tolvo(c.arguments, seeded_bytes(c.input_size, 1), c.in, c.out, [&c] {
        if (c.temporary_directory != nullptr) setenv("TMPDIR", c.temporary_directory, 1);
    });
    EXPECT_EQ(got.err, c.err);
    EXPECT_EQ(got.status, 1);
}

const std::string no_space = "tolvo: cannot write standard output: No space left on device\n";
const std::string closed_output = "tolvo: cannot write standard output: Bad file descriptor\n";
const std::string directory_input = "tolvo: cannot read standard input: Is a directory\n";
const std::string closed_input = "tolvo: cannot read standard input: Bad file descriptor\n";
constexpr auto file = input_kind::file, pipe_in = input_kind::pipe, directory = input_kind::directory;
constexpr auto to_file = output_kind::file, full = output_kind::full_device, closed = output_kind::closed;

INSTANTIATE_TEST_SUITE_P(
    fault, failing_stream,
    testing::Values(
        fault_case{"full_disk", {"-c"}, 300000, file, full, nullptr, no_space},
        // A few bytes reach the disk only at the final flush.
        fault_case{"tiny_output_to_a_full_disk", {"-c"}, 1, file, full, nullptr, no_space},
        fault_case{"columns_message_to_a_full_disk", {"-C", "0"}, 1, file, full, nullptr, no_space},
        fault_case{"directory_input_to_a_full_disk", {"-c"}, 0, directory, full, nullptr, directory_input},
        fault_case{"closed_output", {}, 300000, file, closed, nullptr, closed_output},
        fault_case{"closed_output_counted_pipe", {"-c", "-u"}, 300000, pipe_in, closed, nullptr, closed_output},
        fault_case{"directory_input", {"-c"}, 0, directory, to_file, nullptr, directory_input},
        fault_case{"directory_input_counted", {"-c", "-u"}, 0, directory, to_file, nullptr, directory_input},
        fault_case{"closed_input", {"-c"}, 0, input_kind::closed, to_file, nullptr, closed_input},
        fault_case{"closed_input_counted", {"-c", "-u"}, 0, input_kind::closed, to_file, nullptr, closed_input},
        fault_case{"no_temporary_directory",
                   {"-c", "-u"},
                   300000,
                   pipe_in,
                   to_file,
                   "/nonexistent/tolvo",
                   "tolvo: cannot make a temporary file in /nonexistent/tolvo: No such file or directory\n"}),
    [](const testing::TestParamInfo<fault_case>& info) { return std::string(info.param.name); });

// A file system may report a failed write only when the file is closed (NFS, a
// quota): close_output must not take that close for success. The stream is
// fopencookie's, whose close fails with the error given; a run of the static
// binary could not fake that.
std::FILE* stream_whose_close_fails(int& error) {
    cookie_io_functions_t io{};
    io.write = [](void*, const char*, std::size_t size) { return static_cast<ssize_t>(size); };
    io.close = [](void* cookie) {
        errno = *static_cast<int*>(cookie);
        return -1;
    };
    return fopencookie(&error, "w", io);
}

TEST(fault, output_whose_close_fails_is_reported_with_status_1) {
    for (auto [error, reason] : {std::pair{EIO, "Input/output error"}, {ENOSPC, "No space left on device"}}) {
        std::FILE* output = stream_whose_close_fails(error);
        ASSERT_NE(output, nullptr);
        std::fputs("{0x00}", output);
        EXPECT_EXIT(close_output(output), testing::ExitedWithCode(1),
                    std::string("^tolvo: cannot write standard output: ") + reason + "\n$");
    }
}

struct spawned {
    pid_t pid;
    int out;  // the reading end of tolvo's standard output
    int err;  // the reading end of its standard error
};

// Starts tolvo on `in`, its standard output and error into pipes read by the test.
spawned spawn_tolvo(const args& arguments, int in) {
    int out[2], err[2];
    if (pipe(out) != 0 || pipe(err) != 0) std::abort();
    pid_t child = start_tolvo(arguments, in, out[1], err[1]);
    close(out[1]);
    close(err[1]);
    return {child, out[0], err[0]};
}

const std::string changed_message =
    "tolvo: standard input changed while it was read: it no longer holds the number of values stated\n";

struct change_case {
    const char* name;
    long bytes;  // added to the file's size
};

void PrintTo(const change_case& c, std::ostream* os) { *os << c.name; }

// tolvo has counted the file and is blocked writing into a pipe nobody reads
// yet; then the file changes under it.
class changed_input : public testing::TestWithParam<change_case> {};

TEST_P(changed_input, fails_instead_of_stating_a_wrong_count) {
    const long change = GetParam().bytes;
    std::string path = temporary_path("changing");
    write_file(path, seeded_bytes(4 << 20, 11));
    for (const args& arguments : {args{"-c", "-u"}, args{"-v", "-s"}}) {
        int in = open(path.c_str(), O_RDONLY);
        spawned run = spawn_tolvo(arguments, in);
        close(in);
        // The first output byte comes after the count. tolvo, then blocked on the
        // full pipe, has read no more than its first blocks of the 4 MiB.
        char first = 0;
        ASSERT_EQ(read(run.out, &first, 1), 1) << joined(arguments);
        if (change < 0) {
            ASSERT_EQ(truncate(path.c_str(), (4 << 20) + change), 0);
        } else {
            std::FILE* grow = std::fopen(path.c_str(), "ab");
            std::string more = seeded_bytes(static_cast<std::size_t>(change), 12);
            std::fwrite(more.data(), 1, more.size(), grow);
            std::fclose(grow);
        }
        std::thread reader([&] { read_all(run.out); });
        std::string err = read_all(run.err);
        reader.join();
        EXPECT_EQ(err, changed_message) << joined(arguments);
        EXPECT_EQ(exit_status(run.pid), 1) << joined(arguments);
        write_file(path, seeded_bytes(4 << 20, 11));
    }
    unlink(path.c_str());
}

INSTANTIATE_TEST_SUITE_P(fault, changed_input,
                         testing::Values(change_case{"shrunk_by_half", -(2L << 20)},
                                         change_case{"grown_by_one_16_bit_value", 2},
                                         change_case{"grown_by_a_megabyte", 1L << 20}),
                         readable_name());

// `tolvo < f >> f` would read its own output forever. The file lives on a small
// tmpfs where one can be mounted, and the run is bounded by a size limit and an
// alarm either way, so that a regression can never fill a real disk.
TEST(fault, input_that_is_the_output_is_refused) {
    std::string directory = temporary_path("self");
    mkdir(directory.c_str(), 0700);
    bool mounted = mount("tmpfs", directory.c_str(), "tmpfs", 0, "size=4m") == 0;
    std::string path = directory + "/f";
    const std::string input = seeded_bytes(100000, 13);
    for (bool append : {true, false}) {
        write_file(path, input);
        int in = open(path.c_str(), O_RDONLY);
        int out = open(path.c_str(), append ? O_WRONLY | O_APPEND : O_RDWR);
        int err[2];
        ASSERT_EQ(pipe(err), 0);
        pid_t child = start_tolvo({"-c"}, in, out, err[1], [] {
            rlimit limit{1 << 20, 1 << 20};
            setrlimit(RLIMIT_FSIZE, &limit);
            alarm(20);
        });
        close(in);
        close(out);
        close(err[1]);
        EXPECT_EQ(read_all(err[0]), "tolvo: cannot convert standard input: it is the same file as standard output\n");
        EXPECT_EQ(exit_status(child), 1);
        EXPECT_EQ(file_text(path), input) << "nothing may be written";
    }
    // An output the shell emptied holds nothing to read back: an empty array.
    write_file(path, "");
    int in = open(path.c_str(), O_RDONLY), out = open(path.c_str(), O_WRONLY);
    spawned run = spawn_tolvo({"-c"}, in);
    close(in);
    close(out);
    EXPECT_EQ(read_all(run.out), "U8 foo [] = {\n};\n");
    EXPECT_EQ(exit_status(run.pid), 0);
    unlink(path.c_str());
    if (mounted) umount(directory.c_str());
    rmdir(directory.c_str());
}

std::vector<std::string> entries_of(const std::string& directory) {
    std::vector<std::string> names;
    if (DIR* listing = opendir(directory.c_str())) {
        while (dirent* entry = readdir(listing)) {
            if (std::string(entry->d_name) != "." && std::string(entry->d_name) != "..") names.push_back(entry->d_name);
        }
        closedir(listing);
    }
    return names;
}

// In a directory that refuses to remove names, a spool with a name would leave a
// copy of the input behind. The spool has no name, or the run fails.
TEST(fault, spool_leaves_nothing_in_an_append_only_directory) {
    std::string directory = temporary_path("append_only");
    mkdir(directory.c_str(), 0700);
    if (std::system(("chattr +a " + directory + " 2>/dev/null").c_str()) != 0) {
        rmdir(directory.c_str());
        GTEST_SKIP() << "chattr +a does not work here";
    }
    std::string input = seeded_bytes(300000, 14);
    run_result got = run_tolvo({"-c", "-u"}, input, input_kind::pipe, output_kind::file,
                               [&directory] { setenv("TMPDIR", directory.c_str(), 1); });
    std::vector<std::string> left = entries_of(directory);
    std::system(("chattr -a " + directory).c_str());
    for (const std::string& name : left) unlink((directory + "/" + name).c_str());
    rmdir(directory.c_str());
    EXPECT_TRUE(left.empty()) << left.front();
    if (got.status == 0) {
        EXPECT_SAME_TEXT(got.out, reference_c_array(settings_from({"-c", "-u"}), input));
    } else {
        EXPECT_NE(got.err.find("tolvo: cannot remove the temporary file"), std::string::npos) << got.err;
    }
}

// A counted endless input is copied until the copy's directory is full; then the
// run fails cleanly, naming the directory. That is a 1 MiB tmpfs, so that no real
// disk fills; where none can be mounted the test is skipped.
TEST(fault, counted_endless_input_fails_when_its_copy_fills_the_directory) {
    std::string directory = temporary_path("small_tmp");
    mkdir(directory.c_str(), 0700);
    if (mount("tmpfs", directory.c_str(), "tmpfs", 0, "size=1m") != 0) {
        rmdir(directory.c_str());
        GTEST_SKIP() << "no tmpfs can be mounted here";
    }
    run_result got = run_tolvo({"-c", "-u"}, "", input_kind::endless, output_kind::file, [&directory] {
        setenv("TMPDIR", directory.c_str(), 1);
        alarm(60);
    });
    umount(directory.c_str());
    rmdir(directory.c_str());
    EXPECT_EQ(got.err, "tolvo: cannot write the temporary copy of standard input in " + directory +
                           ": No space left on device\n");
    EXPECT_EQ(got.status, 1);
    EXPECT_EQ(got.out, "") << "nothing is written before the count";
}

// A failed allocation ends the run with the one line, never with the C++
// library's abort (status 134). The address-space limit climbs in 16 KiB steps
// from where tolvo cannot even be started to where the run succeeds, so it
// crosses every allocation tolvo makes on the way. Below the first limit that
// lets main() run, exec is ended by SIGSEGV or SIGKILL, or the loader gives 127.
TEST(fault, out_of_memory_is_one_line_and_status_1) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer reserves more address space than the limits tried";
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    GTEST_SKIP() << "AddressSanitizer reserves more address space than the limits tried";
#endif
#endif
    if (*TOLVO_EMULATOR != '\0' || std::getenv("TOLVO_TEST_EMULATOR") != nullptr) {
        GTEST_SKIP() << "tolvo runs under an emulator or a loader of its own, whose needs the limits would measure";
    }
    const std::string input = seeded_bytes(100000, 17);
    for (const args& arguments : {args{"-s", "-d"}, args{"-c", "-u"}}) {
        const conversion_settings s = settings_from(arguments);
        const std::string expected = s.c_output ? reference_c_array(s, input) : reference_asm_data(s, input);
        int short_of_memory = 0;
        bool started = false, succeeded = false;
        for (rlim_t limit = 1 << 20; limit < (256u << 20) && !succeeded; limit += 16 << 10) {
            run_result got = run_tolvo(arguments, input, input_kind::pipe, output_kind::file, [limit] {
                rlimit address_space{limit, limit};
                setrlimit(RLIMIT_AS, &address_space);
            });
            bool not_started = got.status == 127 || got.status == 128 + SIGSEGV || got.status == 128 + SIGKILL;
            if (!started && not_started) continue;
            started = true;
            succeeded = got.status == 0;
            if (succeeded) {
                EXPECT_SAME_TEXT(got.out, expected) << joined(arguments) << " limited to " << limit << " bytes";
            } else {
                EXPECT_EQ(got.err, "tolvo: cannot allocate memory: out of memory\n")
                    << joined(arguments) << " limited to " << limit << " bytes";
                EXPECT_EQ(got.status, 1) << joined(arguments) << " limited to " << limit << " bytes";
                ++short_of_memory;
            }
        }
        EXPECT_TRUE(succeeded) << joined(arguments) << ": no limit up to 256 MiB let the run succeed";
        EXPECT_GT(short_of_memory, 0) << joined(arguments) << ": no limit started tolvo short of memory";
    }
}

// One end-of-input key at the start of a line ends a terminal's input, counted
// or not.
TEST(fault, one_end_of_input_key_ends_a_terminal) {
    for (const args& arguments : {args{"-c"}, args{"-c", "-u"}}) {
        int terminal, device;
        ASSERT_EQ(openpty(&terminal, &device, nullptr, nullptr, nullptr), 0);
        spawned run = spawn_tolvo(arguments, device);
        close(device);
        ASSERT_EQ(write(terminal, "ab\n\x04", 4), 4);
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        int status = 0;
        pid_t ended = 0;
        while ((ended = waitpid(run.pid, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        if (ended == 0) {
            kill(run.pid, SIGKILL);
            waitpid(run.pid, &status, 0);
        }
        close(terminal);
        EXPECT_NE(ended, 0) << joined(arguments) << ": still waiting for input";
        std::string count = arguments.size() > 1 ? "3" : "";
        EXPECT_EQ(read_all(run.out), "U8 foo [" + count + "] = {\n 0x61,0x62,0x0a\n};\n");
        close(run.err);
    }
}

// The datum is a 16-bit word: 65535 fits, 65536 is written as asked but warned of.
TEST(fault, length_datum_that_overflows_is_warned_of) {
    for (std::size_t values : {65535u, 65536u}) {
        for (const args& arguments : {args{"-w"}, args{"-w", "-s"}, args{"-v"}}) {
            std::size_t size = values * (arguments.size() > 1 ? 2 : 1);
            run_result got = run_tolvo(arguments, seeded_bytes(size, 15));
            bool warned = values > 65535 && arguments[0] == "-w";
            EXPECT_EQ(got.err, warned ? "tolvo: warning: the length 65536 does not fit the 16-bit length datum\n" : "")
                << joined(arguments) << " " << values;
            EXPECT_EQ(got.status, 0);
            EXPECT_SAME_TEXT(got.out, reference_asm_data(settings_from(arguments), seeded_bytes(size, 15)))
                << joined(arguments) << " " << values;
        }
    }
}

}  // namespace
