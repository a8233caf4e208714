// Every entry of the assembler table (assembler_recipes.h), run against the real
// assembler: each recipe must give exactly the input's bytes, also in its widest
// lines and at its largest input, each refused command line must fail with the
// assembler's message, and each trap must still give its wrong bytes. doc/assemblers.md is written from the same table,
// and checked here. An assembler that is not installed is skipped, unless TOLVO_ASSEMBLERS_REQUIRED is set (CI), where
// that, or a version other than the table's, fails.
#include "assembler_recipes.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <sstream>

#include "run_binary.h"

// A recipe is shown in test names and messages by its key.
void PrintTo(const assembler_recipe& recipe, std::ostream* out) { *out << recipe.key; }

namespace {

// Only the variable's presence counts: set to an empty value or to `0` it still makes a missing or
// different assembler a failure.
bool required() { return std::getenv("TOLVO_ASSEMBLERS_REQUIRED") != nullptr; }

// The shell does the lookup and its exit status is the answer. The name goes into the command line
// unquoted, so it must be a plain command name.
bool have_tool(const std::string& name) {
    return std::system(("command -v " + name + " >/dev/null 2>&1").c_str()) == 0;
}

// The command's output, byte for byte. A pipe that cannot be opened, a command that fails and one
// that prints nothing all give "", because the status from pclose is dropped; callers must read ""
// as "not known".
std::string command_output(const std::string& command) {
    std::string text;
    std::FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return text;
    char block[256];
    // fread may fill only part of the block, so just the bytes it reports are appended; passing
    // the length also keeps zero bytes in the text.
    for (std::size_t got; (got = std::fread(block, 1, sizeof block, pipe)) > 0;) text.append(block, got);
    pclose(pipe);
    return text;
}

std::string installed_version(const std::string& package) {
    // The single quotes keep `${Version}` from the shell, so that dpkg-query expands it. For an
    // unknown package the complaint is thrown away and "" comes back, which the test prints as not
    // from a Debian package.
    return command_output("dpkg-query -W -f '${Version}' " + package + " 2>/dev/null");
}

// Splits at any run of white space, so "" gives no words at all. Quotes mean nothing here: an
// option's value cannot hold a space.
std::vector<std::string> words_of(const std::string& options) {
    std::vector<std::string> words;
    std::istringstream text(options);
    for (std::string word; text >> word;) words.push_back(word);
    return words;
}

// Compares whole words: `-s` is found in "-s -w" but not in "-sw", so the table must write its
// flags apart for the expected bytes to take them into account.
bool has(const std::string& options, const std::string& option) {
    for (const std::string& word : words_of(options)) {
        if (word == option) return true;
    }
    return false;
}

// The number after the first `-C` that stands as a word of its own, or 8, the default width.
// wrong_result cuts a trap's data into lines by it, so it must agree with the width tolvo really
// uses.
int columns_of(const std::string& options) {
    std::vector<std::string> words = words_of(options);
    // Written as `at + 1 < size` because `size - 1` would wrap round to a huge number for empty
    // options.
    for (std::size_t at = 0; at + 1 < words.size(); ++at) {
        if (words[at] == "-C") return std::stoi(words[at + 1]);
    }
    return 8;
}

bool sixteen_bit(const std::string& options) { return has(options, "-s") || has(options, "-T"); }

// The 16-bit values where notations and digit counts change.
const unsigned boundary_words[] = {0,      1,      9,      10,    15,     16,     0x9f,   0xa0,   0xff,   0x100,
                                   0x123,  0x9ff,  0xa00,  0xabc, 0xfff,  0x1000, 0x7fff, 0x8000, 0x9fff, 0xa000,
                                   0xfffe, 0xffff, 0xb0,   0xc,   0x5a5a, 0xa5a5, 0x1234, 0x4321, 0xff00, 0x0f0f,
                                   0xf0f0, 0x8001, 0x7ffe, 0x999, 0x99,   0x9999, 0x100a};

// The same bytes on every run: a 32-bit linear congruential generator's high bits.
std::string scrambled_bytes(std::size_t length) {
    std::string bytes(length, '\0');
    std::uint32_t state = 1;
    for (char& byte : bytes) {
        // Unsigned arithmetic wraps at 32 bits, which is the generator's modulus. From state 1 the
        // first step gives 1103527590, whose bits 16 to 23 are c6, the first byte. The lowest bits
        // are not used because they repeat after very few steps.
        state = state * 1103515245u + 12345u;
        byte = static_cast<char>(state >> 16 & 0xff);
    }
    return bytes;
}

// Builds the input a sample kind stands for. Only the scrambled and repeated kinds look at
// `length`; the others have a fixed size: 255 bytes without zero, 259 for bytes, 258 for
// even_bytes and 331 for words.
std::string sample_bytes(const input_data& data) {
    std::string bytes;
    if (data.kind == sample::scrambled) return scrambled_bytes(data.length);
    if (data.kind == sample::repeated) {
        // One period of the pattern, the first run and then the second. At least one count must be
        // above zero when a length is asked for, since the loop below grows the text by this much
        // each time round.
        const std::string runs =
            std::string(data.first.count, data.first.value) + std::string(data.second.count, data.second.value);
        while (bytes.size() < data.length) bytes += runs;
        // The loop stops at the first whole period that reaches the length, so the last one is cut
        // here: runs of 3 and 2 with a length of 7 end after two bytes of the second period.
        return bytes.substr(0, data.length);
    }
    if (data.kind == sample::no_zero) {
        for (int value = 1; value < 256; ++value) bytes += static_cast<char>(value);
        return bytes;
    }
    // The base of the remaining kinds: each byte value once, in order. The counter is an int
    // because an unsigned char could never reach 256.
    for (int value = 0; value < 256; ++value) bytes += static_cast<char>(value);
    switch (data.kind) {
        // The length 3 is given because the literal's last byte is zero, and a plain C string
        // would end before it. The result is 259 bytes, an odd length, ending in a zero that a
        // careless build could lose.
        case sample::bytes: return bytes + std::string("\x5a\xa5\x00", 3);
        case sample::even_bytes: return bytes + "\x5a\xa5";
        case sample::words:
            // Each word goes in low byte first, so 0x123 becomes 23 01 and is read back as 0x123
            // without `-b`; with `-b` tolvo reads it as 0x2301.
            for (unsigned word : boundary_words)
                bytes += {static_cast<char>(word & 0xff), static_cast<char>(word >> 8)};
            // One byte too many for whole words: 256 + 74 + 1 = 331 bytes make 165 values, and
            // expected_bytes leaves the last byte out.
            return bytes + "\x77";
        default: return bytes;
    }
}

// The recipe's own sample, or the one a refusal or trap names.
input_data sample_for(const assembler_recipe& recipe, const std::string& options, const input_data& named = {}) {
    // sample::bytes doubles as "nothing named", so an entry that gives this kind still gets the
    // words sample when its options are 16-bit.
    if (named.kind != sample::bytes) return named;
    if (sixteen_bit(options)) return {sample::words};
    return {recipe.even_lengths_only ? sample::even_bytes : sample::bytes};
}

// Only the low 16 bits are kept: 0x1234 is stored as 12 34 or 34 12, and a count of 65537 would
// come out as 1.
std::string stored_word(unsigned value, bool big_endian) {
    char low = static_cast<char>(value & 0xff), high = static_cast<char>(value >> 8 & 0xff);
    return big_endian ? std::string{high, low} : std::string{low, high};
}

// What the assembler must store for the input: the -w datum in its word order,
// then the input's whole values, each 16-bit one read in tolvo's order and stored
// in the assembler's.
std::string expected_bytes(const assembler_recipe& recipe, const std::string& options, const std::string& input) {
    // Two separate orders meet here: `-b` decides how tolvo pairs the input's bytes, the recipe
    // how the assembler stores a word. When they agree the input comes back unchanged; when they
    // differ each pair is swapped: 01 02 read as 0x0201 and stored big endian gives 02 01.
    const bool words = sixteen_bit(options), read_big = has(options, "-b");
    // The division drops an odd last byte, as the loop below does, so the datum counts the values
    // that are really written.
    const std::size_t values = words ? input.size() / 2 : input.size();
    // The datum is a 16-bit word even when the data is 8-bit, and counts values, not bytes: 259
    // bytes give 0x0103, stored as 03 01 in little endian.
    std::string bytes = has(options, "-w") ? stored_word(static_cast<unsigned>(values), recipe.words_big_endian) : "";
    if (!words) return bytes + input;
    for (std::size_t at = 0; at + 2 <= input.size(); at += 2) {
        unsigned first = static_cast<unsigned char>(input[at]), second = static_cast<unsigned char>(input[at + 1]);
        bytes += stored_word(read_big ? first << 8 | second : second << 8 | first, recipe.words_big_endian);
    }
    return bytes;
}

// Reads a number's decimal digits as if they were hexadecimal: 99 gives 0x99, which is 153, and
// 255 gives 0x255, which is 597.
unsigned hex_read(unsigned value) { return static_cast<unsigned>(std::stoul(std::to_string(value), nullptr, 16)); }

// The outer remainder makes the padding 0, not a whole block, when the size already fits: 259
// bytes to a multiple of 4 get one zero, 260 get none.
std::string padded(const std::string& bytes, std::size_t multiple) {
    return bytes + std::string((multiple - bytes.size() % multiple) % multiple, '\0');
}

// Works out a trap's wrong bytes by doing to the data what the assembler does to it, some cases
// from the right bytes and some from the input itself. The test compares a build with this, and
// what_trap_gives takes its sizes from here.
std::string wrong_result(const assembler_recipe& recipe, const trap& t, const std::string& input) {
    const std::string right = expected_bytes(recipe, t.options, input);
    // The bytes one source line gives: its values, times two for 16-bit data.
    const std::size_t line = static_cast<std::size_t>(columns_of(t.options)) * (sixteen_bit(t.options) ? 2 : 1);
    std::string bytes;
    switch (t.result) {
        case wrong_bytes::zeros: return std::string(right.size(), '\0');
        case wrong_bytes::fill_per_value:
            // Value n gives n zero words, 2n bytes. Over the 259-byte sample the values add up to
            // 32895, which makes 65,790 bytes.
            for (char value : input) bytes += std::string(2 * static_cast<unsigned char>(value), '\0');
            return bytes;
        case wrong_bytes::zero_after_odd_line: {
            const std::size_t columns = static_cast<std::size_t>(columns_of(t.options));
            for (std::size_t at = 0; at < input.size(); at += columns) {
                std::string line = input.substr(at, columns);
                // Adding the char '\0' appends a real zero byte; a string literal "\0" would
                // append nothing. At 8 columns the 259-byte sample has 32 even lines and a last
                // one of 3 values, so a single zero is added, at the end.
                bytes += line.size() % 2 == 1 ? line + '\0' : line;
            }
            return bytes;
        }
        case wrong_bytes::hex_read_decimal:
            // 258 values are written as `258` and read as 0x258, stored as 58 02. The order is
            // fixed as little endian here, whatever the recipe says.
            if (has(t.options, "-w")) bytes = stored_word(hex_read(static_cast<unsigned>(input.size())), false);
            // Digits 0 to 9 stay as they are and 10 becomes 0x10; 255 becomes 0x255, of which the
            // low byte 55 is stored.
            for (char value : input) bytes += static_cast<char>(hex_read(static_cast<unsigned char>(value)) & 0xff);
            return bytes;
        case wrong_bytes::none: return "";
        case wrong_bytes::padded_to_2: return padded(right, 2);
        case wrong_bytes::padded_to_4: return padded(right, 4);
        case wrong_bytes::padded_to_16: return padded(right, 16);
        case wrong_bytes::wrapped_at_64k:
            bytes = right.substr(0, 65536);
            // The bytes past 65536 replace as many at the start and the size stays 65536: for
            // 65537 bytes, offset 0 takes the last byte. The data must reach 64 KiB, because
            // substr throws when asked to start beyond the end.
            return bytes.replace(0, right.size() - bytes.size(), right.substr(65536));
        case wrong_bytes::half_of_each_line:
            // A short last line keeps up to half of a full line, not half of its own length: with
            // lines of 8 bytes, a last line of 3 is kept whole. Lines are counted from the first
            // byte, so this suits options without a datum.
            for (std::size_t at = 0; at < right.size(); at += line) bytes += right.substr(at, line).substr(0, line / 2);
            return bytes;
        case wrong_bytes::datum_only: return right.substr(0, 2);
        case wrong_bytes::led_by_32_ff: return std::string(32, '\xff') + right;
        case wrong_bytes::zero_every_64th_from_49th:
            bytes = right;
            // Offsets count from 0, so the 49th byte is at 48 and the next ones are at 112 and
            // 176.
            for (std::size_t at = 48; at < bytes.size(); at += 64) bytes[at] = '\0';
            return bytes;
    }
    return bytes;
}

// Whether the build said anything about an error or a warning, other than the
// recipe's harmless one and a count of none (crasm's `ERRORS:       0`).
bool speaks_of_trouble(const assembler_recipe& recipe, const std::string& log) {
    // Must match a whole line in lower case. Since only blanks may stand before the 0, "errors:
    // 10" does not match and still counts as trouble. It is static so that the expression is
    // compiled once.
    static const std::regex none_counted("(errors|warnings): *0 *");
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);) {
        // Tested before the line is put in lower case, so the recipe's text must have the
        // assembler's own capitals. The whole line is passed over, with anything else it says.
        if (!recipe.harmless.empty() && line.find(recipe.harmless) != std::string::npos) continue;
        // The cast to unsigned char is needed because tolower is undefined for negative values,
        // which bytes above 7f can be in a plain char.
        for (char& c : line) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (std::regex_match(line, none_counted)) continue;
        if (line.find("error") != std::string::npos || line.find("warning") != std::string::npos) return true;
    }
    return false;
}

// "" when the bytes are the ones expected; otherwise their length and the first
// offset where they differ (a 65,790-byte dump would say less).
std::string difference(const std::string& got, const std::string& expected) {
    if (got == expected) return "";
    // When one text is the start of the other, the loop stops at the shorter length: 259 right
    // bytes and one more give offset 259.
    std::size_t at = 0;
    while (at < got.size() && at < expected.size() && got[at] == expected[at]) ++at;
    return std::to_string(got.size()) + " bytes where " + std::to_string(expected.size()) +
           " were expected; the first difference at offset " + std::to_string(at);
}

// What one build left behind, read before its folder is deleted, so that the checks need nothing
// on disk.
struct build_result {
    // The exit status of the last command the build ran, or -1 when the log has no status line. A
    // refusal is seen only if the build passes an earlier command's failure on to that last
    // status.
    int status;
    std::string log;    // what the commands printed, stdout and stderr
    std::string bytes;  // data.bin, "" when there is none
};

// tolvo with `options` on `input`, inside the wrapper lines, then the build in a
// folder of its own.
build_result assemble(const assembler_recipe& recipe, const std::string& options, const std::string& input,
                      bool with_wrapper, const std::string& build) {
    const std::string dir = temporary_path(recipe.key.c_str());
    // Deleting the folder first matters: a data.bin left by an earlier run would otherwise be
    // taken for the result of a build that wrote none.
    std::system(("rm -rf " + dir + " && mkdir -p " + dir).c_str());
    run_result converted = run_tolvo(words_of(options), input);
    // An EXPECT, so a failing tolvo is reported and the build still goes on with whatever it
    // printed.
    EXPECT_EQ(converted.status, 0) << "tolvo " << options << ": " << converted.err;
    write_file(dir + "/data.asm",
               (with_wrapper ? recipe.before : "") + converted.out + (with_wrapper ? recipe.after : ""));
    if (!recipe.config_name.empty()) write_file(dir + "/" + recipe.config_name, recipe.config);
    // A script file spares the build's text another layer of shell quoting. The newline before the
    // closing brace is needed, as bash takes `}` for the end of the group only where a command can
    // start. The braces open no subshell, so a build that calls `exit` ends the script before the
    // status is written and leaves -1.
    write_file(dir + "/build.sh",
               "cd " + dir + "\n{ " + build + "\n} >build.log 2>&1\necho \"exit status $?\" >>build.log\n");
    std::system(("bash " + dir + "/build.sh").c_str());
    build_result result{-1, file_text(dir + "/build.log"), file_text(dir + "/data.bin")};
    // The search is from the end because the build may print the same words itself; the script's
    // line is the last one. The 12 below is the length of "exit status ", and stoi stops at the
    // newline after the number.
    std::size_t last = result.log.rfind("exit status ");
    if (last != std::string::npos) result.status = std::stoi(result.log.substr(last + 12));
    std::system(("rm -rf " + dir).c_str());
    return result;
}

// Holds no state of its own: it carries one recipe to the test, and the instantiation below makes
// one test of each table entry.
class assembler : public testing::TestWithParam<assembler_recipe> {};

// A word_columns of 0 means that 16-bit lines may be as wide as 8-bit ones, so `columns` holds for
// both.
int columns_for(const assembler_recipe& recipe, const std::string& options) {
    return sixteen_bit(options) && recipe.word_columns != 0 ? recipe.word_columns : recipe.columns;
}

// The largest input is tried with the first form that has no -w datum (whose
// count would not fit); a stated size one value a line, the most lines, where an
// assembler's memory runs out first. An assembler that holds 1 MiB even so is
// tried one byte past 64 KiB, at its default columns, which cost less.
std::string size_form(const assembler_recipe& recipe) {
    // Stays empty, which is plain `tolvo`, when the first form without a datum is "" or when there
    // is none.
    std::string form;
    for (const std::string& options : recipe.forms) {
        if (!has(options, "-w")) {
            form = options;
            break;
        }
    }
    // The test for an empty form avoids a leading blank, which would show in the document: "-s"
    // becomes "-s -C 1" and "" becomes "-C 1".
    if (recipe.largest_input != 0) form += form.empty() ? "-C 1" : " -C 1";
    return form;
}

std::size_t size_tried(const assembler_recipe& recipe) {
    return recipe.largest_input != 0 ? recipe.largest_input : 65537;
}

// One full round for input that must come out right: build with the wrapper and the recipe's own
// commands, then check the status and the bytes. Both are EXPECTs, so a failure does not stop the
// recipe's other forms.
void expect_input_bytes(const assembler_recipe& recipe, const std::string& options, const std::string& input,
                        const std::string& what) {
    build_result built = assemble(recipe, options, input, true, recipe.build);
    EXPECT_EQ(built.status, 0) << what << ": tolvo " << options << "\n" << built.log.substr(0, 2000);
    EXPECT_EQ(difference(built.bytes, expected_bytes(recipe, options, input)), "") << what << ": tolvo " << options;
}

// Tools and version come first, then the forms, the widest lines, the largest input, warnings,
// refusals and traps. Only a missing tool ends the test early; every later check reports and goes
// on, so one run shows all that changed in an assembler.
TEST_P(assembler, recipes_give_the_input_bytes_and_the_traps_their_wrong_ones) {
    const assembler_recipe& recipe = GetParam();
    for (const std::string& tool : recipe.tools) {
        if (have_tool(tool)) continue;
        // FAIL and GTEST_SKIP both return from the test, so nothing is built unless every tool of
        // the recipe is found.
        if (required()) FAIL() << tool << " (Debian package " << recipe.package << ") is not installed";
        GTEST_SKIP() << tool << " (Debian package " << recipe.package << ") is not installed";
    }
    const std::string version = installed_version(recipe.package);
    std::printf("[ version  ] %s: %s %s\n", recipe.name.c_str(), recipe.package.c_str(),
                version.empty() ? "(not from a Debian package)" : version.c_str());
    RecordProperty("version", version);
    // An assembler not installed as a package has version "", which differs too. Without the
    // variable that is only printed, and the recipes run all the same.
    if (version != recipe.version) {
        std::printf("[ version  ] doc/assemblers.md states %s\n", recipe.version.c_str());
        if (required()) ADD_FAILURE() << recipe.package << " is " << version << ", the table says " << recipe.version;
    }
    for (const std::string& options : recipe.forms) {
        expect_input_bytes(recipe, options, sample_bytes(sample_for(recipe, options)), "the sample");
        // Three full lines of the longest values: ff in every notation.
        const int columns = columns_for(recipe, options);
        // Counted in values, so 16-bit forms need twice the bytes: 16 columns are 48 values, which
        // is 48 or 96 bytes of ff.
        const std::size_t values = 3 * static_cast<std::size_t>(columns);
        expect_input_bytes(recipe, options + " -C " + std::to_string(columns),
                           std::string(sixteen_bit(options) ? 2 * values : values, '\xff'), "the widest lines");
    }
    // A recipe without forms has no command line known to give the right bytes, so only its
    // warnings, refusals and traps are run.
    if (!recipe.forms.empty()) {
        expect_input_bytes(recipe, size_form(recipe), scrambled_bytes(size_tried(recipe)), "the largest input");
    }
    // A warned command line must do everything a form does and also print its warning, so a
    // warning that goes away fails here and shows that the table is out of date.
    for (const refusal& warned : recipe.warned) {
        const std::string input = sample_bytes(sample_for(recipe, warned.options, warned.input));
        build_result built = assemble(recipe, warned.options, input, true, recipe.build);
        EXPECT_EQ(built.status, 0) << "tolvo " << warned.options << "\n" << built.log;
        EXPECT_EQ(difference(built.bytes, expected_bytes(recipe, warned.options, input)), "")
            << "tolvo " << warned.options;
        EXPECT_NE(built.log.find(warned.message), std::string::npos)
            << "tolvo " << warned.options << ": the warning is no longer " << warned.message << "\n"
            << built.log;
    }
    for (const refusal& refused : recipe.refused) {
        const std::string input = sample_bytes(sample_for(recipe, refused.options, refused.input));
        build_result built = assemble(recipe, refused.options, input, true, recipe.build);
        // A status of -1, when none was written, also counts as not 0, so the message check below
        // is what shows that the assembler refused for the stated reason.
        EXPECT_NE(built.status, 0) << "tolvo " << refused.options << " is taken now\n" << built.log.substr(0, 2000);
        EXPECT_NE(built.log.find(refused.message), std::string::npos)
            << "tolvo " << refused.options << ": the message is no longer " << refused.message << "\n"
            << built.log.substr(0, 2000);
    }
    for (const trap& t : recipe.traps) {
        const std::string input = sample_bytes(sample_for(recipe, t.options, t.input));
        build_result built =
            assemble(recipe, t.options, input, !t.without_wrapper, t.build.empty() ? recipe.build : t.build);
        EXPECT_EQ(built.status, 0) << t.name << ": tolvo " << t.options << " is refused now\n" << built.log;
        // Fails as well when the assembler starts to give the right bytes: the trap is then gone
        // and its entry has to change.
        EXPECT_EQ(difference(built.bytes, wrong_result(recipe, t, input)), "")
            << t.name << ": tolvo " << t.options << " changed";
        // An empty message states that the build is silent, which is checked over the whole log;
        // otherwise the stated piece must be in it.
        if (t.message.empty()) {
            EXPECT_FALSE(speaks_of_trouble(recipe, built.log)) << t.name << ": no longer silent\n" << built.log;
        } else {
            EXPECT_NE(built.log.find(t.message), std::string::npos) << t.name << "\n" << built.log;
        }
    }
}

// The key becomes the last part of the test's name, so keys must be unique and hold only letters,
// digits and underscores, as googletest requires.
INSTANTIATE_TEST_SUITE_P(recipes, assembler, testing::ValuesIn(assembler_recipes()),
                         [](const testing::TestParamInfo<assembler_recipe>& info) { return info.param.key; });

// The document: everything it says about an assembler comes from its entry.

// A code span; one that holds a backquote is fenced by two.
std::string code(const std::string& text) {
    // The blanks inside the double fence keep a backquote at either end of the text from joining
    // it; Markdown drops them again.
    return text.find('`') == std::string::npos ? "`" + text + "`" : "`` " + text + " ``";
}

std::string tolvo_line(const std::string& options) { return code(options.empty() ? "tolvo" : "tolvo " + options); }

std::string fenced(const std::string& language, const std::string& text) {
    // Adds a newline only where the text has none, so the closing fence starts a line and no empty
    // line appears. The empty test comes first because back() must not be called on an empty
    // string.
    return "```" + language + "\n" + text + (text.empty() || text.back() == '\n' ? "" : "\n") + "```\n";
}

std::string word_order(const assembler_recipe& recipe) {
    if (recipe.word.empty()) return "none that tolvo writes: 8-bit data only";
    return code(recipe.word) + ", " + (recipe.words_big_endian ? "big endian" : "little endian");
}

std::string with_commas(std::size_t number) {
    const std::string digits = std::to_string(number);
    std::string text;
    for (std::size_t at = 0; at < digits.size(); ++at) {
        // A comma goes where the digits left are a multiple of three, except in front: 65537 gets
        // one with three digits left and becomes 65,537, while 258 stays bare.
        if (at != 0 && (digits.size() - at) % 3 == 0) text += ',';
        text += digits[at];
    }
    return text;
}

std::string hex_byte(char value) {
    static const char digits[] = "0123456789abcdef";
    // Through unsigned char, because a negative char would give an index outside the digits.
    const auto byte = static_cast<unsigned char>(value);
    return {digits[byte >> 4], digits[byte & 15]};
}

// " on ..." for an input other than the recipe's sample.
std::string input_words(const input_data& data) {
    // The kinds that sample_for picks by itself for most recipes add no words; the rest are named,
    // so that a reader can repeat the case.
    switch (data.kind) {
        case sample::bytes:
        case sample::words: return "";
        case sample::even_bytes: return " on the 258 bytes of an even length";
        case sample::scrambled: return " on " + with_commas(data.length) + " bytes of pseudo-random data";
        case sample::no_zero: return " on the byte values 1 to 255";
        case sample::repeated: break;
    }
    std::string runs = std::to_string(data.first.count) + " of " + code(hex_byte(data.first.value));
    if (data.second.count == 0) {
        // A single byte value reads as "on 300 bytes of `ff`"; longer or paired runs are spelled
        // out with their counts below.
        if (data.first.count == 1)
            return " on " + with_commas(data.length) + " bytes of " + code(hex_byte(data.first.value));
    } else {
        runs += " and " + std::to_string(data.second.count) + " of " + code(hex_byte(data.second.value));
    }
    return " on " + with_commas(data.length) + " bytes, " + runs + " over and over";
}

std::string what_trap_gives(const assembler_recipe& recipe, const trap& t) {
    const std::string input = sample_bytes(sample_for(recipe, t.options, t.input));
    // Taken from the same functions the test checks against, so the sizes follow the samples: the
    // blocks of zero words read "65,790 bytes for 259".
    const std::string sizes = with_commas(wrong_result(recipe, t, input).size()) + " bytes for " +
                              with_commas(expected_bytes(recipe, t.options, input).size());
    switch (t.result) {
        case wrong_bytes::zeros:
            return "each value becomes a relocation against an undefined symbol (`$00`, `$0a`, ...) over zero "
                   "bytes, and only the link fails";
        case wrong_bytes::fill_per_value: return "each `.dcb n` is a block of n zero words: " + sizes;
        case wrong_bytes::zero_after_odd_line: return "a zero byte follows every line of an odd number of values";
        case wrong_bytes::hex_read_decimal:
            // Fixed text, unlike the sizes: `58 02` holds for an input of 258 values, so another
            // input for such a trap needs other words here.
            return "every decimal number is read as hexadecimal: 10-99 become 0x10-0x99, larger values keep their "
                   "low byte, and the `-w` datum `dw 258` becomes `58 02`";
        case wrong_bytes::none: return "no bytes at all come out";
        case wrong_bytes::padded_to_2: return "a zero byte pads the data to an even length: " + sizes;
        case wrong_bytes::padded_to_4: return "zero bytes pad the data to a multiple of 4: " + sizes;
        case wrong_bytes::padded_to_16: return "zero bytes pad the data to a multiple of 16: " + sizes;
        case wrong_bytes::wrapped_at_64k:
            // True for data one byte past 64 KiB, where just the last byte wraps round to the
            // start.
            return "the bytes past 64 KiB are written over the first ones: " + sizes +
                   ", and the file starts with the input's last byte";
        case wrong_bytes::half_of_each_line: return "only the first half of each line's values come out: " + sizes;
        case wrong_bytes::datum_only: return "only the `-w` datum comes out, none of the values";
        case wrong_bytes::led_by_32_ff: return "32 bytes of `ff` come before the data: " + sizes;
        case wrong_bytes::zero_every_64th_from_49th:
            return "the bytes at offsets 48, 112, 176, ... (every 64th from the 49th) are 0";
    }
    return "";
}

std::string widest_line(const assembler_recipe& r) {
    std::string text = code("-C " + std::to_string(r.columns));
    if (r.word_columns != 0) text += ", 16-bit " + code("-C " + std::to_string(r.word_columns));
    return text;
}

std::string largest_input(const assembler_recipe& r) {
    return r.largest_input == 0 ? "none below 1 MiB" : with_commas(r.largest_input) + " bytes";
}

std::string limits(const assembler_recipe& r) {
    // Both texts name the size and form that the test itself uses, through size_tried and
    // size_form, so the document cannot state a run the suite does not make.
    const std::string size =
        r.largest_input == 0
            ? "inputs of any size below 1 MiB (the suite runs " + with_commas(size_tried(r)) + " bytes with " +
                  tolvo_line(size_form(r)) + ")"
            : "inputs of up to " + largest_input(r) + " (the suite runs " + tolvo_line(size_form(r)) + " on that many)";
    return "Limits, run by the suite: lines of up to " + widest_line(r) +
           (r.columns == 256 && r.word_columns == 0 ? ", tolvo's widest" : "") + "; " + size + ".\n\n";
}

std::string assembler_section(const assembler_recipe& r) {
    std::string text = "## " + r.name + "\n\n";
    text += "Debian package " + code(r.package) + ", version tested " + code(r.version) + ".\n\n";
    if (r.forms.empty()) {
        text += "No command line of tolvo's gives bytes here.\n\n";
    } else {
        text += "Command lines that give exactly the input's bytes (the first is the one to use):\n\n";
        for (const std::string& options : r.forms) text += "- " + tolvo_line(options) + "\n";
        text += "\n";
    }
    // The empty branch leaves the wrapper out altogether for a recipe without forms, where there
    // is no right output to wrap.
    if (r.forms.empty()) {
    } else if (r.before.empty() && r.after.empty()) {
        text += "Wrapper: none; tolvo's output is the whole source.\n\n";
    } else {
        if (!r.before.empty()) text += "Wrapper, before tolvo's output:\n\n" + fenced("asm", r.before) + "\n";
        if (!r.after.empty()) text += "Wrapper, after tolvo's output:\n\n" + fenced("asm", r.after) + "\n";
    }
    if (!r.config_name.empty())
        text += "The build needs " + code(r.config_name) + ":\n\n" + fenced("", r.config) + "\n";
    // The std::string is needed: both choices are plain C strings, and two of those cannot be
    // joined with +.
    text += std::string(r.forms.empty() ? "Tried with" : "From `data.asm` to the raw bytes of `data.bin`") + ":\n\n" +
            fenced("sh", r.build) + "\n";
    if (!r.forms.empty()) text += "16-bit directive: " + word_order(r) + ".\n\n" + limits(r);
    if (r.even_lengths_only) {
        text +=
            "8-bit data: even lengths only, in lines of an even number of values; an odd length cannot be held "
            "exactly.\n\n";
    }
    if (!r.refused.empty()) {
        text += "| Refused | Message (a piece of it) |\n|---|---|\n";
        for (const refusal& refused : r.refused) {
            text += "| " + tolvo_line(refused.options) + input_words(refused.input) + " | " + code(refused.message) +
                    " |\n";
        }
        text += "\n";
    }
    if (!r.warned.empty()) {
        text += "| Gives the bytes, with a warning | Warning (a piece of it) |\n|---|---|\n";
        for (const refusal& warned : r.warned)
            text += "| " + tolvo_line(warned.options) + " | " + code(warned.message) + " |\n";
        text += "\n";
    }
    for (const trap& t : r.traps) {
        // The optional parts follow the switches the test uses: no wrapper, a build of its own,
        // and silence or a message. A trap with none of them reads as the recipe's normal build.
        text += "**Trap: " + t.name + ".** With " + tolvo_line(t.options) + input_words(t.input) +
                (t.without_wrapper ? " and no wrapper" : "") + (t.build.empty() ? "" : ", built by " + code(t.build)) +
                ": " + what_trap_gives(r, t) + "; " +
                (t.message.empty() ? "nothing is printed about it" : "the build prints " + code(t.message)) + ".\n\n";
    }
    if (!r.notes.empty()) text += r.notes + "\n\n";
    return text;
}

// The figures in this text are typed in, not worked out: 259 bytes, 37 boundary words, three
// lines, 65,537 bytes. Whoever changes sample_bytes, the widest-lines check or size_tried has to
// change them here too.
std::string assemblers_document() {
    std::string text =
        "# Assemblers\n\n"
        "How to assemble tolvo's output with each assembler Debian packages. Every command line here is run by\n"
        "`tests/assembler_recipes_test.cpp`, and this file is written from its table (`tests/assembler_recipes.h`):\n"
        "when the two differ, the test fails and writes the file it expects to `build/tests/assemblers.md`.\n\n"
        "A recipe passes when the assembler gives exactly the input's bytes: for 8-bit data, the 256 byte values\n"
        "followed by `5a a5 00` (259 bytes); for 16-bit data (`-s`), the 256 byte values, 37 boundary words and\n"
        "one odd byte, which tolvo drops as always, in the byte order of the 16-bit directive; the `-w` datum\n"
        "first, in that same order. A refused command line must fail with the message shown. A trap is a command\n"
        "line the assembler takes, without an error, that gives wrong bytes: the test shows those bytes, so that\n"
        "it fails if a later version changes; where it says nothing is printed, the build prints no error or\n"
        "warning.\n\n"
        "Each assembler's limits are run too. The widest line: every form at the largest `-C` it takes, on three\n"
        "lines of `ff` values, the longest numbers in every notation (`255`, and `65535` for 16-bit data, in\n"
        "decimal); the next width up is refused, or is a trap. The largest input: that many pseudo-random bytes,\n"
        "one value a line (`-C 1`, the most lines, where memory runs out first), with the first form that has no\n"
        "`-w` datum. Where an assembler holds 1 MiB even at `-C 1` (tried by hand), the suite runs 65,537 bytes,\n"
        "one past 64 KiB, where the assemblers of 16-bit processors wrap, at the default 8 columns: that keeps its\n"
        "time short. Past 65,535 values the `-w` datum cannot hold the count; tolvo warns.\n\n"
        "The suite prints the version of each assembler it ran (`[ version  ]`); assemblers that are not installed\n"
        "are skipped. CI installs them all and runs it with `TOLVO_ASSEMBLERS_REQUIRED=1`, where a missing\n"
        "assembler, or a version other than the one below, fails.\n\n"
        "| Assembler | Package | Version tested | Command line | 16-bit directive | Widest line | Largest input "
        "|\n|---|---|---|---|---|---|---|\n";
    for (const assembler_recipe& r : assembler_recipes()) {
        text += "| " + r.name + " | " + code(r.package) + " | " + r.version + " | " +
                (r.forms.empty() ? "none" : tolvo_line(r.forms.front())) + " | " +
                (r.word.empty() ? "none" : code(r.word) + (r.words_big_endian ? ", big endian" : ", little endian")) +
                " | " + (r.forms.empty() ? "none" : widest_line(r)) + " | " +
                (r.forms.empty() ? "none" : largest_input(r)) + " |\n";
    }
    text += "\n";
    for (const assembler_recipe& r : assembler_recipes()) text += assembler_section(r);
    // Each section ends with an empty line; taking one newline off leaves the file ending in just
    // one.
    text.pop_back();
    return text;
}

// Builds nothing and needs no assembler, so it runs everywhere. The comparison is exact, to the
// last blank and newline.
TEST(assembler_document, says_what_the_table_holds) {
    const std::string expected = assemblers_document();
    if (file_text(TOLVO_SOURCE_DIR "/doc/assemblers.md") == expected) return;
    // Written to the folder the test runs in, never over the one in the source tree: the new text
    // has to be copied there by hand, after a look at what changed.
    write_file("assemblers.md", expected);
    FAIL() << "doc/assemblers.md is not what the table in tests/assembler_recipes.h says; the file it should be is "
           << std::filesystem::current_path().string() << "/assemblers.md";
}

}  // namespace
