// Where a kernel is in its rows, the break after a full row, and the values a kernel puts one at a
// time by the portable path's texts: what every kernel's row loop uses, with no vector layer.
// Included inside a target's namespace and region.
#pragma once
#ifndef TOLVO_TARGET_FILE  // read alone, as by an editor
#include "writers/kernels/target_dependencies.h"
#endif

// How the row breaks fall among the squeezes a chunk puts:
// - fixed: rows of `values_per_row`, a power of two up to the chunk, so that
//   the breaks fall at the same places in every chunk; nothing is counted;
// - whole_squeezes: rows hold whole squeezes, counted down a squeeze at a time;
// - any: a break may fall anywhere, inside a squeeze too;
// - straight and row_tail, for rows put a row at a time: no break, and the
//   chunk that holds a row's last values.
enum class row_shape { fixed, whole_squeezes, any, straight, row_tail };

template <row_shape shape_of_rows, int values_per_row_if_fixed = 0> struct row_position {
    static constexpr row_shape shape = shape_of_rows;
    static constexpr int values_per_row = values_per_row_if_fixed;
    const row_layout& layout;
    int left_in_row;            // values still to come in the current row; unused with fixed rows
    std::ptrdiff_t break_from;  // where the break goes from the end of a row's last comma: 0 or -1
    std::ptrdiff_t break_advance;
};

template <row_shape shape, int values_per_row = 0>
row_position<shape, values_per_row> start_of_rows(const row_layout& layout) {
    const std::ptrdiff_t from = layout.comma_ends_row ? 0 : -1;
    return {layout, layout.columns, from, from + static_cast<std::ptrdiff_t>(layout.row_break.size)};
}

// The break after a full row, given the end of its last value's comma.
template <typename rows_type> inline char* put_row_break(char* end_of_value, const rows_type& rows) {
    std::memcpy(end_of_value + rows.break_from, rows.layout.row_break.bytes, sizeof rows.layout.row_break.bytes);
    return end_of_value + rows.break_advance;
}

// One value by the portable path, with its row break.
template <typename put_one_function, typename rows_type>
inline char* put_single(char* cursor, const unsigned char* bytes, put_one_function put_one, rows_type& rows) {
    cursor = put_one(cursor, bytes);
    if (--rows.left_in_row == 0) {
        cursor = put_row_break(cursor, rows);
        rows.left_in_row = rows.layout.columns;
    }
    return cursor;
}

// The input's last value takes the closing, never a row break.
template <typename put_one_function>
inline void put_last(output_buffer& out, char* cursor, const unsigned char* bytes, put_one_function put_one,
                     const row_layout& layout) {
    cursor = put_one(cursor, bytes);
    out.cursor = make_room(out, put_short_text(cursor - 1, layout.closing));
}

// The value at `bytes` in the plan's byte order. Kernels take the byte order
// at run time: a shuffle a chunk costs less than a second copy of every kernel.
template <int group_size> inline std::uint32_t value_in_order(const unsigned char* bytes, bool big_endian) {
    return big_endian ? value_at<group_size, true>(bytes, 0) : value_at<group_size, false>(bytes, 0);
}

// put_one of the kernels: the value's text made on its own.
template <int group_size> struct put_made_text {
    const output_plan& plan;
    char* operator()(char* cursor, const unsigned char* bytes) const {
        return put_value_text(cursor, value_text_of(value_in_order<group_size>(bytes, plan.big_endian), plan));
    }
};
