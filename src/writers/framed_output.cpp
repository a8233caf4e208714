/*
 * Writes the output front to back: opening, then the empty body or the kernel's rows, then the
 * ending. The opening states the count before the rows are written, so the stream can confirm it
 * only afterwards, ahead of finish_output.
 */
#include "writers/framed_output.h"

#include <charconv>
#include <string_view>

#include "failure.h"
#include "writers/shared/row_layout.h"

static void write_opening(output_buffer& out, const output_plan& plan, byte_count_type value_count) {
    char digits[24];
    std::string_view count(
        digits, static_cast<std::size_t>(std::to_chars(digits, digits + sizeof digits, value_count).ptr - digits));
    for (std::size_t piece = 0; piece < plan.opening.size(); ++piece) {
        // The count goes only between pieces: "a[" and "] = {" with 3 values give "a[3] = {", and
        // a single piece shows none.
        if (piece != 0) append_text(out, count);
        append_text(out, plan.opening[piece]);
    }
}

void write_framed_output(std::FILE* input, std::FILE* output, const output_plan& plan, byte_count_type byte_count,
                         const row_kernel& kernel) {
    output_buffer out(output);
    // -1 stands for no stated count, distinct from a real count of 0.
    const byte_count_type stated_values = plan.needs_count ? value_count_of(plan, byte_count) : -1;
    value_stream values(input, plan.group_size, stated_values);
    write_opening(out, plan, plan.needs_count ? stated_values : 0);
    if (values.empty()) {
        append_text(out, plan.empty_body);
    } else {
        append_text(out, plan.first_row_lead);
        kernel.write(values, out, plan, layout_of(plan));
    }
    // A count that does not match the data is never let through as a result.
    if (!values.input_matches_count()) fail_changed_input();
    append_text(out, plan.ending);
    finish_output(out);
}
