/*
 * Reads the text once from left to right and gives an empty result at the first character that
 * breaks the form.
 */
#include "user/dialog_number.h"

namespace user {

std::optional<UINT> parse_dialog_number(std::string_view text, bool is_signed) {
    size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    bool negative = false;
    if (i < text.size() && text[i] == '-') {
        if (!is_signed) return std::nullopt;
        negative = true;
        ++i;
    }
    if (i == text.size()) return std::nullopt;
    long value = 0;
    const long limit = is_signed ? (negative ? 32768 : 32767) : 65535;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        value = value * 10 + (text[i] - '0');
        // Checked after each digit, so value stays at or below 655359 and a long run of digits
        // cannot overflow it.
        if (value > limit) return std::nullopt;
    }
    return UINT(negative ? -value : value);
}

} // namespace user
