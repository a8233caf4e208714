// Helpers shared by the tests: streams over byte strings, and one conversion run
// in-process.
#pragma once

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
template <std::size_t size>
std::string bytes_of(const char (&literal)[size]) {
    return std::string(literal, size - 1);
}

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
// with kernels up to `tier`.
inline std::string convert_text(const conversion_settings& settings, const std::string& input,
                                simd_tier tier = supported_tier()) {
    std::FILE* in = stream_of(input);
    std::FILE* out = std::tmpfile();
    convert(in, out, settings, tier);
    std::string text = contents_of(out);
    std::fclose(in);
    std::fclose(out);
    return text;
}

inline std::string convert_text(const std::vector<std::string>& arguments, const std::string& input,
                                simd_tier tier = supported_tier()) {
    return convert_text(settings_from(arguments), input, tier);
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
