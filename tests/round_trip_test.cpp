// What tolvo writes, turned back into bytes by a real C compiler and real
// assemblers, must be the input's whole values. Inputs and option sets are drawn
// from a fixed seed, so every run makes the same trials.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <random>

#include "run_binary.h"
#include "test_support.h"

namespace {

// The shell's own lookup answers through its exit status; its output is discarded.
bool have_tool(const std::string& name) {
    return std::system(("command -v " + name + " >/dev/null 2>&1").c_str()) == 0;
}

int shell(const std::string& command) { return std::system(command.c_str()); }

// The input's whole values as a little-endian machine stores them: each group of
// `group_size` bytes, reversed when it was read big endian.
std::string stored_values(const std::string& input, int group_size, bool big_endian) {
    std::string bytes;
    for (std::size_t at = 0; at + group_size <= input.size(); at += group_size) {
        std::string group = input.substr(at, group_size);
        // The bytes 12 34 read big endian are the value 0x1234, which is stored as 34 12. A group
        // of one byte is unchanged.
        if (big_endian) group.assign(group.rbegin(), group.rend());
        bytes += group;
    }
    return bytes;
}

// The low byte comes first: 300 is 0x012c and gives 2c 01. Bits above the sixteenth are dropped.
std::string little_endian_16(std::size_t value) {
    return std::string{static_cast<char>(value & 0xff), static_cast<char>(value >> 8 & 0xff)};
}

struct trial {
    std::vector<std::string> arguments;
    std::string input;
};

// The size is enough to tell a trial by, as the bytes follow from the size and a fixed seed.
std::string describe(const trial& t) {
    return joined(t.arguments) + " on " + std::to_string(t.input.size()) + " bytes";
}

// Sizes around each group size, then random ones of a few hundred bytes.
std::size_t trial_size(int index, int group_size, std::mt19937& random) {
    // For a group size of 4 these are 0, 1, 3, 4 and 5, so a missing, a partial, an exact and an
    // overfull group are all met. These five draw nothing from the generator.
    const int edges[] = {0, 1, group_size - 1, group_size, group_size + 1};
    if (index < 5) return static_cast<std::size_t>(std::max(0, edges[index]));
    return std::uniform_int_distribution<std::size_t>(1, 700)(random);
}

// Each call takes one number from the shared generator, so adding, removing or reordering calls
// changes all the trials that follow.
bool coin(std::mt19937& random) { return random() % 2 == 0; }

std::string columns(std::mt19937& random) { return std::to_string(std::uniform_int_distribution<int>(1, 40)(random)); }

constexpr int trials_per_form = 60;

// Each converted array is compiled into a small program that writes the array's memory to a file
// and prints the stated length. The file proves the values, the printed number the length macro.
TEST(round_trip, c_arrays_compile_to_the_input_values) {
    if (!have_tool("cc")) GTEST_SKIP() << "no C compiler (cc) installed";
    std::mt19937 random(20261221);
    const std::string dir = temporary_path("c");
    shell("mkdir -p " + dir);
    for (int size_code = 0; size_code < 3; ++size_code) {
        const int group_size = 1 << size_code;
        for (int index = 0; index < trials_per_form; ++index) {
            std::size_t size = trial_size(index, group_size, random);
            if (size < static_cast<std::size_t>(group_size)) continue;  // C has no empty arrays
            bool big_endian = coin(random), decimal = coin(random);
            trial t{{"-c", "-v", "-C", columns(random), "-n", "data"}, seeded_bytes(size, 1000 * size_code + index)};
            if (size_code == 1) t.arguments.push_back("-s");
            if (size_code == 2) t.arguments.push_back("-T");
            if (big_endian) t.arguments.push_back("-b");
            if (decimal) t.arguments.push_back("-d");
            // With -u the compiler is given the count, and without it infers one. A count too
            // large would pad the array with zeros, and one too small would leave excess
            // initializers, so either shows up below.
            if (coin(random)) t.arguments.push_back("-u");
            run_result converted = run_tolvo(t.arguments, t.input);
            ASSERT_EQ(converted.status, 0) << describe(t);
            // The typedefs come ahead of the converted text because it uses an element type
            // without declaring it.
            write_file(dir + "/data.c",
                       "#include <stdio.h>\n"
                       "typedef unsigned char U8;\ntypedef unsigned short U16;\ntypedef unsigned int U32;\n" +
                           converted.out +
                           "int main(int argc, char **argv) {\n"
                           "    FILE *out = fopen(argv[1], \"wb\");\n"
                           "    fwrite(data, 1, sizeof data, out);\n"
                           "    fclose(out);\n"
                           "    printf(\"%lu\", (unsigned long)data_LEN);\n"
                           "    return 0;\n}\n");
            // With -pedantic-errors, text that needs a compiler extension fails here rather than
            // being accepted.
            ASSERT_EQ(shell("cc -std=c99 -pedantic-errors -o " + dir + "/data " + dir + "/data.c"), 0) << describe(t);
            std::FILE* length = popen((dir + "/data " + dir + "/data.bin").c_str(), "r");
            unsigned long values = 0;
            ASSERT_EQ(std::fscanf(length, "%lu", &values), 1) << describe(t);
            // pclose waits for the program to end, so data.bin is complete before it is read.
            pclose(length);
            EXPECT_EQ(file_text(dir + "/data.bin"), stored_values(t.input, group_size, big_endian)) << describe(t);
            EXPECT_EQ(values, size / group_size) << describe(t);
        }
    }
    shell("rm -rf " + dir);
}

// The notations every assembler dialect is tried with.
std::vector<std::string> notation(std::mt19937& random, bool gnu) {
    // For GNU as the remainder stays below 3, so it gets decimal and the 0x prefix; the $ prefix
    // and the h suffix, cases 3 to 6, are left to the other dialect.
    switch (random() % (gnu ? 3 : 7)) {
        case 0: return {"-d"};
        case 1: return {"-y"};
        case 2: return {"-y", "-D"};
        case 3: return {};
        case 4: return {"-D"};
        case 5: return {"-x"};
        default: return {"-x", "-D"};
    }
}

// Converts each trial with the given dialect options, assembles it with
// `assemble` (which turns dir/data.asm into dir/data.bin) and compares the bytes.
void check_assembled(const std::vector<std::string>& dialect, bool gnu, const std::string& assemble,
                     const std::string& dir, unsigned seed) {
    std::mt19937 random(seed);
    for (int size_code = 0; size_code < 3; ++size_code) {
        const int group_size = size_code == 0 ? 1 : 2;  // 32-bit values are written as 16-bit ones
        for (int index = 0; index < trials_per_form; ++index) {
            std::size_t size = trial_size(index, group_size, random);
            bool big_endian = coin(random), datum = coin(random);
            // The index stays below 60, so steps of 100 keep the seeds of the three sizes apart.
            trial t{dialect, seeded_bytes(size, 3000 + 100 * size_code + index)};
            for (const std::string& option : notation(random, gnu)) t.arguments.push_back(option);
            t.arguments.insert(t.arguments.end(), {"-C", columns(random)});
            if (size_code == 1) t.arguments.push_back("-s");
            if (size_code == 2) t.arguments.push_back("-T");
            if (big_endian) t.arguments.push_back("-b");
            if (datum) t.arguments.push_back("-w");
            // A label and an end directive add no bytes, so the expected bytes do not depend on
            // these two draws.
            if (coin(random)) t.arguments.insert(t.arguments.end(), {"-n", "data"});
            if (coin(random)) t.arguments.push_back("-e");
            // The length line puts the name before equ, whereas GNU as wants it after .equ. For
            // that dialect the coin is not even drawn.
            if (!gnu && coin(random)) t.arguments.push_back("-v");
            run_result converted = run_tolvo(t.arguments, t.input);
            ASSERT_EQ(converted.status, 0) << describe(t);
            write_file(dir + "/data.asm", converted.out);
            // Otherwise the previous trial's bytes could pass for this one's if the assembler
            // wrote nothing.
            shell("rm -f " + dir + "/data.bin");
            ASSERT_EQ(shell(assemble), 0) << describe(t) << "\n" << converted.out;
            // The count precedes the data and is in values, not bytes: 5 bytes in groups of 2 give
            // 02 00, then the four bytes of the two whole values.
            std::string expected = datum ? little_endian_16(size / group_size) : "";
            expected += stored_values(t.input, group_size, big_endian);
            EXPECT_EQ(file_text(dir + "/data.bin"), expected) << describe(t);
        }
    }
}

TEST(round_trip, plain_dialect_assembles_with_pasmo_to_the_input_values) {
    if (!have_tool("pasmo")) GTEST_SKIP() << "pasmo (a Z80 assembler) is not installed";
    const std::string dir = temporary_path("pasmo");
    shell("mkdir -p " + dir);
    check_assembled({}, false, "pasmo " + dir + "/data.asm " + dir + "/data.bin >/dev/null 2>&1", dir, 71);
    shell("rm -rf " + dir);
}

TEST(round_trip, gnu_dialect_assembles_with_gnu_as_to_the_input_values) {
    if (!have_tool("as") || !have_tool("objcopy")) GTEST_SKIP() << "GNU as and objcopy (binutils) are not installed";
    const std::string dir = temporary_path("gas");
    shell("mkdir -p " + dir);
    // The text names no section, so GNU as puts the data in .text, and objcopy extracts just that
    // section as raw bytes. The && lets a failure of either tool reach the status check.
    check_assembled({"-a"}, true,
                    "as -o " + dir + "/data.o " + dir + "/data.asm && objcopy -O binary -j .text " + dir + "/data.o " +
                        dir + "/data.bin",
                    dir, 72);
    shell("rm -rf " + dir);
}

}  // namespace
