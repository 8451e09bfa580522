// The menu loop's input: what the mouse and the keys do to the menus.
#include <algorithm>
#include <cstdlib>
#include <utility>

#include "user/input.h"
#include "user/menu_popup.h"
#include "user/menu_tracker.h"
#include "user/nonclient.h"
#include "user/state.h"

namespace user {

bool MenuTracker::take(const MSG& msg) {
    if (!alive()) return false;
    switch (msg.message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK: press(spot_at(msg.pt), msg); break;
    case WM_LBUTTONUP:
    case WM_NCLBUTTONUP: release(spot_at(msg.pt), msg); break;
    case WM_MOUSEMOVE:
    case WM_NCMOUSEMOVE: move(spot_at(msg.pt)); break;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: key(UINT(msg.wParam)); break;
    case WM_CHAR:
    case WM_SYSCHAR: mnemonic(static_cast<unsigned char>(msg.wParam)); break;
    default: break; // key releases, the right button
    }
    if (!with_bar_ && levels_.empty()) done_ = true; // a lone popup closed

    return !done_;
}

gdi::Box MenuTracker::entry_box(int entry) const {
    Window* w = owner();
    if (!w) return {};
    gdi::Box whole = window_box_on_screen(*w);
    if (entry == system_entry) {
        gdi::Box cap = caption_box(*w);
        if (cap.empty()) {
            int f = frame_width(w->style, w->ex_style, true);
            return gdi::Box{f, f, f, f}.offset(whole.left, whole.top);
        }
        return gdi::Box{cap.left, cap.top, cap.left + caption_button_size, cap.bottom - 1}.offset(
            whole.left, whole.top);
    }
    gdi::Box bar = menu_bar_box(*w);
    for (const BarItem& b : layout_menu_bar(bar_, bar.right - bar.left))
        if (b.position == entry) return b.box.offset(bar.left + whole.left, bar.top + whole.top);
    return {};
}

MenuSpot MenuTracker::spot_at(POINT p) const {
    MenuSpot s;
    for (size_t i = levels_.size(); i-- > 0;) {
        const MenuLevel& l = levels_[i];
        if (!l.rect.contains(p.x, p.y)) continue;
        s.level = int(i);
        s.item = popup_item_at(layout_popup(l.menu), p.x - l.rect.left, p.y - l.rect.top);
        const MenuItem* item = item_at(i, s.item);
        if (item && (item->flags & MF_SEPARATOR)) s.item = -1;
        return s;
    }
    if (!with_bar_) return s;
    if (system_ && entry_box(system_entry).contains(p.x, p.y)) {
        s.entry = system_entry;
        s.on_bar = true;
        return s;
    }
    Window* w = owner();
    if (!w || !bar_) return s;
    gdi::Box whole = window_box_on_screen(*w);
    gdi::Box bar = menu_bar_box(*w).offset(whole.left, whole.top);
    if (!bar.contains(p.x, p.y)) return s;
    s.on_bar = true;
    for (const BarItem& b : layout_menu_bar(bar_, bar.right - bar.left))
        if (b.box.offset(bar.left, bar.top).contains(p.x, p.y)) s.entry = b.position;
    return s;
}

// The pointer on an item of a popup: it is selected, and a submenu opens.
void MenuTracker::hover(size_t level, int position) {
    select(level, position, true);
    const MenuItem* item = item_at(level, position);
    if (item && (item->flags & MF_POPUP)) open_submenu(level, false);
}

void MenuTracker::press(const MenuSpot& s, const MSG& msg) {
    dragging_ = true;
    if (s.level >= 0) {
        if (s.item >= 0) hover(size_t(s.level), s.item);
        return;
    }
    if (s.entry) {
        int entry = *s.entry;
        if (entry == system_entry) {
            // A second press on the control box soon after the first closes the window.
            bool twice = entry_ == entry && box_press_time_ >= 0 &&
                         int64_t(msg.time) - box_press_time_ <= double_click_ms &&
                         std::abs(msg.pt.x - box_press_at_.x) <= double_click_distance &&
                         std::abs(msg.pt.y - box_press_at_.y) <= double_click_distance;
            box_press_time_ = msg.time;
            box_press_at_ = msg.pt;
            if (twice) {
                MenuItem* close = find_item(system_, SC_CLOSE, MF_BYCOMMAND).item();
                if (close && menu_item_usable(*close)) {
                    choice_ = MenuChoice{SC_CLOSE, true, MAKELPARAM(msg.pt.x, msg.pt.y)};
                    done_ = true;
                }
                return;
            }
        }
        if (entry_ == entry && !levels_.empty()) {
            press_closes_ = true;
            return;
        }
        select_entry(entry, true);
        open_entry(false);
        return;
    }
    // A press anywhere else ends the loop; the press goes no further.
    done_ = true;
}

void MenuTracker::move(const MenuSpot& s) {
    if (s.level >= 0) {
        hover(size_t(s.level), s.item);
        return;
    }
    if (s.entry) {
        if (entry_ != s.entry && (!levels_.empty() || dragging_)) {
            select_entry(*s.entry, true);
            open_entry(false);
        }
        return;
    }
    // Off the menus: the deepest popup shows no selection.
    if (!levels_.empty()) select(levels_.size() - 1, -1, true);
}

void MenuTracker::release(const MenuSpot& s, const MSG& msg) {
    bool was_dragging = std::exchange(dragging_, false);
    bool closes = std::exchange(press_closes_, false);
    if (!was_dragging) return;
    LPARAM where = MAKELPARAM(msg.pt.x, msg.pt.y);
    if (s.level >= 0) {
        if (s.item >= 0) choose(size_t(s.level), s.item, where);
        return;
    }
    if (s.entry) {
        if (closes && entry_ == s.entry)
            done_ = true;
        else
            choose_entry(*s.entry, where);
        return;
    }
    // Dragged off the menus and let go: nothing is chosen.
    if (!s.on_bar) done_ = true;
}

void MenuTracker::key(UINT vk) {
    switch (vk) {
    case VK_ESCAPE: escape(); break;
    case VK_LEFT: sideways(-1); break;
    case VK_RIGHT: sideways(1); break;
    case VK_UP: vertical(-1); break;
    case VK_DOWN: vertical(1); break;
    case VK_RETURN: enter(); break;
    case VK_MENU:
    case VK_F10:
        // The keys that open the menus close them again, and their release
        // does not open them anew.
        current()->input.menu_key = 0;
        done_ = true;
        break;
    default: break;
    }
}

void MenuTracker::move_entry(int step) {
    std::vector<int> all = entries();
    if (all.empty() || !entry_) return;
    auto at = std::find(all.begin(), all.end(), *entry_);
    long i = at == all.end() ? 0 : at - all.begin();
    long n = long(all.size());
    select_entry(all[size_t(((i + step) % n + n) % n)], false);
}

// Left and Right: into and out of submenus, and along the bar.
void MenuTracker::sideways(int step) {
    if (step < 0 && levels_.size() >= 2) {
        close_levels(levels_.size() - 1);
        return;
    }
    if (step > 0 && !levels_.empty()) {
        size_t last = levels_.size() - 1;
        const MenuItem* item = item_at(last, selected(last));
        if (item && (item->flags & MF_POPUP) && menu_item_usable(*item)) {
            open_submenu(last, true);
            return;
        }
    }
    if (!with_bar_ || !entry_) return;
    bool was_open = !levels_.empty();
    move_entry(step);
    if (was_open) open_entry(true);
}

// Up and Down: along the items of the deepest popup, past separators and
// round; on the bar, Down opens the popup.
void MenuTracker::vertical(int step) {
    if (levels_.empty()) {
        if (entry_ && entry_popup(*entry_)) open_entry(true);
        return;
    }
    size_t last = levels_.size() - 1;
    Menu* m = find_menu(levels_[last].menu);
    if (!m || m->items.empty()) return;
    int n = int(m->items.size());
    int at = selected(last);
    if (at < 0) at = step > 0 ? -1 : n;
    for (int k = 0; k < n; ++k) {
        at = ((at + step) % n + n) % n;
        if (!(m->items[size_t(at)].flags & MF_SEPARATOR)) {
            select(last, at, false);
            return;
        }
    }
}

void MenuTracker::enter() {
    if (levels_.empty()) {
        if (entry_) act_on_entry(*entry_);
        return;
    }
    size_t last = levels_.size() - 1;
    if (selected(last) >= 0) act_on(last, selected(last));
}

// Escape closes the deepest popup; with none open, it leaves the menus.
void MenuTracker::escape() {
    if (levels_.empty()) {
        done_ = true;
        return;
    }
    close_levels(levels_.size() - 1);
}

// A letter chooses the item it marks in the deepest popup (or on the bar):
// a popup opens, a command is chosen. Where several items share it, each
// press selects the next of them and nothing more.
void MenuTracker::mnemonic(unsigned char c) {
    if (c == '\r' || c == '\t' || c == '\b' || c == 0x1B) return;
    if (levels_.empty() && c == ' ' && system_ && with_bar_) {
        select_entry(system_entry, false);
        open_entry(true);
        return;
    }
    int wanted = std::toupper(c);
    Menu* m = find_menu(levels_.empty() ? bar_ : levels_.back().menu);
    std::vector<int> matches;
    for (size_t i = 0; m && i < m->items.size(); ++i)
        if (!(m->items[i].flags & MF_SEPARATOR) && mnemonic_of(m->items[i]) == wanted)
            matches.push_back(int(i));
    if (matches.empty()) {
        MessageBeep(0);
        return;
    }
    int current_item =
        levels_.empty() ? entry_.value_or(system_entry) : selected(levels_.size() - 1);
    int next = matches.front();
    for (int k : matches)
        if (k > current_item) {
            next = k;
            break;
        }
    if (levels_.empty()) {
        select_entry(next, false);
        if (matches.size() == 1) act_on_entry(next);
        return;
    }
    size_t last = levels_.size() - 1;
    select(last, next, false);
    if (matches.size() == 1) act_on(last, next);
}

} // namespace user
