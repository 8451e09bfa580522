// The menu loop's state: the selected entry, the popups that open and close, the
// choice, and how each beginning sets them up.
#include "user/menu_tracker.h"

#include <algorithm>
#include <cctype>

#include "user/capture_loop.h"
#include "user/menu_popup.h"
#include "user/message.h"
#include "user/nonclient.h"
#include "user/state.h"
#include "user/system_menu.h"

namespace user {

// The state of the loop is one selected entry plus a stack of open popups, the deepest last. A
// begin function announces the menu to the owner and selects or opens something; run then feeds
// messages to take until the loop is done. Popups are pushed by open_level and popped by
// close_levels, while selection changes are reported with WM_MENUSELECT. Sending runs the
// application's code, which may destroy the owner or a menu, so the begin functions and open_level
// check again afterwards. A choice is only recorded in the loop, and the destructor posts it after
// tidying up.
void send_menu_select(HWND owner, HMENU menu, int position, UINT extra_flags) {
    Menu* m = find_menu(menu);
    if (!m || position < 0 || size_t(position) >= m->items.size()) return;
    const MenuItem& item = m->items[size_t(position)];
    WPARAM which = (item.flags & MF_POPUP) ? item.popup.value : item.id;
    UINT flags = (item.flags &
                  UINT(MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_POPUP | MF_SEPARATOR | MF_HELP)) |
                 MF_HILITE | extra_flags;
    send(owner, WM_MENUSELECT, which, MAKELPARAM(flags, menu.value));
}

namespace {

// Keeps a box of the screen on the desktop, moving it as little as it can.
gdi::Box on_desktop(gdi::Box b) {
    host::Size desk = host::desktop_size();
    // Right and bottom are corrected first, left and top last, so a box too large for the desktop
    // keeps its top-left corner in view. On a desktop 640 wide, a box from 0 to 700 moves to -60
    // and then back to 0.
    int dx = std::max(0, b.right - desk.width), dy = std::max(0, b.bottom - desk.height);
    b = b.offset(-dx, -dy);
    return b.offset(std::max(0, -b.left), std::max(0, -b.top));
}

} // namespace

bool menu_item_usable(const MenuItem& item) {
    return !(item.flags & (MF_GRAYED | MF_DISABLED | MF_SEPARATOR));
}

int mnemonic_of(const MenuItem& item) {
    // Only the label counts, so an ampersand after the tab marks nothing. The letter is
    // upper-cased to match the typed one in mnemonic, and 0 means that none is marked.
    ShownText shown = shown_text(split_item_text(item.text).label);
    if (shown.underline < 0) return 0;
    return std::toupper(static_cast<unsigned char>(shown.text[size_t(shown.underline)]));
}

int first_item(HMENU menu) {
    Menu* m = find_menu(menu);
    for (size_t i = 0; m && i < m->items.size(); ++i)
        if (!(m->items[i].flags & MF_SEPARATOR)) return int(i);
    return -1;
}

MenuTracker::MenuTracker(HWND owner, bool with_bar) : owner_(owner), with_bar_(with_bar) {
    // Set before any message is sent, so that a handler which tries to open another menu is
    // refused.
    current()->menu_owner = owner;
    if (Window* w = find(owner); w && with_bar) {
        // A minimised window shows no bar, so only its system menu can be used.
        bar_ = w->iconic() ? HMENU() : w->menu;
        if (!find_menu(bar_)) bar_ = HMENU();
        system_ = system_menu(*w);
    }
}

MenuTracker::~MenuTracker() {
    close_levels(0);
    // The owner is looked up again before each step, since closing popups and sending messages can
    // run code that destroys it.
    if (entry_ && owner()) show_entry(*entry_, false);
    if (GetCapture() == owner_) ReleaseCapture();
    if (begun_ && owner()) send(owner_, WM_MENUSELECT, 0, MAKELPARAM(0xFFFF, 0));
    // Cleared before the command is posted, so its handler can open a menu again.
    if (State* s = current()) s->menu_owner = HWND();
    if (choice_ && owner()) {
        if (choice_->system)
            PostMessage(owner_, WM_SYSCOMMAND, choice_->id, choice_->where);
        else
            PostMessage(owner_, WM_COMMAND, choice_->id, 0);
    }
}

std::vector<int> MenuTracker::entries() const {
    std::vector<int> out;
    // The control box comes before the bar items, and move_entry wraps round: Left from the first
    // item reaches the box, and Left again the last item.
    if (system_) out.push_back(system_entry);
    if (Menu* m = find_menu(bar_))
        for (size_t i = 0; i < m->items.size(); ++i)
            out.push_back(int(i));
    return out;
}

HMENU MenuTracker::entry_popup(int entry) const {
    if (entry == system_entry) return system_;
    MenuItem* item = bar_item(entry);
    return item && (item->flags & MF_POPUP) ? item->popup : HMENU();
}

MenuItem* MenuTracker::bar_item(int entry) const {
    Menu* m = find_menu(bar_);
    if (!m || entry < 0 || size_t(entry) >= m->items.size()) return nullptr;
    return &m->items[size_t(entry)];
}

void MenuTracker::initialise(HMENU menu) {
    // Tells the destructor that WM_INITMENU went out, so that the closing WM_MENUSELECT is sent to
    // match it.
    begun_ = true;
    send(owner_, WM_INITMENU, menu.value, 0);
}

// ---- Selection and popups -------------------------------------------------------------

void MenuTracker::show_entry(int entry, bool on) {
    Window* w = owner();
    if (!w) return;
    if (entry == system_entry) {
        // The control box is no item of the bar, so its highlight is a flag of the window, shown
        // when the nonclient area is painted again.
        w->system_box_hilite = on;
        w->ncpaint = true;
    } else {
        HiliteMenuItem(owner_, bar_, UINT(entry), MF_BYPOSITION | (on ? MF_HILITE : MF_UNHILITE));
    }
}

void MenuTracker::select_entry(int entry, bool mouse) {
    // Selecting the same entry again must not close its popup or repeat WM_MENUSELECT.
    if (entry_ == entry) return;
    close_levels(0);
    if (entry_) show_entry(*entry_, false);
    entry_ = entry;
    show_entry(entry, true);
    if (entry == system_entry) {
        // Built by hand because the system menu as a whole is not an item that send_menu_select
        // could look up.
        UINT flags = MF_POPUP | MF_HILITE | MF_SYSMENU | (mouse ? MF_MOUSESELECT : 0);
        send(owner_, WM_MENUSELECT, system_.value, MAKELPARAM(flags, system_.value));
    } else {
        tell_selected(bar_, entry, false, mouse);
    }
}

void MenuTracker::open_entry(bool select_first) {
    close_levels(0);
    if (!entry_) return;
    HMENU popup = entry_popup(*entry_);
    MenuItem* item = bar_item(*entry_);
    // A grayed entry stays selected with nothing open below it.
    if (!popup || (item && !menu_item_usable(*item))) return;
    bool system = *entry_ == system_entry;
    open_level(popup, system ? 0 : *entry_, system, entry_box(*entry_), false, select_first);
}

// Opens the popup `menu` below `anchor` (a bar entry) or beside it (an item of a popup).
void MenuTracker::open_level(HMENU menu, int position, bool system, gdi::Box anchor, bool beside,
                             bool select_first) {
    if (system)
        if (Window* w = owner()) update_system_menu(*w);
    // The system menu is brought up to date before this message, so changes made by its handler
    // stand. The layout is taken afterwards to include them.
    send(owner_, WM_INITMENUPOPUP, menu.value, MAKELPARAM(position, system ? 1 : 0));
    if (!alive() || !find_menu(menu)) return;
    PopupLayout layout = layout_popup(menu);
    if (layout.items.empty()) return;
    gdi::Box box{0, 0, layout.width, layout.height};
    if (beside) {
        // To the right of the item, the first row level with it; to the left
        // where the desktop ends first.
        box = box.offset(anchor.right - popup_border, anchor.top - popup_border);
        // With an anchor from 500 to 620, a popup 100 wide and a desktop of 640, the box would
        // span 619 to 719, so it goes to 401 to 501. On either side it overlaps the parent by the
        // one-pixel border.
        if (box.right > host::desktop_size().width)
            box = box.offset(anchor.left - layout.width + popup_border - box.left, 0);
    } else {
        box = box.offset(anchor.left, anchor.bottom);
    }
    box = on_desktop(box);
    HWND window = open_popup_window(owner_, menu, box);
    if (!window) return;
    levels_.push_back({menu, window, system, box});
    if (select_first) select(levels_.size() - 1, first_item(menu), false);
}

void MenuTracker::close_levels(size_t from) {
    while (levels_.size() > from) {
        HWND window = levels_.back().window;
        // The level leaves the stack before its window is destroyed, so code run by the
        // destruction does not find a level with a dying window.
        levels_.pop_back();
        DestroyWindow(window);
    }
}

void MenuTracker::select(size_t level, int position, bool mouse) {
    // Staying on the same item keeps its submenu open; moving to another closes all deeper popups.
    // A position of -1 clears the highlight without telling the owner.
    if (level >= levels_.size() || selected(level) == position) return;
    close_levels(level + 1);
    set_popup_selection(levels_[level].window, position);
    if (position >= 0) tell_selected(levels_[level].menu, position, levels_[level].system, mouse);
}

void MenuTracker::open_submenu(size_t level, bool select_first) {
    const MenuItem* item = item_at(level, selected(level));
    if (!item || !(item->flags & MF_POPUP) || !menu_item_usable(*item)) return;
    // A deeper level can only belong to the selected item, because select closes the deeper ones
    // on a change. It is kept, and the keyboard merely moves into it.
    if (levels_.size() > level + 1) {
        if (select_first && selected(level + 1) < 0)
            select(level + 1, first_item(levels_[level + 1].menu), false);
        return;
    }
    int position = selected(level);
    PopupLayout layout = layout_popup(levels_[level].menu);
    const MenuLevel& parent = levels_[level];
    gdi::Box row = layout.items[size_t(position)];
    gdi::Box anchor{parent.rect.left, parent.rect.top + row.top, parent.rect.right,
                    parent.rect.top + row.bottom};
    // The system flag is inherited, so a command in a submenu of the system menu is also posted as
    // WM_SYSCOMMAND.
    open_level(item->popup, position, parent.system, anchor, true, select_first);
}

void MenuTracker::tell_selected(HMENU menu, int position, bool system, bool mouse) {
    send_menu_select(owner_, menu, position,
                     (mouse ? MF_MOUSESELECT : 0) | (system ? MF_SYSMENU : 0));
}

const MenuItem* MenuTracker::item_at(size_t level, int position) const {
    if (level >= levels_.size()) return nullptr;
    Menu* m = find_menu(levels_[level].menu);
    if (!m || position < 0 || size_t(position) >= m->items.size()) return nullptr;
    // The pointer leads into the menu's own vector, so it holds only until the items change.
    return &m->items[size_t(position)];
}

// ---- Choices ----------------------------------------------------------------------------

void MenuTracker::choose(size_t level, int position, LPARAM where) {
    const MenuItem* item = item_at(level, position);
    // A popup or an unusable item leaves the loop running, so letting the button go on one chooses
    // nothing.
    if (!item || (item->flags & MF_POPUP) || !menu_item_usable(*item)) return;
    choice_ = MenuChoice{item->id, levels_[level].system, where};
    done_ = true;
}

void MenuTracker::choose_entry(int entry, LPARAM where) {
    MenuItem* item = bar_item(entry);
    if (!item || (item->flags & MF_POPUP) || !menu_item_usable(*item)) return;
    choice_ = MenuChoice{item->id, false, where};
    done_ = true;
}

// Enter, or a mnemonic, on an item: a popup opens, a command is chosen.
void MenuTracker::act_on(size_t level, int position) {
    // The item must already be selected, since open_submenu works from the selection and not from
    // this position.
    const MenuItem* item = item_at(level, position);
    if (!item) return;
    if (item->flags & MF_POPUP)
        open_submenu(level, true);
    else
        choose(level, position, 0);
}

void MenuTracker::act_on_entry(int entry) {
    if (entry_popup(entry))
        open_entry(true);
    else
        choose_entry(entry, 0);
}

// ---- Beginnings ---------------------------------------------------------------------

bool MenuTracker::begin_from_key(char key) {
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
    // Without a match nothing is selected and the loop does not start. A bar command chosen here
    // has already set done_, so run returns at once and the destructor posts it.
    return entry_.has_value();
}

bool MenuTracker::begin_from_mouse(int hit, POINT screen) {
    MenuSpot s = spot_at(screen);
    // The reported hit and the entry found at the point must agree on whether it is the control
    // box.
    if (!s.entry || (hit == HTSYSMENU) != (*s.entry == system_entry)) return false;
    initialise(*s.entry == system_entry ? system_ : bar_);
    if (!alive()) return false;
    // The button may be up again by now; release then ignores a stray button-up instead of
    // choosing with it.
    dragging_ = GetKeyState(VK_LBUTTON) < 0;
    if (*s.entry == system_entry) {
        // The opening press counts as the first of two, so press can close the window on a quick
        // second one.
        box_press_time_ = GetMessageTime();
        box_press_at_ = screen;
    }
    select_entry(*s.entry, true);
    open_entry(false);
    return true;
}

bool MenuTracker::begin_popup(HMENU menu, POINT at, UINT align) {
    initialise(menu);
    if (!alive()) return false;
    PopupLayout layout = layout_popup(menu);
    int x = at.x;
    if (align & TPM_RIGHTALIGN)
        x -= layout.width;
    else if (align & TPM_CENTERALIGN)
        x -= layout.width / 2;
    dragging_ = GetKeyState(VK_LBUTTON) < 0;
    // The anchor has no size, so the popup's top-left corner lands on it. For a width of 100 at
    // 200, x is 200, 150 when centred, or 100 when right-aligned.
    open_level(menu, 0, false, gdi::Box{x, at.y, x, at.y}, false, false);
    // No level was pushed if the menu vanished, has no items or its window could not be created.
    return !levels_.empty();
}

void MenuTracker::run() {
    if (done_ || !owner()) return;
    run_capture_loop(owner_, [this](const MSG& msg) { return take(msg); });
}

} // namespace user
