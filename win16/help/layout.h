// Laying a topic out in lines of a given width, in the system font.
#pragma once

#include <string>
#include <vector>

#include <windows.h>

#include "help/helpfile.h"

namespace help {

// A run of text at a place in the topic's own coordinates (0, 0 the top left
// of its text), plain or a link. A link that wraps is several runs with the
// same `link`: the number of the link in the topic, counted from 0 in the
// order of the text.
struct PlacedRun {
    int x = 0, y = 0, width = 0;
    std::string text;
    std::string target;
    int link = -1; // -1 for plain text
};

struct Layout {
    std::vector<PlacedRun> runs; // in the order of the text
    std::vector<POINT> bullets;  // where the items of lists start
    int height = 0;
    int links = 0; // how many links the topic has
};

inline constexpr int line_height = 16;
inline constexpr int margin = 8;
inline constexpr int indent = 16; // of list items

// `measure` gives the width of a text in pixels.
template <class Measure> Layout lay_out(const Topic& topic, int width, Measure measure);

} // namespace help

#include "help/layout_impl.h"
