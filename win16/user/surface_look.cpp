/*
 * Turns a window's style, class and chain of owners into the host's view of it: frame flags, icon
 * pixels and a title drawn to a bitmap. The two senders do nothing for a menu popup or a window
 * with no surface id, so they have effect only once the surface exists.
 */
#include "user/surface_look.h"

#include <string_view>
#include <vector>

#include "gdi/font.h"
#include "gdi/icon.h"
#include "user/menu_popup.h"
#include "user/state.h"

namespace user {

namespace {

bool is_popup_menu(const Window& w) {
    return w.cls && w.cls == find_class(popup_menu_class);
}

HICON class_icon(const Window& w) {
    return w.cls ? w.cls->icon : HICON();
}

} // namespace

host::Frame frame_of(const Window& w) {
    host::Frame f;
    f.popup_menu = is_popup_menu(w);
    // WS_CAPTION is two bits, WS_BORDER and WS_DLGFRAME, so both must be set; a plain border gives
    // no caption.
    f.caption = !f.popup_menu && (w.style & WS_CAPTION) == WS_CAPTION;
    f.system_menu = f.caption && (w.style & WS_SYSMENU);
    f.minimize_box = f.caption && (w.style & WS_MINIMIZEBOX);
    f.maximize_box = f.caption && (w.style & WS_MAXIMIZEBOX);
    f.sizable = !f.popup_menu && (w.style & WS_THICKFRAME);
    f.dialog = !f.popup_menu && !f.sizable && find(w.owner) != nullptr;
    return f;
}

HICON icon_of(const Window& w) {
    // Starts at the window itself and climbs its owners; the nearest class icon wins.
    for (const Window* t = &w; t; t = find(t->owner))
        if (HICON icon = class_icon(*t)) return icon;
    // The task's own window: a window of its own (no owner) whose class has one.
    for (HWND t : current()->windows.top_levels)
        if (const Window* o = find(t); o && !find(o->owner) && class_icon(*o))
            return class_icon(*o);
    return HICON();
}

void send_surface_icon(const Window& w) {
    if (!w.surface_id || is_popup_menu(w)) return;
    gdi::IconImage icon = gdi::icon_pixels(icon_of(w));
    host::set_surface_icon(w.surface_id, {icon.argb.data(), icon.width, icon.height});
}

void send_icon_title(const Window& w) {
    if (!w.surface_id || is_popup_menu(w)) return;
    std::string_view text = w.text;
    // For "Ab  " the last non-blank is at 1, so 2 characters stay; for all blanks, npos + 1 wraps
    // to 0 and leaves nothing.
    text = text.substr(0, text.find_last_not_of(' ') + 1);
    const gdi::BitmapFont& font = gdi::system_font();
    int width = font.text_width(text), height = font.height();
    std::vector<uint32_t> pixels(size_t(width) * size_t(height), 0);
    int left = 0;
    for (char ch : text) {
        auto c = static_cast<unsigned char>(ch);
        font.each_pixel(c, [&](int x, int y) {
            // Opaque black in ARGB; untouched pixels stay 0, fully transparent.
            pixels[size_t(y) * size_t(width) + size_t(left + x)] = 0xFF000000;
        });
        left += font.char_width(c);
    }
    host::set_icon_title(w.surface_id, {pixels.data(), width, height});
}

} // namespace user
