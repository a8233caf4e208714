/*
 * Turns one-letter arguments into fields of the caller's settings record. parse_command_line
 * checks the shape of an argument, takes_value decides whether the next argument belongs to it,
 * and apply_flag or apply_value stores the result at once. A refused argument leaves through
 * show_usage or end_process, so the functions here return no error codes.
 */
#include "command_line.h"

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "failure.h"
#include "size_limits.h"

namespace {

const char help_screen[] = "** tolvo v" TOLVO_VERSION
                           " ** binary data to C arrays and assembler data\n"
                           "  - Convert binary data to C or ASM.\n"
                           " Usage: tolvo [-a] [-b] [-c] [-C <#columns>] [-d] [-e] [-h] [-n <label>] [-p] [-r] [-s] "
                           "[-t <type>] [-u] [-v] [-w] [-x] [-y] < in_file > out_file\n"
                           "\n"
                           " Options:\n"
                           "  -a = Output GNU Assembler\n"
                           "  -b = Use big endian for 16 bit values (default=little)\n"
                           "  -c = C type output (default=ASM)\n"
                           "  -C = Specify number of columns (default=8)\n"
                           "  -d = Output decimal values (default=hex)\n"
                           "  -D = Disable leading zeros in ASM hex output\n"
                           "  -e = Add 'end' to ASM output\n"
                           "  -h = This help screen\n"
                           "  -n = Specify identifier label\n"
                           "  -p = Add period to ASM keyword output\n"
                           "  -r = Output ARM Assembler\n"
                           "  -s = Generate 16 bit values\n"
                           "  -t = Specify C data type (default=U8/U16)\n"
                           "  -u = Add array count inside [] in c output\n"
                           "  -v = Add value count label to output\n"
                           "  -w = Add value count data to ASM output\n"
                           "  -x = Generate ASM #'s of format XXh (default=$XX)\n"
                           "  -y = Generate ASM #'s of format 0xXX (default=$XX)\n";

// The range from '\t' to '\r' covers tab, line feed, vertical tab, form feed and carriage return,
// whatever the locale.
bool is_space(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Copies a `-n` or `-t` value into its field; a value that does not fit is refused,
// since a silently shortened name would be a wrong result.
void set_name(char (&field)[name_capacity], const char* value) {
    std::size_t length = std::strlen(value);
    // A value of 19 bytes passes and one of 20 is refused, because the copy below also needs room
    // for the terminating zero.
    if (length >= name_capacity) show_usage(1);
    std::memcpy(field, value, length + 1);
}

void set_columns(conversion_settings& settings, const char* value) {
    int columns = read_columns_value(value);
    // Text without digits reads as 0 and an oversized number as INT_MAX, so both are refused here,
    // while "12abc" passes as 12.
    if (columns < 1 || columns > max_columns) {
        // Checked as every write of standard output is: it must not be lost silently.
        if (std::fputs("Columns value out of range!\n", stdout) < 0 || std::fflush(stdout) != 0) {
            fail("cannot write standard output", errno);
        }
        end_process(1);
    }
    settings.columns = columns;
}

void set_value_size(conversion_settings& settings, int value_size, const char* default_type) {
    settings.value_size = value_size;
    // An explicit type wins in either order: after `-t int`, `-s` leaves the name alone, and after
    // `-s`, `-t int` overwrites "U16".
    if (!settings.type_given) std::strcpy(settings.type_name, default_type);
}

// Applies an option that takes no value; refuses any letter outside the table.
void apply_flag(conversion_settings& settings, char letter) {
    switch (letter) {
        // GNU syntax brings the period with it, and no option turns the period off again.
        case 'a': settings.gnu_syntax = settings.period = true; break;
        case 'b': settings.big_endian = true; break;
        case 'c': settings.c_output = true; break;
        case 'd': settings.decimal = true; break;
        case 'D': settings.leading_zeros = false; break;
        case 'e': settings.add_end = true; break;
        case 'p': settings.period = true; break;
        case 'r': settings.arm_syntax = true; break;
        case 's': set_value_size(settings, 1, "U16"); break;
        // The size code is a power of two: 2 means 1 << 2, or 4 input bytes per value. The last of
        // `-s` and `-T` decides.
        case 'T': set_value_size(settings, 2, "U32"); break;
        case 'u': settings.count_in_brackets = true; break;
        case 'v': settings.count_label = true; break;
        case 'w': settings.count_data = true; break;
        case 'x': settings.h_suffix = true; break;
        case 'y': settings.prefix_0x = true; break;
        default: show_usage(1);
    }
}

// Keep these letters in step with the cases of apply_value, which has no default: a letter added
// only here would swallow its value without effect.
bool takes_value(char letter) { return letter == 'C' || letter == 'n' || letter == 't'; }

void apply_value(conversion_settings& settings, char letter, const char* value) {
    switch (letter) {
        case 'C': set_columns(settings, value); break;
        case 'n':
            set_name(settings.label, value);
            settings.label_given = true;
            break;
        case 't':
            set_name(settings.type_name, value);
            settings.type_given = true;
            break;
    }
}

}  // namespace

void show_usage(int status) {
    std::fputs(help_screen, stderr);
    end_process(status);
}

int read_columns_value(const char* text) {
    while (is_space(*text)) ++text;
    bool negative = *text == '-';
    if (*text == '-' || *text == '+') ++text;
    // Past this bound the result is held at the end of the range anyway.
    const std::int64_t bound = std::int64_t{INT_MAX} + 1;
    std::int64_t magnitude = 0;
    for (; *text >= '0' && *text <= '9'; ++text) {
        // Further digits are skipped, not added, so the largest result is 2147483647 * 10 + 9, far
        // inside 64 bits.
        if (magnitude < bound) magnitude = magnitude * 10 + (*text - '0');
    }
    // The bound is tested before the cast, so the narrowing never leaves the range of int;
    // "-2147483648" reaches the bound and gives exactly INT_MIN.
    if (negative) return magnitude >= bound ? INT_MIN : static_cast<int>(-magnitude);
    return magnitude >= bound ? INT_MAX : static_cast<int>(magnitude);
}

void parse_command_line(int argc, const char* const* argv, conversion_settings& settings) {
    for (int i = 1; i < argc; ++i) {
        const char* argument = argv[i];
        // The tests run left to right and stop at the terminating zero, so no byte past it is
        // read. A lone "-", "file" and "-ab" are all refused: flags cannot be joined, and columns
        // are given as `-C 16`, not `-C16`.
        if (argument[0] != '-' || argument[1] == '\0' || argument[2] != '\0') show_usage(1);
        char letter = argument[1];
        if (!takes_value(letter)) {
            apply_flag(settings, letter);
            continue;
        }
        if (i + 1 == argc) show_usage(1);
        // The next argument is taken as the value even if it looks like an option: `-n -c` sets
        // the label to "-c".
        apply_value(settings, letter, argv[++i]);
    }
}
