// The help window's topic for assistive technology: a document named by the
// topic's title, its paragraphs in order, the items of a list gathered in a
// list, each paragraph's plain text and its links, the link selected from
// the keyboard focused. A link's rect is the first of its pieces that shows
// in the window, so that a click at its centre follows it.
#include <algorithm>

#include "help/viewer_state.h"

namespace help {

namespace {

using user::AccessNode;
using user::AccessRole;

bool blank(const std::string& text) {
    return text.find_first_not_of(' ') == std::string::npos;
}

// Where the first piece of link `link` shows in the text area, in screen
// coordinates; empty when no piece of it is in view.
gdi::Box shown_box(const Viewer& v, int link) {
    RECT area = text_area(v.hwnd);
    POINT origin{0, 0};
    ClientToScreen(v.hwnd, &origin);
    for (const PlacedRun& run : v.layout.runs) {
        if (run.link != link) continue;
        int top = area.top + run.y - v.scroll;
        if (top < area.top || top + line_height > area.bottom) continue;
        int left = area.left + run.x;
        return gdi::Box{origin.x + left, origin.y + top, origin.x + left + run.width,
                        origin.y + top + line_height};
    }
    return gdi::Box{};
}

// A paragraph's spans as text and links: plain spans next to each other make
// one text, a link is numbered as the layout numbers it (one of blanks alone
// is plain text).
AccessNode paragraph_node(const Viewer& v, const Paragraph& p, int& links) {
    AccessNode n;
    n.role = p.item ? AccessRole::list_item : AccessRole::paragraph;
    n.hwnd = v.hwnd;
    for (const Span& span : p.spans) {
        if (!span.target.empty() && !blank(span.text)) {
            AccessNode link;
            link.role = AccessRole::link;
            link.name = span.text;
            link.hwnd = v.hwnd;
            link.id = links;
            link.focused = links == v.selected;
            link.rect = shown_box(v, links);
            n.children.push_back(std::move(link));
            ++links;
        } else if (!n.children.empty() && n.children.back().role == AccessRole::text) {
            n.children.back().name += span.text;
        } else {
            AccessNode text;
            text.role = AccessRole::text;
            text.name = span.text;
            text.hwnd = v.hwnd;
            n.children.push_back(std::move(text));
        }
    }
    return n;
}

} // namespace

bool describe_topic(const Viewer& v, AccessNode& document) {
    if (!v.topic) return false;
    document.role = AccessRole::document;
    document.name = v.topic->title;
    document.hwnd = v.hwnd;
    RECT area = text_area(v.hwnd);
    POINT origin{0, 0};
    ClientToScreen(v.hwnd, &origin);
    document.rect = gdi::Box{origin.x + area.left, origin.y + area.top, origin.x + area.right,
                             origin.y + area.bottom};
    int links = 0;
    for (const Paragraph& p : v.topic->paragraphs) {
        AccessNode n = paragraph_node(v, p, links);
        if (!p.item) {
            document.children.push_back(std::move(n));
            continue;
        }
        bool in_list =
            !document.children.empty() && document.children.back().role == AccessRole::list;
        if (!in_list) {
            AccessNode list;
            list.role = AccessRole::list;
            list.hwnd = v.hwnd;
            document.children.push_back(std::move(list));
        }
        document.children.back().children.push_back(std::move(n));
    }
    return true;
}

} // namespace help
