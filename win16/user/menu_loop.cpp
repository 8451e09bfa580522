// The menu loop. Its state is the entry of the bar that is selected (the
// system menu counts as the entry left of the first item) and the popups
// open below it, each a window of its own with its selected item.
#include "user/menu_loop.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <optional>
#include <utility>
#include <vector>

#include "user/capture_loop.h"
#include "user/input.h"
#include "user/menu.h"
#include "user/menu_popup.h"
#include "user/nonclient.h"
#include "user/session.h"
#include "user/system_menu.h"

namespace user {

namespace {

// The system menu's place among the entries of the bar.
constexpr int system_entry = -1;

bool usable(const MenuItem& item) {
    return !(item.flags & (MF_GRAYED | MF_DISABLED | MF_SEPARATOR));
}

// The mnemonic of an item, in upper case, or 0.
int mnemonic_of(const MenuItem& item) {
    ShownText shown = shown_text(split_item_text(item.text).label);
    if (shown.underline < 0) return 0;
    return std::toupper(static_cast<unsigned char>(shown.text[size_t(shown.underline)]));
}

// Keeps a box of the screen on the desktop, moving it as little as it can.
gdi::Box on_desktop(gdi::Box b) {
    host::Size desk = host::desktop_size();
    int dx = std::max(0, b.right - desk.width), dy = std::max(0, b.bottom - desk.height);
    b = b.offset(-dx, -dy);
    return b.offset(std::max(0, -b.left), std::max(0, -b.top));
}

// One popup on the screen.
struct Level {
    HMENU menu;
    HWND window;
    bool system = false; // the system menu
    gdi::Box rect;       // on the screen
};

// What lies under the pointer.
struct Spot {
    int level = -1; // a popup's level, and its item there (-1 for none)
    int item = -1;
    std::optional<int> entry; // an entry of the bar, or the control box
    bool on_bar = false;      // the bar or the control box, on an entry or not
};

struct Choice {
    UINT id = 0;
    bool system = false;
    LPARAM where = 0; // the pointer, for a choice made with the mouse
};

class MenuLoop {
  public:
    MenuLoop(HWND owner, bool with_bar);
    ~MenuLoop();
    MenuLoop(const MenuLoop&) = delete;
    MenuLoop& operator=(const MenuLoop&) = delete;

    bool begin_from_key(char key);
    bool begin_from_mouse(int hit, POINT screen);
    bool begin_popup(HMENU menu, POINT at, UINT align);
    void run();

  private:
    HWND owner_;
    HMENU bar_, system_;
    bool with_bar_;
    std::optional<int> entry_;
    std::vector<Level> levels_;
    bool begun_ = false; // WM_INITMENU was sent
    bool done_ = false;
    bool dragging_ = false;       // the button went down on the menus and is still down
    bool press_closes_ = false;   // ... on the open entry: its release ends the loop
    int64_t box_press_time_ = -1; // the last press on the control box, for a double click
    POINT box_press_at_{};
    std::optional<Choice> choice_;

    Window* owner() const { return find(owner_); }
    bool alive() const { return !done_ && owner(); }
    std::vector<int> entries() const;
    HMENU entry_popup(int entry) const;
    MenuItem* bar_item(int entry) const;
    void initialise(HMENU menu);

    // Selection and popups.
    void show_entry(int entry, bool on);
    void select_entry(int entry, bool mouse);
    void open_entry(bool select_first);
    void open_level(HMENU menu, int position, bool system, gdi::Box anchor, bool beside,
                    bool select_first);
    void close_levels(size_t from);
    void select(size_t level, int position, bool mouse);
    void open_submenu(size_t level, bool select_first);
    void tell_selected(HMENU menu, int position, bool system, bool mouse);
    const MenuItem* item_at(size_t level, int position) const;
    int selected(size_t level) const { return popup_selection(levels_[level].window); }

    // Choices.
    void choose(size_t level, int position, LPARAM where);
    void choose_entry(int entry, LPARAM where);
    void act_on(size_t level, int position);
    void act_on_entry(int entry);

    // Input.
    bool take(const MSG& msg);
    Spot spot_at(POINT p) const;
    gdi::Box entry_box(int entry) const;
    void press(const Spot& s, const MSG& msg);
    void move(const Spot& s);
    void release(const Spot& s, const MSG& msg);
    void hover(size_t level, int position);
    void key(UINT vk);
    void sideways(int step);
    void vertical(int step);
    void enter();
    void escape();
    void mnemonic(unsigned char c);
    void move_entry(int step);
};

MenuLoop::MenuLoop(HWND owner, bool with_bar) : owner_(owner), with_bar_(with_bar) {
    current()->menu_owner = owner;
    if (Window* w = find(owner); w && with_bar) {
        bar_ = w->iconic() ? HMENU() : w->menu;
        if (!find_menu(bar_)) bar_ = HMENU();
        system_ = system_menu(*w);
    }
}

MenuLoop::~MenuLoop() {
    close_levels(0);
    if (entry_ && owner()) show_entry(*entry_, false);
    if (GetCapture() == owner_) ReleaseCapture();
    if (begun_ && owner()) send(owner_, WM_MENUSELECT, 0, MAKELPARAM(0xFFFF, 0));
    if (State* s = current()) s->menu_owner = HWND();
    if (choice_ && owner()) {
        if (choice_->system)
            PostMessage(owner_, WM_SYSCOMMAND, choice_->id, choice_->where);
        else
            PostMessage(owner_, WM_COMMAND, choice_->id, 0);
    }
}

std::vector<int> MenuLoop::entries() const {
    std::vector<int> out;
    if (system_) out.push_back(system_entry);
    if (Menu* m = find_menu(bar_))
        for (size_t i = 0; i < m->items.size(); ++i)
            out.push_back(int(i));
    return out;
}

HMENU MenuLoop::entry_popup(int entry) const {
    if (entry == system_entry) return system_;
    MenuItem* item = bar_item(entry);
    return item && (item->flags & MF_POPUP) ? item->popup : HMENU();
}

MenuItem* MenuLoop::bar_item(int entry) const {
    Menu* m = find_menu(bar_);
    if (!m || entry < 0 || size_t(entry) >= m->items.size()) return nullptr;
    return &m->items[size_t(entry)];
}

void MenuLoop::initialise(HMENU menu) {
    begun_ = true;
    send(owner_, WM_INITMENU, menu.value, 0);
}

// ---- Selection and popups -------------------------------------------------------------

void MenuLoop::show_entry(int entry, bool on) {
    Window* w = owner();
    if (!w) return;
    if (entry == system_entry) {
        w->system_box_hilite = on;
        w->ncpaint = true;
    } else {
        HiliteMenuItem(owner_, bar_, UINT(entry), MF_BYPOSITION | (on ? MF_HILITE : MF_UNHILITE));
    }
}

void MenuLoop::select_entry(int entry, bool mouse) {
    if (entry_ == entry) return;
    close_levels(0);
    if (entry_) show_entry(*entry_, false);
    entry_ = entry;
    show_entry(entry, true);
    if (entry == system_entry) {
        UINT flags = MF_POPUP | MF_HILITE | MF_SYSMENU | (mouse ? MF_MOUSESELECT : 0);
        send(owner_, WM_MENUSELECT, system_.value, MAKELPARAM(flags, system_.value));
    } else {
        tell_selected(bar_, entry, false, mouse);
    }
}

void MenuLoop::open_entry(bool select_first) {
    close_levels(0);
    if (!entry_) return;
    HMENU popup = entry_popup(*entry_);
    MenuItem* item = bar_item(*entry_);
    if (!popup || (item && !usable(*item))) return;
    bool system = *entry_ == system_entry;
    open_level(popup, system ? 0 : *entry_, system, entry_box(*entry_), false, select_first);
}

// Opens the popup `menu` below `anchor` (a bar entry) or beside it (an item of a popup).
void MenuLoop::open_level(HMENU menu, int position, bool system, gdi::Box anchor, bool beside,
                          bool select_first) {
    if (system)
        if (Window* w = owner()) update_system_menu(*w);
    send(owner_, WM_INITMENUPOPUP, menu.value, MAKELPARAM(position, system ? 1 : 0));
    if (!alive() || !find_menu(menu)) return;
    PopupLayout layout = layout_popup(menu);
    if (layout.items.empty()) return;
    gdi::Box box{0, 0, layout.width, layout.height};
    if (beside) {
        // To the right of the item, the first row level with it; to the left
        // where the desktop ends first.
        box = box.offset(anchor.right - popup_border, anchor.top - popup_border);
        if (box.right > host::desktop_size().width)
            box = box.offset(anchor.left - layout.width + popup_border - box.left, 0);
    } else {
        box = box.offset(anchor.left, anchor.bottom);
    }
    box = on_desktop(box);
    HWND window = open_popup_window(owner_, menu, box);
    if (!window) return;
    levels_.push_back({menu, window, system, box});
    if (!select_first) return;
    Menu* m = find_menu(menu);
    for (size_t i = 0; m && i < m->items.size(); ++i)
        if (!(m->items[i].flags & MF_SEPARATOR)) {
            select(levels_.size() - 1, int(i), false);
            break;
        }
}

void MenuLoop::close_levels(size_t from) {
    while (levels_.size() > from) {
        HWND window = levels_.back().window;
        levels_.pop_back();
        DestroyWindow(window);
    }
}

void MenuLoop::select(size_t level, int position, bool mouse) {
    if (level >= levels_.size() || selected(level) == position) return;
    close_levels(level + 1);
    set_popup_selection(levels_[level].window, position);
    if (position >= 0) tell_selected(levels_[level].menu, position, levels_[level].system, mouse);
}

void MenuLoop::open_submenu(size_t level, bool select_first) {
    const MenuItem* item = item_at(level, selected(level));
    if (!item || !(item->flags & MF_POPUP) || !usable(*item)) return;
    if (levels_.size() > level + 1) {
        if (select_first && selected(level + 1) < 0) {
            Menu* m = find_menu(levels_[level + 1].menu);
            for (size_t i = 0; m && i < m->items.size(); ++i)
                if (!(m->items[i].flags & MF_SEPARATOR)) {
                    select(level + 1, int(i), false);
                    break;
                }
        }
        return;
    }
    int position = selected(level);
    PopupLayout layout = layout_popup(levels_[level].menu);
    const Level& parent = levels_[level];
    gdi::Box row = layout.items[size_t(position)];
    gdi::Box anchor{parent.rect.left, parent.rect.top + row.top, parent.rect.right,
                    parent.rect.top + row.bottom};
    open_level(item->popup, position, parent.system, anchor, true, select_first);
}

void MenuLoop::tell_selected(HMENU menu, int position, bool system, bool mouse) {
    Menu* m = find_menu(menu);
    if (!m || position < 0 || size_t(position) >= m->items.size()) return;
    const MenuItem& item = m->items[size_t(position)];
    WPARAM which = (item.flags & MF_POPUP) ? item.popup.value : item.id;
    UINT flags = (item.flags &
                  UINT(MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_POPUP | MF_SEPARATOR | MF_HELP)) |
                 MF_HILITE | (mouse ? MF_MOUSESELECT : 0) | (system ? MF_SYSMENU : 0);
    send(owner_, WM_MENUSELECT, which, MAKELPARAM(flags, menu.value));
}

const MenuItem* MenuLoop::item_at(size_t level, int position) const {
    if (level >= levels_.size()) return nullptr;
    Menu* m = find_menu(levels_[level].menu);
    if (!m || position < 0 || size_t(position) >= m->items.size()) return nullptr;
    return &m->items[size_t(position)];
}

// ---- Choices ----------------------------------------------------------------------------

void MenuLoop::choose(size_t level, int position, LPARAM where) {
    const MenuItem* item = item_at(level, position);
    if (!item || (item->flags & MF_POPUP) || !usable(*item)) return;
    choice_ = Choice{item->id, levels_[level].system, where};
    done_ = true;
}

void MenuLoop::choose_entry(int entry, LPARAM where) {
    MenuItem* item = bar_item(entry);
    if (!item || (item->flags & MF_POPUP) || !usable(*item)) return;
    choice_ = Choice{item->id, false, where};
    done_ = true;
}

// Enter, or a mnemonic, on an item: a popup opens, a command is chosen.
void MenuLoop::act_on(size_t level, int position) {
    const MenuItem* item = item_at(level, position);
    if (!item) return;
    if (item->flags & MF_POPUP)
        open_submenu(level, true);
    else
        choose(level, position, 0);
}

void MenuLoop::act_on_entry(int entry) {
    if (entry_popup(entry))
        open_entry(true);
    else
        choose_entry(entry, 0);
}

// ---- Beginnings ---------------------------------------------------------------------

bool MenuLoop::begin_from_key(char key) {
    if (key == ' ') {
        if (!system_) {
            MessageBeep(0);
            return false;
        }
        initialise(system_);
        if (!alive()) return false;
        select_entry(system_entry, false);
        open_entry(true);
        return true;
    }
    Menu* bar = find_menu(bar_);
    bool has_items = bar && !bar->items.empty();
    if (key == 0) {
        // The first item of the bar; the control box when there is no bar.
        if (!has_items && !system_) return false;
        initialise(has_items ? bar_ : system_);
        if (!alive()) return false;
        select_entry(has_items ? 0 : system_entry, false);
        return true;
    }
    if (!has_items) {
        MessageBeep(0);
        return false;
    }
    initialise(bar_);
    if (!alive()) return false;
    mnemonic(static_cast<unsigned char>(key)); // beeps when no item has it
    return entry_.has_value();
}

bool MenuLoop::begin_from_mouse(int hit, POINT screen) {
    Spot s = spot_at(screen);
    if (!s.entry || (hit == HTSYSMENU) != (*s.entry == system_entry)) return false;
    initialise(*s.entry == system_entry ? system_ : bar_);
    if (!alive()) return false;
    dragging_ = GetKeyState(VK_LBUTTON) < 0;
    if (*s.entry == system_entry) {
        box_press_time_ = GetMessageTime();
        box_press_at_ = screen;
    }
    select_entry(*s.entry, true);
    open_entry(false);
    return true;
}

bool MenuLoop::begin_popup(HMENU menu, POINT at, UINT align) {
    initialise(menu);
    if (!alive()) return false;
    PopupLayout layout = layout_popup(menu);
    int x = at.x;
    if (align & TPM_RIGHTALIGN)
        x -= layout.width;
    else if (align & TPM_CENTERALIGN)
        x -= layout.width / 2;
    dragging_ = GetKeyState(VK_LBUTTON) < 0;
    open_level(menu, 0, false, gdi::Box{x, at.y, x, at.y}, false, false);
    return !levels_.empty();
}

void MenuLoop::run() {
    if (done_ || !owner()) return;
    run_capture_loop(owner_, [this](const MSG& msg) { return take(msg); });
}

// ---- Input ----------------------------------------------------------------------------

bool MenuLoop::take(const MSG& msg) {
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

gdi::Box MenuLoop::entry_box(int entry) const {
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

Spot MenuLoop::spot_at(POINT p) const {
    Spot s;
    for (size_t i = levels_.size(); i-- > 0;) {
        const Level& l = levels_[i];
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
void MenuLoop::hover(size_t level, int position) {
    select(level, position, true);
    const MenuItem* item = item_at(level, position);
    if (item && (item->flags & MF_POPUP)) open_submenu(level, false);
}

void MenuLoop::press(const Spot& s, const MSG& msg) {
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
                if (close && usable(*close)) {
                    choice_ = Choice{SC_CLOSE, true, MAKELPARAM(msg.pt.x, msg.pt.y)};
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

void MenuLoop::move(const Spot& s) {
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

void MenuLoop::release(const Spot& s, const MSG& msg) {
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

void MenuLoop::key(UINT vk) {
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

void MenuLoop::move_entry(int step) {
    std::vector<int> all = entries();
    if (all.empty() || !entry_) return;
    auto at = std::find(all.begin(), all.end(), *entry_);
    long i = at == all.end() ? 0 : at - all.begin();
    long n = long(all.size());
    select_entry(all[size_t(((i + step) % n + n) % n)], false);
}

// Left and Right: into and out of submenus, and along the bar.
void MenuLoop::sideways(int step) {
    if (step < 0 && levels_.size() >= 2) {
        close_levels(levels_.size() - 1);
        return;
    }
    if (step > 0 && !levels_.empty()) {
        size_t last = levels_.size() - 1;
        const MenuItem* item = item_at(last, selected(last));
        if (item && (item->flags & MF_POPUP) && usable(*item)) {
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
void MenuLoop::vertical(int step) {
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

void MenuLoop::enter() {
    if (levels_.empty()) {
        if (entry_) act_on_entry(*entry_);
        return;
    }
    size_t last = levels_.size() - 1;
    if (selected(last) >= 0) act_on(last, selected(last));
}

// Escape closes the deepest popup; with none open, it leaves the menus.
void MenuLoop::escape() {
    if (levels_.empty()) {
        done_ = true;
        return;
    }
    close_levels(levels_.size() - 1);
}

// A letter chooses the item it marks in the deepest popup (or on the bar):
// a popup opens, a command is chosen. Where several items share it, each
// press selects the next of them and nothing more.
void MenuLoop::mnemonic(unsigned char c) {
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

} // namespace

std::string menu_refusal(const Window& w, bool bar) {
    if (!IsWindowVisible(w.handle)) return "the window is hidden";
    if (bar && w.iconic()) return "the window is minimised";
    if (!w.enabled()) return "the window is disabled";
    if (current()->menu_owner) return "a menu is open";
    if (bar && !find_menu(w.menu)) return "the window has no menu";
    return {};
}

void menu_from_key(HWND hwnd, char key) {
    Window* w = find(hwnd);
    if (!w) return;
    w = top_level_of(*w);
    if (!menu_refusal(*w, false).empty()) return;
    MenuLoop loop(w->handle, true);
    if (loop.begin_from_key(key)) loop.run();
}

void menu_from_mouse(HWND hwnd, int hit, POINT screen) {
    Window* w = find(hwnd);
    if (!w || w->is_child() || !menu_refusal(*w, false).empty()) return;
    MenuLoop loop(hwnd, true);
    if (loop.begin_from_mouse(hit, screen)) loop.run();
}

bool track_popup_menu(HMENU menu, HWND owner, POINT at, UINT align) {
    Window* w = find(owner);
    if (!w || !find_menu(menu) || current()->menu_owner || !w->enabled()) return false;
    MenuLoop loop(owner, false);
    if (!loop.begin_popup(menu, at, align)) return false;
    loop.run();
    return true;
}

} // namespace user

BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int, HWND hwnd, LPCRECT) {
    return user::track_popup_menu(menu, hwnd, POINT{int16_t(x), int16_t(y)}, flags) ? TRUE : FALSE;
}
