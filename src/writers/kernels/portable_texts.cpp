/*
 * Fills a table indexed by the value itself: entry 7 holds the packed text of 7.
 */
#include "writers/kernels/portable_texts.h"

std::vector<value_text> decimal_texts(std::uint32_t count) {
    std::vector<value_text> texts(count);
    for (std::uint32_t value = 0; value < count; ++value) texts[value] = pack_value_text(decimal_text(value));
    return texts;
}
