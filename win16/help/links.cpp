#include "help/links.h"

#include <algorithm>

namespace help {

namespace {

struct Extent {
    int top = 0, bottom = 0; // of the link's lines, in topic pixels
};

Extent extent_of(const Layout& layout, int link) {
    Extent s{layout.height, 0};
    for (const PlacedRun& run : layout.runs)
        if (run.link == link) {
            s.top = std::min(s.top, run.y);
            s.bottom = std::max(s.bottom, run.y + line_height);
        }
    return s;
}

} // namespace

int next_link(const Layout& layout, int selected, bool previous, int scroll, int view_height) {
    int n = layout.links;
    if (n == 0) return -1;
    if (selected >= 0 && selected < n) return ((selected + (previous ? -1 : 1)) % n + n) % n;
    // From nothing: the first (last) link whose lines start in the view.
    for (int k = 0; k < n; ++k) {
        int link = previous ? n - 1 - k : k;
        Extent s = extent_of(layout, link);
        if (s.top >= scroll && s.top < scroll + view_height) return link;
    }
    // None in view: the first after it (the last before it), going round.
    for (int k = 0; k < n; ++k) {
        int link = previous ? n - 1 - k : k;
        int top = extent_of(layout, link).top;
        if (previous ? top < scroll : top >= scroll + view_height) return link;
    }
    return previous ? n - 1 : 0;
}

int scroll_to_show(const Layout& layout, int link, int scroll, int view_height) {
    Extent s = extent_of(layout, link);
    if (s.bottom <= s.top) return scroll;
    if (s.top < scroll) return s.top;
    if (s.bottom > scroll + view_height) return std::min(s.top, s.bottom - view_height);
    return scroll;
}

} // namespace help
