#include "value_text.h"

value_text pack_value_text(std::string_view text) {
    char bytes[8] = {};
    std::memcpy(bytes, text.data(), text.size());
    bytes[text.size()] = ',';
    value_text packed;
    std::memcpy(&packed, bytes, sizeof packed);
    return packed | value_text{text.size() + 1} << 56;
}
