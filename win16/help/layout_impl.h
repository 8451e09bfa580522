// The word wrapping of help topics (included by layout.h).
#pragma once

#include <algorithm>

namespace help {

namespace detail {

// Breaks `text` into words that keep their trailing blank.
inline std::vector<std::string> words_of(const std::string& text) {
    std::vector<std::string> words;
    std::string w;
    for (char c : text) {
        w += c;
        if (c == ' ') {
            words.push_back(w);
            w.clear();
        }
    }
    if (!w.empty()) words.push_back(w);
    return words;
}

} // namespace detail

template <class Measure> Layout lay_out(const Topic& topic, int width, Measure measure) {
    Layout out;
    int y = margin;
    int right = std::max(width - margin, margin + indent + 32);
    // The title, then a blank half line.
    out.runs.push_back({margin, y, measure(topic.title), topic.title, {}});
    y += line_height + line_height / 2;
    for (const Paragraph& p : topic.paragraphs) {
        int left = margin + (p.item ? indent : 0);
        if (p.item) out.bullets.push_back(POINT{int16_t(margin + 4), int16_t(y + 6)});
        int x = left;
        for (const Span& span : p.spans) {
            // A link is numbered once it shows: one of blanks alone is none.
            int link = span.target.empty() ? -1 : out.links;
            bool shown = false;
            for (const std::string& word : detail::words_of(span.text)) {
                int w = measure(word);
                if (word.find_first_not_of(' ') == std::string::npos) {
                    x += w; // blanks between spans show as space, not as text
                    continue;
                }
                if (x > left && x + w > right) {
                    x = left;
                    y += line_height;
                }
                // Consecutive words of one span on one line make one run.
                PlacedRun* last = out.runs.empty() ? nullptr : &out.runs.back();
                if (last && last->y == y && last->link == link && last->x + last->width == x &&
                    last != &out.runs.front()) {
                    last->text += word;
                    last->width += w;
                } else {
                    out.runs.push_back({x, y, w, word, span.target, link});
                }
                shown = true;
                x += w;
            }
            if (link >= 0 && shown) ++out.links;
        }
        y += line_height + line_height / 2;
    }
    out.height = y + margin;
    return out;
}

} // namespace help
