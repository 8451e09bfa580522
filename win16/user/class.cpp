// RegisterClass and the class queries.
#include "user/class.h"

#include <cstring>
#include <strings.h>

#include "user/state.h"

namespace user {

// Names that differ only in case are neither less nor greater, so the map takes "Edit" and "EDIT"
// as one key.
bool NameLess::operator()(const std::string& a, const std::string& b) const {
    return strcasecmp(a.c_str(), b.c_str()) < 0;
}

// Hands out shared ownership, so a record lives as long as someone holds it. A number in place of
// a name finds nothing.
std::shared_ptr<const WindowClass> find_class(LPCSTR name) {
    State* s = current();
    if (!s || !name || IS_INTRESOURCE(name)) return nullptr;
    auto it = s->classes.by_name.find(name);
    return it == s->classes.by_name.end() ? nullptr : it->second;
}

namespace {

// Copies the fields of the caller's record, the texts included.
WindowClass copy_of(const WNDCLASS& wc) {
    WindowClass c;
    c.name = wc.lpszClassName;
    c.style = wc.style;
    c.proc = wc.lpfnWndProc;
    c.cls_extra = wc.cbClsExtra > 0 ? wc.cbClsExtra : 0;
    c.wnd_extra = wc.cbWndExtra > 0 ? wc.cbWndExtra : 0;
    c.instance = wc.hInstance;
    c.icon = wc.hIcon;
    c.cursor = wc.hCursor;
    c.background = wc.hbrBackground;
    // The number test comes first, because a number packed in the pointer must not be read as
    // text.
    if (wc.lpszMenuName && IS_INTRESOURCE(wc.lpszMenuName))
        c.menu_number = uint16_t(uintptr_t(wc.lpszMenuName));
    else if (wc.lpszMenuName)
        c.menu_name = wc.lpszMenuName;
    return c;
}

} // namespace

} // namespace user

using namespace user;

BOOL RegisterClass(const WNDCLASS* wc) {
    State* s = current();
    // The pointer is tested before its first character is read; an empty name is refused.
    if (!s || !wc || !wc->lpszClassName || IS_INTRESOURCE(wc->lpszClassName) ||
        !*wc->lpszClassName || !wc->lpfnWndProc)
        return FALSE;
    if (s->classes.by_name.count(wc->lpszClassName)) return FALSE;
    auto c = std::make_shared<const WindowClass>(copy_of(*wc));
    // std::move only casts here, so `c->name` can still be read whichever argument is evaluated
    // first.
    s->classes.by_name.emplace(c->name, std::move(c));
    return TRUE;
}

BOOL UnregisterClass(LPCSTR className, HINSTANCE) {
    State* s = current();
    auto c = find_class(className);
    if (!c) return FALSE;
    // Windows are matched by the identity of the record, not by name.
    for (const auto& [handle, w] : s->windows.by_handle)
        if (w->cls == c) return FALSE; // windows of the class still live
    // The local `c` keeps the record, and with it the name used as the key, alive during the
    // erase.
    s->classes.by_name.erase(c->name);
    return TRUE;
}

// The name and a textual menu name point into the class record and are good only while it lives.
BOOL GetClassInfo(HINSTANCE, LPCSTR className, WNDCLASS* wc) {
    auto c = find_class(className);
    if (!c || !wc) return FALSE;
    wc->style = c->style;
    wc->lpfnWndProc = c->proc;
    wc->cbClsExtra = int16_t(c->cls_extra);
    wc->cbWndExtra = int16_t(c->wnd_extra);
    wc->hInstance = c->instance;
    wc->hIcon = c->icon;
    wc->hCursor = c->cursor;
    wc->hbrBackground = c->background;
    wc->lpszMenuName = c->has_menu() ? c->menu_resource() : nullptr;
    wc->lpszClassName = c->name.c_str();
    return TRUE;
}

int GetClassName(HWND hwnd, LPSTR buffer, int max) {
    Window* w = find(hwnd);
    if (!w || !w->cls || !buffer || max <= 0) return 0;
    // One byte is kept for the terminator: "button" with max 5 gives "butt" and returns 4.
    size_t n = std::min(w->cls->name.size(), size_t(max - 1));
    std::memcpy(buffer, w->cls->name.data(), n);
    buffer[n] = '\0';
    return int(n);
}
