// The plan's rows as the writers hand them to a kernel, with the line breaks ready for one
// fixed-size copy each.
#pragma once

#include "output_plan.h"
#include "writers/shared/output_buffer.h"

struct row_layout {
    int columns;
    bool comma_ends_row;   // whether a full row keeps the comma before its break
    short_text row_break;  // written after a full row that is not the last
    short_text closing;    // written after the last value, in place of its comma
};

inline row_layout layout_of(const output_plan& plan) {
    return {plan.columns, plan.comma_ends_row, make_short_text(plan.row_break), make_short_text(plan.closing)};
}
