// What the standard controls share: their colours, mnemonics and the
// wrapping of static text.
#include "user/controls.h"

#include <cctype>

namespace user {

HBRUSH control_colors(HWND control, HDC hdc, int type) {
    HWND parent = GetParent(control);
    LRESULT answer =
        parent ? SendMessage(parent, WM_CTLCOLOR, WPARAM(hdc.value), MAKELONG(control.value, type))
               : 0;
    if (answer) return HBRUSH(HGDIOBJ(uint16_t(answer)));
    SetTextColor(hdc, color_black);
    SetBkColor(hdc, color_white);
    return HBRUSH(GetStockObject(WHITE_BRUSH));
}

std::string without_prefix(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '&' && i + 1 < text.size())
            ++i;
        else if (text[i] == '&')
            continue;
        out += text[i];
    }
    return out;
}

char mnemonic_of(std::string_view text) {
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '&') continue;
        if (text[i + 1] != '&') return char(std::tolower(static_cast<unsigned char>(text[i + 1])));
        ++i;
    }
    return 0;
}

namespace {

// Breaks one paragraph (a text without "\n") into lines of at most `width` pixels.
void wrap_paragraph(std::string_view text, int width, const Measure& measure,
                    std::vector<std::string>& lines) {
    auto trimmed = [](std::string_view s) {
        while (!s.empty() && s.back() == ' ')
            s.remove_suffix(1);
        return s;
    };
    while (measure(text) > width) {
        // The longest start of the text that ends before a blank and fits.
        size_t cut = std::string_view::npos;
        for (size_t i = text.find(' '); i != std::string_view::npos; i = text.find(' ', i + 1)) {
            std::string_view piece = trimmed(text.substr(0, i));
            if (piece.empty()) continue;
            if (measure(piece) > width) break;
            cut = i;
        }
        if (cut == std::string_view::npos) {
            // No blank to break at: the word is cut where it fills the line,
            // after one character at least, so that the text always moves on.
            size_t n = 1;
            while (n < text.size() && measure(text.substr(0, n + 1)) <= width)
                ++n;
            lines.emplace_back(text.substr(0, n));
            text.remove_prefix(n);
            continue;
        }
        lines.emplace_back(trimmed(text.substr(0, cut)));
        size_t next = text.find_first_not_of(' ', cut);
        text.remove_prefix(next == std::string_view::npos ? text.size() : next);
        if (text.empty()) return;
    }
    lines.emplace_back(text);
}

} // namespace

std::vector<std::string> wrap_text(std::string_view text, int width, const Measure& measure) {
    std::vector<std::string> lines;
    while (true) {
        size_t nl = text.find('\n');
        std::string_view paragraph = text.substr(0, nl);
        if (!paragraph.empty() && paragraph.back() == '\r') paragraph.remove_suffix(1);
        wrap_paragraph(paragraph, width, measure, lines);
        if (nl == std::string_view::npos) break;
        text.remove_prefix(nl + 1);
    }
    return lines;
}

bool shift_down() {
    return GetKeyState(VK_SHIFT) < 0;
}

} // namespace user
