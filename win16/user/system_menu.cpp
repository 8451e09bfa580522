// The system menu: made per window, its items grayed by the window's state.
#include "user/system_menu.h"

#include "user/menu.h"
#include "user/state.h"

namespace user {

namespace {

struct SystemItem {
    UINT command;
    const char* text;
};

// A window that can be sized, minimised or maximised gets the whole menu; a
// dialog's frame only the commands that apply to it.
bool takes_whole_menu(const Window& w) {
    return (w.style & (WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX)) != 0;
}

HMENU make_system_menu(const Window& w) {
    static constexpr SystemItem whole[] = {
        {SC_RESTORE, "&Restore"},     {SC_MOVE, "&Move"},         {SC_SIZE, "&Size"},
        {SC_MINIMIZE, "Mi&nimize"},   {SC_MAXIMIZE, "Ma&ximize"}, {0, nullptr},
        {SC_CLOSE, "&Close\tAlt+F4"},
    };
    static constexpr SystemItem dialog[] = {
        {SC_MOVE, "&Move"},
        {0, nullptr},
        {SC_CLOSE, "&Close\tAlt+F4"},
    };
    HMENU menu = CreatePopupMenu();
    auto append = [&](const auto& items) {
        for (const SystemItem& item : items)
            if (item.text)
                AppendMenu(menu, MF_STRING, item.command, item.text);
            else
                AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
    };
    if (takes_whole_menu(w))
        append(whole);
    else
        append(dialog);
    return menu;
}

void enable(HMENU menu, UINT command, bool on) {
    EnableMenuItem(menu, command, MF_BYCOMMAND | (on ? MF_ENABLED : MF_GRAYED));
}

} // namespace

HMENU system_menu(Window& w) {
    if (w.is_child() || !(w.style & WS_SYSMENU)) return HMENU();
    if (!find_menu(w.system_menu)) w.system_menu = make_system_menu(w);
    return w.system_menu;
}

void update_system_menu(Window& w) {
    HMENU menu = system_menu(w);
    if (!menu) return;
    bool iconic = w.iconic();
    enable(menu, SC_RESTORE, iconic);
    enable(menu, SC_MOVE, true);
    enable(menu, SC_SIZE, (w.style & WS_THICKFRAME) && !iconic);
    enable(menu, SC_MINIMIZE, (w.style & WS_MINIMIZEBOX) && !iconic);
    // The window system keeps no maximised state: no window can be maximised.
    enable(menu, SC_MAXIMIZE, false);
    enable(menu, SC_CLOSE, true);
}

void drop_system_menu(Window& w) {
    if (find_menu(w.system_menu)) destroy_menu(w.system_menu);
    w.system_menu = HMENU();
}

} // namespace user

using namespace user;

HMENU GetSystemMenu(HWND hwnd, BOOL revert) {
    Window* w = find(hwnd);
    if (!w) return HMENU();
    if (revert) {
        drop_system_menu(*w);
        return HMENU();
    }
    return system_menu(*w);
}
