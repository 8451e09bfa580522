// The menu loop's state and its moves: the entry of the bar that is
// selected (the system menu counts as the entry left of the first item) and
// the popups open below it, each a window of its own with its selected item.
// Input comes to it from the loop in menu_loop.cpp.
#pragma once

#include <optional>
#include <vector>

#include <windows.h>

#include "gdi/region.h"
#include "user/menu.h"
#include "user/menu_popup.h"
#include "user/state.h"

namespace user {

// Sends `owner` the WM_MENUSELECT of item `position` of `menu` being
// selected: its command (or its popup's handle), its state with MF_HILITE and
// `extra_flags` (MF_MOUSESELECT, MF_SYSMENU), and the menu.
void send_menu_select(HWND owner, HMENU menu, int position, UINT extra_flags);

// The system menu's place among the entries of the bar.
constexpr int system_entry = -1;

// Whether an item can be chosen: neither grayed, disabled nor a separator.
bool menu_item_usable(const MenuItem& item);
// The mnemonic of an item, in upper case, or 0.
int mnemonic_of(const MenuItem& item);
// The position of the first item of `menu` that is no separator, or -1.
int first_item(HMENU menu);

// One popup on the screen.
struct MenuLevel {
    HMENU menu;
    HWND window;
    bool system = false; // the system menu
    gdi::Box rect;       // on the screen
};

// What lies under the pointer.
struct MenuSpot {
    int level = -1; // a popup's level, and its item there (-1 for none)
    int item = -1;
    std::optional<int> entry; // an entry of the bar, or the control box
    bool on_bar = false;      // the bar or the control box, on an entry or not
};

struct MenuChoice {
    UINT id = 0;
    bool system = false;
    LPARAM where = 0; // the pointer, for a choice made with the mouse
};

// One run of the menu loop for the window `owner`: its menu bar and system
// menu (`with_bar`), or a lone popup. A `begin_` call sets the first
// selection up (false: there is nothing to show), `run` takes the input
// until the loop ends; the end closes every popup and posts the choice.
class MenuTracker {
  public:
    MenuTracker(HWND owner, bool with_bar);
    ~MenuTracker();
    MenuTracker(const MenuTracker&) = delete;
    MenuTracker& operator=(const MenuTracker&) = delete;

    bool begin_from_key(char key);
    bool begin_from_mouse(int hit, POINT screen);
    bool begin_popup(HMENU menu, POINT at, UINT align);
    void run();

  private:
    HWND owner_;
    HMENU bar_, system_;
    bool with_bar_;
    std::optional<int> entry_;
    std::vector<MenuLevel> levels_;
    bool begun_ = false; // WM_INITMENU was sent
    bool done_ = false;
    bool dragging_ = false;       // the button went down on the menus and is still down
    bool press_closes_ = false;   // ... on the open entry: its release ends the loop
    int64_t box_press_time_ = -1; // the last press on the control box, for a double click
    POINT box_press_at_{};
    std::optional<MenuChoice> choice_;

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
    MenuSpot spot_at(POINT p) const;
    gdi::Box entry_box(int entry) const;
    void press(const MenuSpot& s, const MSG& msg);
    void move(const MenuSpot& s);
    void release(const MenuSpot& s, const MSG& msg);
    void hover(size_t level, int position);
    void key(UINT vk);
    void sideways(int step);
    void vertical(int step);
    void enter();
    void escape();
    void mnemonic(unsigned char c);
    void move_entry(int step);
};

} // namespace user
