// Helpers shared by the tests: streams over byte strings, one conversion run
// in-process, readable test names, and comparisons of long texts.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "command_line.h"
#include "conversion_settings.h"
#include "run_conversion.h"

// An argument list as one line, to name test cases by.
inline std::string joined(const std::vector<std::string>& arguments) {
    std::string line;
    for (const std::string& argument : arguments) line += (line.empty() ? "" : " ") + argument;
    return "[" + line + "]";
}

// The bytes of a string literal, zero bytes included.
template <std::size_t size> std::string bytes_of(const char (&literal)[size]) { return std::string(literal, size - 1); }

// A temporary stream holding `bytes`, positioned at its start.
inline std::FILE* stream_of(const std::string& bytes) {
    std::FILE* stream = std::tmpfile();
    std::fwrite(bytes.data(), 1, bytes.size(), stream);
    std::rewind(stream);
    return stream;
}

inline std::string contents_of(std::FILE* stream) {
    std::rewind(stream);
    std::string text;
    char block[4096];
    for (std::size_t got; (got = std::fread(block, 1, sizeof block, stream)) != 0;) text.append(block, got);
    return text;
}

inline conversion_settings settings_from(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), "tolvo");
    std::vector<const char*> argv;
    for (const std::string& argument : arguments) argv.push_back(argument.c_str());
    conversion_settings settings;
    parse_command_line(static_cast<int>(argv.size()), argv.data(), settings);
    return settings;
}

// The text the one conversion call makes of `input`, held in a temporary file,
// by `kernel`, or without one given, by the one the run would choose.
inline std::string convert_text(const conversion_settings& settings, const std::string& input,
                                const row_kernel* kernel = nullptr) {
    std::FILE* in = stream_of(input);
    std::FILE* out = std::tmpfile();
    convert(in, out, settings, kernel);
    std::string text = contents_of(out);
    std::fclose(in);
    std::fclose(out);
    return text;
}

inline std::string convert_text(const std::vector<std::string>& arguments, const std::string& input,
                                const row_kernel* kernel = nullptr) {
    return convert_text(settings_from(arguments), input, kernel);
}

// Bytes from a fixed seed, the same on every run.
inline std::string seeded_bytes(std::size_t size, unsigned seed) {
    std::string bytes(size, '\0');
    unsigned state = seed * 2654435761u + 1;
    for (char& byte : bytes) {
        state = state * 1103515245u + 12345u;
        byte = static_cast<char>(state >> 16);
    }
    return bytes;
}

// A name gtest accepts (letters, digits and underscores) for what `text` says:
// each run of other characters becomes one underscore.
inline std::string identifier_of(const std::string& text) {
    std::string name;
    for (char c : text) {
        bool kept = std::isalnum(static_cast<unsigned char>(c)) != 0;
        if (kept)
            name += c;
        else if (!name.empty() && name.back() != '_')
            name += '_';
    }
    if (!name.empty() && name.back() == '_') name.pop_back();
    return name.empty() ? "no_options" : name;
}

// Names each case of a parameterised test by what its PrintTo shows, so that the
// gtest and ctest lines say which case ran. Two cases that print alike stop the
// test program at its start.
struct readable_name {
    template <class T> std::string operator()(const testing::TestParamInfo<T>& info) const {
        return identifier_of(testing::PrintToString(info.param));
    }
};

// One line of a long text, shown with its unprintable bytes escaped and cut to a
// width a terminal holds.
inline std::string shown_line(const std::string& text, std::size_t start) {
    if (start >= text.size()) return "(the text ends before this line)";
    std::size_t end = std::min(text.find('\n', start), text.size());
    std::string shown;
    for (std::size_t at = start; at < end && shown.size() < 160; ++at) {
        unsigned char c = static_cast<unsigned char>(text[at]);
        if (c >= 0x20 && c < 0x7f && c != '\\') {
            shown += static_cast<char>(c);
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
            shown += escaped;
        }
    }
    return '"' + shown + (end - start > 160 ? "\"..." : "\"");
}

// For EXPECT_PRED_FORMAT2: two texts are the same, or the failure shows their
// sizes and the first line where they differ in both, not megabytes of diff.
inline testing::AssertionResult same_text(const char* actual_expression, const char* expected_expression,
                                          const std::string& actual, const std::string& expected) {
    if (actual == expected) return testing::AssertionSuccess();
    std::size_t differ =
        std::mismatch(actual.begin(), actual.begin() + std::min(actual.size(), expected.size()), expected.begin())
            .first -
        actual.begin();
    std::size_t line_start = actual.rfind('\n', differ == 0 ? std::string::npos : differ - 1);
    line_start = line_start == std::string::npos || differ == 0 ? 0 : line_start + 1;
    std::size_t line = static_cast<std::size_t>(std::count(actual.begin(), actual.begin() + line_start, '\n')) + 1;
    return testing::AssertionFailure() << actual_expression << " (" << actual.size() << " bytes) and "
                                       << expected_expression << " (" << expected.size()
                                       << " bytes) differ first at byte " << differ << ", in line " << line << ":\n  "
                                       << actual_expression << ": " << shown_line(actual, line_start) << "\n  "
                                       << expected_expression << ": " << shown_line(expected, line_start);
}

#define EXPECT_SAME_TEXT(actual, expected) EXPECT_PRED_FORMAT2(same_text, actual, expected)
#define ASSERT_SAME_TEXT(actual, expected) ASSERT_PRED_FORMAT2(same_text, actual, expected)
