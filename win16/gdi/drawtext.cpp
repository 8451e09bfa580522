// DrawText: text laid out in a rectangle, on one line or broken into lines.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include <windows.h>

#include "gdi/text.h"

using namespace gdi;

namespace {

struct Line {
    std::string text;
    int underline = -1; // index of the character marked by '&', or none
};

// Takes the '&' marks out of a line: "&x" shows x underlined (the last mark
// counts), "&&" shows one '&', and a '&' at the very end shows nothing.
Line without_prefixes(std::string_view raw) {
    Line line;
    for (size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] != '&') {
            line.text += raw[i];
            continue;
        }
        if (++i == raw.size()) break;
        if (raw[i] != '&') line.underline = int(line.text.size());
        line.text += raw[i];
    }
    return line;
}

// The paragraphs of the text: the whole of it on one line, or the pieces
// between line feeds, with carriage returns dropped.
std::vector<std::string> paragraphs(std::string_view text, bool single_line) {
    if (single_line) return {std::string(text)};
    std::vector<std::string> out(1);
    for (char c : text) {
        if (c == '\n')
            out.emplace_back();
        else if (c != '\r')
            out.back() += c;
    }
    return out;
}

// The part [begin, end) of a line, its mark moved along.
Line piece(const Line& line, size_t begin, size_t end) {
    Line p{line.text.substr(begin, end - begin), -1};
    if (line.underline >= int(begin) && line.underline < int(end))
        p.underline = line.underline - int(begin);
    return p;
}

// Breaks a line between words so that each piece fits in `width`; the
// spaces at a break are dropped. A word wider than the rectangle keeps a
// line of its own and is cut off by the rectangle.
void break_words(const Line& line, const BitmapFont& font, int width, int tab,
                 std::vector<Line>& out) {
    const std::string& t = line.text;
    size_t start = 0;
    for (;;) {
        size_t end = start, fit = std::string::npos;
        while (end < t.size()) {
            size_t word_end = t.find(' ', end);
            if (word_end == std::string::npos) word_end = t.size();
            if (line_width(font, std::string_view(t).substr(start, word_end - start), tab) >
                    width &&
                fit != std::string::npos)
                break;
            fit = word_end;
            end = word_end;
            while (end < t.size() && t[end] == ' ')
                ++end;
        }
        if (fit == std::string::npos || end >= t.size()) {
            out.push_back(piece(line, start, std::min(fit, t.size())));
            return;
        }
        out.push_back(piece(line, start, fit));
        start = end;
    }
}

std::vector<Line> lay_out(std::string_view text, UINT format, const BitmapFont& font, int width,
                          int tab) {
    std::vector<Line> lines;
    for (const std::string& p : paragraphs(text, format & DT_SINGLELINE)) {
        Line line = format & DT_NOPREFIX ? Line{p, -1} : without_prefixes(p);
        if ((format & DT_WORDBREAK) && !(format & DT_SINGLELINE))
            break_words(line, font, width, tab, lines);
        else
            lines.push_back(std::move(line));
    }
    return lines;
}

} // namespace

// Returns the height of the text. With DT_CALCRECT nothing is drawn: the
// rectangle's right and bottom are set to hold the text, left and top kept.
// Vertical placement (DT_VCENTER, DT_BOTTOM) applies to DT_SINGLELINE only,
// as on Windows. Unless DT_NOCLIP, nothing is drawn outside the rectangle.
int DrawText(HDC hdc, LPCSTR text, int count, LPRECT rect, UINT format) {
    DcObject* dc = find<DcObject>(hdc.value);
    if (!dc || !rect) return 0;
    if (!text) count = 0;
    if (count == -1) count = int(std::strlen(text));
    if (count < 0) return 0;
    const BitmapFont& font = selected_font(*dc);
    int tab = tab_stop(font, format & DT_EXPANDTABS);
    int line_height =
        font.height() + (format & DT_EXTERNALLEADING ? font.metrics().tmExternalLeading : 0);
    std::vector<Line> lines = lay_out(std::string_view(text ? text : "", size_t(count)), format,
                                      font, rect->right - rect->left, tab);
    int height = line_height * int(lines.size());

    if (format & DT_CALCRECT) {
        int widest = 0;
        for (const Line& l : lines)
            widest = std::max(widest, line_width(font, l.text, tab));
        rect->right = int16_t(rect->left + widest);
        rect->bottom = int16_t(rect->top + height);
        return height;
    }

    int y = rect->top;
    if (format & DT_SINGLELINE) {
        if (format & DT_VCENTER)
            y = rect->top + (rect->bottom - rect->top - height) / 2;
        else if (format & DT_BOTTOM)
            y = rect->bottom - height;
    }
    Canvas canvas(*dc);
    if (!(format & DT_NOCLIP))
        canvas.restrict(Box{rect->left, rect->top, rect->right, rect->bottom});
    for (const Line& l : lines) {
        int w = line_width(font, l.text, tab);
        int x = rect->left;
        if (format & DT_CENTER)
            x = rect->left + (rect->right - rect->left - w) / 2;
        else if (format & DT_RIGHT)
            x = rect->right - w;
        draw_line(canvas, *dc, font, x, y, l.text, l.underline, tab);
        y += line_height;
    }
    return height;
}
