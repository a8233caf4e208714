// The one record of every setting, filled from the command line and then only read.
#pragma once

#include <cstdint>

// Texts of at most 19 bytes, held with their terminating zero.
constexpr int name_capacity = 20;

struct conversion_settings {
    bool c_output = false;
    int value_size = 0;  // 0, 1 or 2: 8-, 16- or 32-bit values
    bool big_endian = false;
    bool decimal = false;
    int columns = 8;  // 1 to 256
    char label[name_capacity] = "foo";
    bool label_given = false;
    char type_name[name_capacity] = "U8";
    bool type_given = false;
    bool count_in_brackets = false;
    bool count_label = false;
    bool count_data = false;
    bool gnu_syntax = false;
    bool arm_syntax = false;
    bool period = false;
    bool add_end = false;
    bool h_suffix = false;
    bool prefix_0x = false;
    bool leading_zeros = true;
};

// Bytes per value read from the input for a size code: 1, 2 or 4.
inline int group_size_of(int value_size) { return 1 << value_size; }

// The number of input bytes found by the counting pass; 64 bits, so that inputs
// of 2 GiB and more state their true size.
using byte_count_type = std::int64_t;
