// Menus: the handle table, loading from templates, the item queries and
// changes, and the layout of a menu bar.
#include "user/menu.h"

#include <algorithm>
#include <cstring>

#include "gdi/font.h"
#include "kernel/resources.h"
#include "kernel/templates.h"
#include "user/message.h"
#include "user/metrics.h"
#include "user/state.h"

namespace user {

// The table owns the menu, so the pointer is good only until that menu is destroyed. Adding other
// menus does not move it.
Menu* find_menu(HMENU menu) {
    State* s = current();
    if (!s || !menu) return nullptr;
    auto it = s->menus.by_handle.find(menu.value);
    return it == s->menus.by_handle.end() ? nullptr : it->second.get();
}

namespace {

// Handles count upwards and skip those still in use. When the counter comes round to 0, the null
// handle, it starts again at 0x10.
HMENU new_menu(bool popup) {
    Menus& menus = current()->menus;
    for (;;) {
        uint16_t v = menus.next_handle++;
        if (menus.next_handle == 0) menus.next_handle = 0x10;
        if (v && !menus.by_handle.count(v)) {
            auto m = std::make_unique<Menu>();
            m->is_popup = popup;
            menus.by_handle.emplace(v, std::move(m));
            return HMENU(v);
        }
    }
}

// Builds depth first: a popup and all below it are in the table before the item that holds its
// handle is added to the parent.
HMENU build(const std::vector<kernel::MenuItemTemplate>& items, bool popup) {
    HMENU handle = new_menu(popup);
    for (const auto& t : items) {
        MenuItem item;
        // MF_END marks the last entry of a template list and says nothing about the item. In the
        // Windows API it has the same value as MF_HILITE, so keeping it would highlight the last
        // item.
        item.flags = t.flags & ~UINT(MF_END);
        item.text = t.text;
        if (t.flags & MF_POPUP) {
            item.popup = build(t.items, true);
        } else {
            item.id = t.id;
            // A template writes a separator as an item with id 0 and no text.
            if (t.id == 0 && t.text.empty()) item.flags |= MF_SEPARATOR;
        }
        find_menu(handle)->items.push_back(std::move(item));
    }
    return handle;
}

// Searches depth first in menu order, so of two items with the same id the earlier wins. A popup
// is searched but never matches itself, and the result names the menu that directly holds the
// item.
ItemRef find_command(Menu* menu, UINT id) {
    if (!menu) return {};
    for (size_t i = 0; i < menu->items.size(); ++i) {
        MenuItem& item = menu->items[i];
        if (item.flags & MF_POPUP) {
            if (ItemRef r = find_command(find_menu(item.popup), id); r.menu) return r;
        } else if (item.id == id && !(item.flags & MF_SEPARATOR)) {
            return {menu, int(i)};
        }
    }
    return {};
}

// `path` works as a stack: a position is pushed before its item is tried and popped if nothing is
// found there. On success it holds the way to the item, on failure what it held before. The order
// must match find_command, so that both settle on the same item.
bool path_to(Menu* menu, UINT id, std::vector<int>& path) {
    if (!menu) return false;
    for (size_t i = 0; i < menu->items.size(); ++i) {
        MenuItem& item = menu->items[i];
        path.push_back(int(i));
        if (item.flags & MF_POPUP) {
            if (path_to(find_menu(item.popup), id, path)) return true;
        } else if (item.id == id && !(item.flags & MF_SEPARATOR)) {
            return true;
        }
        path.pop_back();
    }
    return false;
}

} // namespace

ShownText shown_text(const std::string& text) {
    ShownText out;
    for (size_t i = 0; i < text.size(); ++i) {
        // "Save && E&xit" is shown as "Save & Exit" with the underline at 8, the x. The first
        // marked letter wins, and a lone '&' at the very end is shown as it is.
        if (text[i] == '&' && i + 1 < text.size()) {
            ++i;
            if (text[i] != '&' && out.underline < 0) out.underline = int(out.text.size());
        }
        out.text += text[i];
    }
    return out;
}

// By position only this menu is looked at; by command its popups are searched too, so the menu in
// the result may not be the one passed in.
ItemRef find_item(HMENU menu, UINT item, UINT flags) {
    Menu* m = find_menu(menu);
    if (!m) return {};
    if (flags & MF_BYPOSITION) {
        if (item >= m->items.size()) return {};
        return {m, int(item)};
    }
    return find_command(m, item);
}

std::vector<int> path_to_command(HMENU menu, UINT id) {
    std::vector<int> path;
    path_to(find_menu(menu), id, path);
    return path;
}

std::vector<BarItem> layout_menu_bar(HMENU menu, int width) {
    std::vector<BarItem> out;
    Menu* m = find_menu(menu);
    if (!m) return out;
    const gdi::BitmapFont& font = gdi::system_font();
    int pad = font.metrics().tmAveCharWidth;
    int x = 0, line = 0;
    for (size_t i = 0; i < m->items.size(); ++i) {
        const MenuItem& item = m->items[i];
        int w = font.text_width(shown_text(item.text).text) + 2 * pad;
        bool breaks = (item.flags & (MF_MENUBREAK | MF_MENUBARBREAK)) != 0;
        if (x > 0 && (breaks || x + w > width)) {
            ++line;
            x = 0;
        }
        int left = x;
        // The Help item sits at the right end of its line.
        if ((item.flags & MF_HELP) && width - w > x) left = width - w;
        int top = line * menu_line_height;
        out.push_back({int(i), {left, top, left + w, top + menu_line_height}});
        // After a Help item moved to the right end, x equals the width, so an item that follows
        // goes to the next line.
        x = left + w;
    }
    return out;
}

// A bar with no items still takes one line. The extra pixel is added once for the whole bar: two
// lines give 2 * menu_line_height + 1.
int menu_bar_height(HMENU menu, int width) {
    int lines = 1;
    for (const BarItem& b : layout_menu_bar(menu, width))
        lines = std::max(lines, b.box.bottom / menu_line_height);
    return lines * menu_line_height + 1;
}

// The bar gets the window's width less the frame on both sides; child windows and windows without
// a menu get height 0. The result says whether the client area has to be laid out again, which is
// left to the caller.
bool update_menu_height(Window& w) {
    int f = frame_width(w.style, w.ex_style, true);
    int h = !w.is_child() && w.menu ? menu_bar_height(w.menu, w.width() - 2 * f) : 0;
    bool changed = h != w.menu_height;
    w.menu_height = h;
    return changed;
}

void destroy_menu(HMENU menu) {
    State* s = current();
    auto it = s->menus.by_handle.find(menu.value);
    if (it == s->menus.by_handle.end()) return;
    // The menu leaves the table before its popups are destroyed. The recursion erases from the
    // same table, and a menu that led back to itself would no longer be found, which ends the
    // recursion.
    std::unique_ptr<Menu> m = std::move(it->second);
    s->menus.by_handle.erase(it);
    for (const MenuItem& item : m->items)
        if (item.flags & MF_POPUP) destroy_menu(item.popup);
    // Handle numbers are used again, so a window that kept this one could later show an unrelated
    // menu.
    for (auto& [handle, w] : s->windows.by_handle)
        if (w->menu == menu) w->menu = HMENU();
}

// A window's menu bar changed: lay it out again; the client area follows.
void menu_bar_changed(HWND hwnd) {
    Window* w = find(hwnd);
    if (!w || w->is_child()) return;
    // The bar is painted again even when its height stays the same, as its items may have changed.
    w->ncpaint = true;
    if (update_menu_height(*w)) {
        // Measured after the new menu height is stored, so WM_SIZE carries the client size that is
        // left under the bar.
        gdi::Box c = client_box(*w);
        if (w->surface_id) update_content_area(*w);
        send(hwnd, WM_SIZE, w->iconic() ? SIZE_MINIMIZED : SIZE_RESTORED,
             MAKELPARAM(c.right - c.left, c.bottom - c.top));
    }
}

} // namespace user

using namespace user;

// Each call builds a new set of menus with handles of its own, so changing one leaves another
// loaded from the same resource as it was. The instance is not looked at.
HMENU LoadMenu(HINSTANCE, LPCSTR name) {
    if (!current()) return HMENU();
    const kernel::Resource* r = kernel::program_resources().find(kernel::RT_MENU, name);
    if (!r) return HMENU();
    auto items = kernel::parse_menu(r->data);
    if (!items) return HMENU();
    return build(*items, false);
}

HMENU CreateMenu() {
    return current() ? new_menu(false) : HMENU();
}

HMENU CreatePopupMenu() {
    return current() ? new_menu(true) : HMENU();
}

BOOL AppendMenu(HMENU menu, UINT flags, UINT idOrPopup, LPCSTR text) {
    Menu* m = find_menu(menu);
    if (!m) return FALSE;
    MenuItem item;
    // These flags tell how a call is meant, not what the item is like, so they are not stored.
    item.flags = flags & ~UINT(MF_BYPOSITION | MF_APPEND | MF_CHANGE | MF_DELETE | MF_REMOVE);
    if (flags & MF_POPUP) {
        // The handle is the low 16 bits of the argument. If it names no menu, nothing is appended.
        Menu* popup = find_menu(HMENU(uint16_t(idOrPopup)));
        if (!popup) return FALSE;
        // A menu made by CreateMenu becomes a popup once it is attached to another.
        popup->is_popup = true;
        item.popup = HMENU(uint16_t(idOrPopup));
    } else {
        item.id = idOrPopup;
    }
    if (!(flags & MF_SEPARATOR) && text) item.text = text;
    m->items.push_back(std::move(item));
    return TRUE;
}

HMENU GetMenu(HWND hwnd) {
    Window* w = find(hwnd);
    return w && !w->is_child() ? w->menu : HMENU();
}

// A null menu takes the bar away. The menu that was there is not destroyed and stays with the
// caller.
BOOL SetMenu(HWND hwnd, HMENU menu) {
    Window* w = find(hwnd);
    if (!w || w->is_child() || (menu && !find_menu(menu))) return FALSE;
    w->menu = menu;
    menu_bar_changed(hwnd);
    return TRUE;
}

BOOL HiliteMenuItem(HWND hwnd, HMENU menu, UINT item, UINT flags) {
    Window* w = find(hwnd);
    MenuItem* it = find_item(menu, item, flags).item();
    if (!w || !it) return FALSE;
    UINT before = it->flags & MF_HILITE;
    it->flags = (it->flags & ~UINT(MF_HILITE)) | (flags & MF_HILITE);
    // The frame is painted again only if the highlight really changed and the menu is this
    // window's own.
    if (before != (it->flags & MF_HILITE) && w->menu == menu) w->ncpaint = true;
    return TRUE;
}

// AppendMenu, CheckMenuItem and EnableMenuItem change the item alone; this call brings the
// window's bar up to date after them.
void DrawMenuBar(HWND hwnd) {
    menu_bar_changed(hwnd);
}

BOOL IsMenu(HMENU menu) {
    return find_menu(menu) != nullptr;
}

BOOL DestroyMenu(HMENU menu) {
    if (!find_menu(menu)) return FALSE;
    destroy_menu(menu);
    return TRUE;
}

HMENU GetSubMenu(HMENU menu, int position) {
    Menu* m = find_menu(menu);
    if (!m || position < 0 || size_t(position) >= m->items.size()) return HMENU();
    const MenuItem& item = m->items[size_t(position)];
    return (item.flags & MF_POPUP) ? item.popup : HMENU();
}

int GetMenuItemCount(HMENU menu) {
    Menu* m = find_menu(menu);
    return m ? int(m->items.size()) : -1;
}

// A popup has no command id and gives the same -1 as a position out of range.
UINT GetMenuItemID(HMENU menu, int position) {
    Menu* m = find_menu(menu);
    if (!m || position < 0 || size_t(position) >= m->items.size()) return UINT(-1);
    const MenuItem& item = m->items[size_t(position)];
    return (item.flags & MF_POPUP) ? UINT(-1) : item.id;
}

UINT GetMenuState(HMENU menu, UINT item, UINT flags) {
    ItemRef r = find_item(menu, item, flags);
    MenuItem* it = r.item();
    if (!it) return UINT(-1);
    UINT state = it->flags & UINT(MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_POPUP | MF_HILITE |
                                  MF_MENUBARBREAK | MF_MENUBREAK | MF_SEPARATOR);
    // A popup tells its number of items in the high byte.
    if (it->flags & MF_POPUP) {
        Menu* popup = find_menu(it->popup);
        // A popup of three items with no other flags gives 0x0310: 3 in the high byte and
        // MF_POPUP, 0x10, in the low. The mask drops flags above the low byte, which would be
        // mixed up with the count.
        state = UINT((popup ? popup->items.size() : 0) << 8) | (state & 0xFF);
    }
    return state;
}

int GetMenuString(HMENU menu, UINT item, LPSTR buffer, int max, UINT flags) {
    MenuItem* it = find_item(menu, item, flags).item();
    if (!it || !buffer || max <= 0) return 0;
    // One byte is kept for the terminating zero: with max 5, "Open..." becomes "Open" and 4 is
    // returned. The text is the stored one, with its '&' marks.
    size_t n = std::min(it->text.size(), size_t(max - 1));
    std::memcpy(buffer, it->text.data(), n);
    buffer[n] = '\0';
    return int(n);
}

// `check` carries both the new state and how `item` is to be found. The result is the old
// MF_CHECKED bit, 0 if it was clear, or -1 when there is no such item.
BOOL CheckMenuItem(HMENU menu, UINT item, UINT check) {
    MenuItem* it = find_item(menu, item, check).item();
    if (!it) return -1;
    UINT before = it->flags & MF_CHECKED;
    it->flags = (it->flags & ~UINT(MF_CHECKED)) | (check & MF_CHECKED);
    return BOOL(before);
}

BOOL EnableMenuItem(HMENU menu, UINT item, UINT enable) {
    MenuItem* it = find_item(menu, item, enable).item();
    if (!it) return -1;
    UINT before = it->flags & UINT(MF_GRAYED | MF_DISABLED);
    // Both bits are replaced together, so a call with neither set enables the item whichever of
    // them it had.
    it->flags = (it->flags & ~UINT(MF_GRAYED | MF_DISABLED)) | (enable & (MF_GRAYED | MF_DISABLED));
    return BOOL(before);
}
