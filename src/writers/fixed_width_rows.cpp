/*
 * Fills a block with ready-made rows of zeros once, then overwrites just the digits, so the text
 * around them is not copied again for each value. find_fixed_width_form tells whether a set of
 * texts allows this and yields the zero text and digit position that the rows are built from.
 * write_fixed_width_rows picks the code for the value size and byte order; runs from the stream
 * then pass through put_digits into the block, which is flushed whenever it is full.
 */
#include "fixed_width_rows.h"

#include <cstdint>
#include <cstring>

#include "value_text.h"

namespace {

std::string hex_digits(std::uint32_t value, int digits) {
    std::string text(digits, '0');
    for (int i = digits - 1; i >= 0; --i, value >>= 4) text[i] = "0123456789abcdef"[value & 15];
    return text;
}

bool has_form(const std::vector<std::string>& texts, const fixed_width_form& form) {
    std::string expected = form.text_of_zero;
    for (std::uint32_t value = 0; value < texts.size(); ++value) {
        expected.replace(form.digits_offset, form.digits, hex_digits(value, form.digits));
        if (texts[value] != expected) return false;
    }
    return true;
}

// One full row: every value's text with its comma, then the row's break.
std::string row_template(const row_layout& layout, const fixed_width_form& form) {
    std::string row;
    for (int column = 0; column < layout.columns; ++column) row += form.text_of_zero + ",";
    // Without a closing comma the row is one byte shorter than columns times stride, so callers
    // step by the row's own size.
    if (!layout.comma_ends_row) row.pop_back();
    return row.append(layout.row_break);
}

// Writes the digits of a run's values, `stride` bytes apart.
template <int group_size, bool big_endian>
void put_digits(char* at, std::size_t stride, const value_run& run) {
    for (int i = 0; i < run.count; ++i, at += stride) {
        std::uint32_t value = value_at<group_size, big_endian>(run.bytes, i);
        if constexpr (group_size == 1) {
            std::memcpy(at, &hex_pairs[value], 2);
        } else {
            // The high byte's pair sits in the lower half, which a little-endian host stores
            // first: 0x1a2b becomes "1a2b".
            std::uint32_t four_digits = hex_pairs[value >> 8] | std::uint32_t{hex_pairs[value & 255]} << 16;
            std::memcpy(at, &four_digits, 4);
        }
    }
}

template <int group_size, bool big_endian>
void fill_rows(value_stream& values, output_buffer& out, const row_layout& layout, const fixed_width_form& form) {
    // The rows are laid out from the start of the buffer, so what it holds goes first.
    char* const block = flush_output(out, out.cursor);
    const std::string row = row_template(layout, form);
    const std::size_t rows_per_block = output_buffer::block_size / row.size();
    for (std::size_t r = 0; r < rows_per_block; ++r) std::memcpy(block + r * row.size(), row.data(), row.size());
    char* const block_end = block + rows_per_block * row.size();

    const std::size_t stride = form.text_of_zero.size() + 1;
    char* row_start = block;
    int in_row = 0;
    for (;;) {
        // Asking for no more than the row still lacks keeps a run from crossing the row break,
        // where the even stride would no longer hold.
        value_run run = values.next(layout.columns - in_row);
        put_digits<group_size, big_endian>(row_start + in_row * stride + form.digits_offset, stride, run);
        in_row += run.count;
        if (run.is_last) {
            // The closing starts on the last value's separator: after three values of stride 5
            // that is offset 14, the third comma.
            out.cursor = make_room(out, put_text(row_start + in_row * stride - 1, layout.closing));
            return;
        }
        if (in_row == layout.columns) {
            in_row = 0;
            row_start += row.size();
            // The block holds whole rows, so it fills exactly at a row's end; its layout is reused
            // with new digits.
            if (row_start == block_end) row_start = flush_output(out, block_end);
        }
    }
}

}  // namespace

std::optional<fixed_width_form> find_fixed_width_form(const std::vector<std::string>& texts) {
    int digits = texts.size() == 256 ? 2 : 4;
    const std::string& text_of_zero = texts[0];
    std::size_t offset = texts.back().find(std::string(digits, 'f'));
    if (offset == std::string::npos || texts.back().size() != text_of_zero.size()) return std::nullopt;
    fixed_width_form form{text_of_zero, offset, digits};
    // Two texts do not prove a shape: upper-case digits, for instance, can fail only here.
    if (!has_form(texts, form)) return std::nullopt;
    return form;
}

void write_fixed_width_rows(value_stream& values, output_buffer& out, const row_layout& layout,
                            const fixed_width_form& form, int group_size, bool big_endian) {
    if (group_size == 1) {
        fill_rows<1, false>(values, out, layout, form);
    } else if (big_endian) {
        fill_rows<2, true>(values, out, layout, form);
    } else {
        fill_rows<2, false>(values, out, layout, form);
    }
}
