// Runs of the built binary with a chosen standard input and output, capturing
// what it writes and its exit status.
#pragma once

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

enum class input_kind { file, pipe, directory, endless, closed };
enum class output_kind { file, full_device, closed };

struct run_result {
    std::string out;
    std::string err;
    int status;
};

// Test files go where TMPDIR said when the tests started, whatever a test sets it
// to for tolvo later.
inline std::string temporary_path(const char* name) {
    static const std::string directory = std::getenv("TMPDIR") != nullptr ? std::getenv("TMPDIR") : "/tmp";
    return directory + "/tolvo_e2e_" + std::to_string(getpid()) + "_" + name;
}

inline std::string file_text(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

inline void write_file(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// Feeds `bytes` into a new pipe from a child process and returns the reading end.
inline int pipe_fed_with(const std::string& bytes) {
    int ends[2];
    if (pipe(ends) != 0) std::abort();
    if (fork() == 0) {
        close(ends[0]);
        for (std::size_t at = 0; at < bytes.size();) {
            ssize_t put = write(ends[1], bytes.data() + at, bytes.size() - at);
            if (put <= 0) _exit(1);
            at += static_cast<std::size_t>(put);
        }
        _exit(0);
    }
    close(ends[1]);
    return ends[0];
}

inline int input_descriptor(input_kind kind, const std::string& bytes) {
    switch (kind) {
        case input_kind::file: {
            std::string path = temporary_path("in");
            write_file(path, bytes);
            int descriptor = open(path.c_str(), O_RDONLY);
            unlink(path.c_str());
            return descriptor;
        }
        case input_kind::pipe: return pipe_fed_with(bytes);
        case input_kind::directory: return open("/", O_RDONLY | O_DIRECTORY);
        case input_kind::endless: return open("/dev/zero", O_RDONLY);
        case input_kind::closed: return -1;
    }
    return -1;
}

// Replaces this process with tolvo and `arguments`; under a cross build's
// emulator, as TOLVO_EMULATOR gives it, or under the one the test run names in
// TOLVO_TEST_EMULATOR (an emulated processor of another tier); words separated
// by tabs.
[[noreturn]] inline void exec_tolvo(const std::vector<std::string>& arguments) {
    std::vector<std::string> words;
    const char* chosen = std::getenv("TOLVO_TEST_EMULATOR");
    std::string emulator = chosen != nullptr ? chosen : TOLVO_EMULATOR;
    for (std::size_t at = 0; at < emulator.size();) {
        std::size_t end = std::min(emulator.find('\t', at), emulator.size());
        words.push_back(emulator.substr(at, end - at));
        at = end + 1;
    }
    words.push_back(TOLVO_BINARY);
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    _exit(127);
}

// What the child does between fork and exec: limits, signals, the environment.
using child_setup = std::function<void()>;

// The one fork and exec of the tests: tolvo with `arguments` on the given
// standard input, output and error (-1 leaves that stream closed), after `setup`
// has run in the child.
inline pid_t start_tolvo(const std::vector<std::string>& arguments, int in, int out, int err,
                         const child_setup& setup = {}) {
    pid_t child = fork();
    if (child == 0) {
        int wanted[3] = {in, out, err};
        // Moved above the three first, so that no dup2 below overwrites one still needed.
        for (int& descriptor : wanted) {
            if (descriptor >= 0 && descriptor <= 2) descriptor = fcntl(descriptor, F_DUPFD, 3);
        }
        for (int target = 0; target < 3; ++target) {
            if (wanted[target] >= 0) {
                dup2(wanted[target], target);
            } else {
                close(target);
            }
        }
        // Nothing else of the test's: a pipe end held here would keep its reader waiting.
        closefrom(3);
        if (setup) setup();
        exec_tolvo(arguments);
    }
    return child;
}

// Waits for the child and gives its exit status, or as a shell does, 128 and the
// number of the signal that ended it (134 for an abort).
inline int exit_status(pid_t child) {
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

inline std::string read_all(int descriptor) {
    std::string text;
    char block[65536];
    for (ssize_t got; (got = read(descriptor, block, sizeof block)) > 0;) text.append(block, got);
    close(descriptor);
    return text;
}

inline run_result run_tolvo(const std::vector<std::string>& arguments, const std::string& input,
                            input_kind in_kind = input_kind::file, output_kind out_kind = output_kind::file,
                            const child_setup& setup = {}) {
    std::string out_path = temporary_path("out"), err_path = temporary_path("err");
    int in = input_descriptor(in_kind, input);
    int out = out_kind == output_kind::closed
                  ? -1
                  : open(out_kind == output_kind::full_device ? "/dev/full" : out_path.c_str(),
                         O_WRONLY | O_CREAT | O_TRUNC, 0600);
    int err = open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t child = start_tolvo(arguments, in, out, err, setup);
    for (int descriptor : {in, out, err}) {
        if (descriptor >= 0) close(descriptor);
    }
    int status = exit_status(child);
    // The child that fed a pipe.
    while (waitpid(-1, nullptr, WNOHANG) > 0) {
    }
    run_result result{file_text(out_path), file_text(err_path), status};
    unlink(out_path.c_str());
    unlink(err_path.c_str());
    return result;
}
