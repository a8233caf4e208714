// Runs in which something goes wrong around tolvo: an input that changes while it
// is read, an input that is the output, a terminal, a spool directory that keeps
// names. None may end with a wrong result and status 0.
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

namespace {

using args = std::vector<std::string>;

struct spawned {
    pid_t pid;
    int out;  // the reading end of tolvo's standard output
    int err;  // the reading end of its standard error
};

// Starts tolvo on `in`, its standard output and error into pipes read by the test.
spawned spawn_tolvo(const args& arguments, int in) {
    int out[2], err[2];
    if (pipe(out) != 0 || pipe(err) != 0) std::abort();
    pid_t child = fork();
    if (child == 0) {
        dup2(in, 0);
        dup2(out[1], 1);
        dup2(err[1], 2);
        for (int descriptor : {in, out[0], out[1], err[0], err[1]}) close(descriptor);
        exec_tolvo(arguments);
    }
    close(out[1]);
    close(err[1]);
    return {child, out[0], err[0]};
}

std::string read_all(int descriptor) {
    std::string text;
    char block[65536];
    for (ssize_t got; (got = read(descriptor, block, sizeof block)) > 0;) text.append(block, got);
    close(descriptor);
    return text;
}

int exit_status(pid_t child) {
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

const std::string changed_message =
    "tolvo: standard input changed while it was read: it no longer holds the number of values stated\n";

// tolvo has counted the file and is blocked writing its first block into a pipe
// nobody reads yet; then the file changes under it.
class changed_input : public testing::TestWithParam<long> {};

TEST_P(changed_input, fails_instead_of_stating_a_wrong_count) {
    std::string path = temporary_path("changing");
    write_file(path, seeded_bytes(4 << 20, 11));
    for (const args& arguments : {args{"-c", "-u"}, args{"-v", "-s"}}) {
        int in = open(path.c_str(), O_RDONLY);
        spawned run = spawn_tolvo(arguments, in);
        close(in);
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        if (GetParam() < 0) {
            ASSERT_EQ(truncate(path.c_str(), (4 << 20) + GetParam()), 0);
        } else {
            std::FILE* grow = std::fopen(path.c_str(), "ab");
            std::string more = seeded_bytes(static_cast<std::size_t>(GetParam()), 12);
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

// Shrunk by half, and grown by one 16-bit value or by a megabyte.
INSTANTIATE_TEST_SUITE_P(fault, changed_input, testing::Values(-(2L << 20), 2L, 1L << 20));

TEST(fault, columns_message_to_a_full_disk_is_reported) {
    run_result got = run_tolvo({"-C", "0"}, "\x01", input_kind::file, output_kind::full_device);
    EXPECT_EQ(got.err, "tolvo: cannot write standard output: No space left on device\n");
    EXPECT_EQ(got.status, 1);
}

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
        pid_t child = fork();
        if (child == 0) {
            rlimit limit{1 << 20, 1 << 20};
            setrlimit(RLIMIT_FSIZE, &limit);
            alarm(20);
            dup2(in, 0);
            dup2(out, 1);
            dup2(err[1], 2);
            exec_tolvo({"-c"});
        }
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
    setenv("TMPDIR", directory.c_str(), 1);
    std::string input = seeded_bytes(300000, 14);
    run_result got = run_tolvo({"-c", "-u"}, input, input_kind::pipe);
    unsetenv("TMPDIR");
    std::vector<std::string> left = entries_of(directory);
    std::system(("chattr -a " + directory).c_str());
    for (const std::string& name : left) unlink((directory + "/" + name).c_str());
    rmdir(directory.c_str());
    EXPECT_TRUE(left.empty()) << left.front();
    if (got.status == 0) {
        EXPECT_EQ(got.out, reference_c_array(settings_from({"-c", "-u"}), input));
    } else {
        EXPECT_NE(got.err.find("tolvo: cannot remove the temporary file"), std::string::npos) << got.err;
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
            EXPECT_EQ(got.out, reference_asm_data(settings_from(arguments), seeded_bytes(size, 15)));
        }
    }
}

}  // namespace
