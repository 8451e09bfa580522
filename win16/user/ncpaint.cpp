// Drawing frames, captions and menu bars straight into a window's surface,
// in the colours of the system's default scheme.
#include <algorithm>
#include <string_view>

#include "gdi/font.h"
#include "host/host.h"
#include "user/menu.h"
#include "user/nonclient.h"
#include "user/paint.h"
#include "user/state.h"

namespace user {

namespace {

// A colour of the scheme as a surface pixel (0x00RRGGBB).
uint32_t pixel_of(int sys_color) {
    // A COLORREF holds red in its lowest byte and a surface pixel holds it in the third, so red
    // and blue change places: 0x00030201 becomes 0x00010203.
    COLORREF c = GetSysColor(sys_color);
    return uint32_t(GetRValue(c)) << 16 | uint32_t(GetGValue(c)) << 8 | GetBValue(c);
}

// Draws into the part of a surface that a window's non-client area covers,
// in the window's own coordinates.
class FramePainter {
  public:
    // `origin` is the window's top-left corner on the surface. `clip` is already in surface
    // coordinates, while the boxes and points given to the drawing methods are in the window's.
    FramePainter(gdi::Surface& surface, Point origin, gdi::Region clip)
        : surface_(surface), origin_(origin), clip_(std::move(clip)) {}

    // Moves the box onto the surface, then fills its overlap with each clip rectangle in turn. The
    // cut to the surface's size keeps the row writes within its memory, even where the clip
    // reaches beyond it.
    void fill(const gdi::Box& box, uint32_t color) {
        gdi::Box b = box.offset(origin_.x, origin_.y);
        for (const gdi::Box& c : clip_.boxes()) {
            gdi::Box part = b.intersect(c).intersect({0, 0, surface_.width, surface_.height});
            if (part.empty()) continue;
            for (int y = part.top; y < part.bottom; ++y)
                std::fill_n(&surface_.at(part.left, y), part.right - part.left, color);
            // The change must be recorded with the pixels, since only changed parts are handed to
            // the host.
            surface_.dirty.add(part);
            if (area(part) > area(covered_)) covered_ = part;
        }
    }

    // A pixel where a fill would put it: one within a part already filled is
    // within the clip and already among what changed, so it is only set.
    void dot(int x, int y, uint32_t color, const gdi::Box& limit) {
        // `limit` is in window coordinates and covered_ in surface coordinates, so the origin is
        // added for the second test only.
        if (!limit.contains(x, y)) return;
        if (covered_.contains(x + origin_.x, y + origin_.y)) {
            surface_.at(x + origin_.x, y + origin_.y) = color;
            return;
        }
        // Outside the covered part, the pixel goes through fill to be clipped and recorded as
        // changed.
        fill({x, y, x + 1, y + 1}, color);
    }

    // Text in the system font with its cell's top-left corner at (x, y),
    // kept within `limit`; the letter at `underline` is underlined.
    void text(int x, int y, std::string_view s, uint32_t color, const gdi::Box& limit,
              int underline = -1) {
        const gdi::BitmapFont& font = gdi::system_font();
        for (size_t i = 0; i < s.size(); ++i) {
            auto c = static_cast<unsigned char>(s[i]);
            int w = font.char_width(c);
            font.each_pixel(c, [&](int gx, int gy) { dot(x + gx, y + gy, color, limit); });
            // The default of -1 matches no index, so nothing is underlined.
            if (int(i) == underline) {
                int row = y + font.underline_row();
                fill(gdi::Box{x, row, x + w, row + 1}.intersect(limit), color);
            }
            // The pen moves on even when the letter was cut off by `limit`, so the letters after
            // it keep their places.
            x += w;
        }
    }

  private:
    gdi::Surface& surface_;
    Point origin_;
    gdi::Region clip_;
    // The largest part filled so far: within clip_, the surface and its dirty region.
    gdi::Box covered_;
    static long area(const gdi::Box& b) { return long(b.right - b.left) * (b.bottom - b.top); }
};

// Draws a one-pixel outline `inset` pixels inside `b`. A box too small for the inset leaves
// nothing to draw; the corners are filled twice in the same colour.
void draw_edges(FramePainter& p, const gdi::Box& b, int inset, uint32_t color) {
    gdi::Box r{b.left + inset, b.top + inset, b.right - inset, b.bottom - inset};
    if (r.empty()) return;
    p.fill({r.left, r.top, r.right, r.top + 1}, color);
    p.fill({r.left, r.bottom - 1, r.right, r.bottom}, color);
    p.fill({r.left, r.top, r.left + 1, r.bottom}, color);
    p.fill({r.right - 1, r.top, r.right, r.bottom}, color);
}

void draw_frame(FramePainter& p, const Window& w) {
    int f = frame_width(w.style, w.ex_style, !w.is_child());
    if (!f) return;
    gdi::Box whole{0, 0, w.width(), w.height()};
    uint32_t black = pixel_of(COLOR_WINDOWFRAME);
    draw_edges(p, whole, 0, black);
    // A plain border is the outer line alone; without this return the last call below would paint
    // over it at inset 0.
    if (f == 1) return;
    uint32_t band;
    if (w.style & WS_THICKFRAME)
        band = pixel_of(w.caption_active ? COLOR_ACTIVEBORDER : COLOR_INACTIVEBORDER);
    else
        band = pixel_of(w.caption_active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION);
    // For a frame of 4 the outer line is at inset 0, the band at 1 and 2, and the inner line at 3:
    // black for a thick frame, band colour for a dialog frame.
    for (int i = 1; i < f - 1; ++i)
        draw_edges(p, whole, i, band);
    draw_edges(p, whole, f - 1, (w.style & WS_THICKFRAME) ? black : band);
}

void draw_box_button(FramePainter& p, const gdi::Box& b, bool up, bool pressed) {
    p.fill(b, pixel_of(COLOR_BTNFACE));
    // A triangle pointing down (minimise) or up (maximise), centred; held
    // down, the button shows a shadow above and left, and its triangle moves with it.
    int cx = (b.left + b.right) / 2, cy = (b.top + b.bottom) / 2;
    if (pressed) {
        p.fill({b.left, b.top, b.right, b.top + 1}, pixel_of(COLOR_BTNSHADOW));
        p.fill({b.left, b.top, b.left + 1, b.bottom}, pixel_of(COLOR_BTNSHADOW));
        ++cx;
        ++cy;
    }
    uint32_t black = pixel_of(COLOR_BTNTEXT);
    // Four rows of 1, 3, 5 and 7 pixels. Pointing up they run down from cy - 2 to cy + 1, pointing
    // down they run up from cy + 1 to cy - 2, so both triangles cover the same rows.
    for (int i = 0; i < 4; ++i) {
        int y = up ? cy - 2 + i : cy + 1 - i;
        p.fill({cx - i, y, cx + i + 1, y + 1}, black);
    }
}

void draw_caption(FramePainter& p, const Window& w) {
    gdi::Box cap = caption_box(w);
    if (cap.empty()) return;
    uint32_t black = pixel_of(COLOR_WINDOWFRAME);
    // The last row of the caption box is the dividing line, so a caption of 20 has a bar of 19.
    gdi::Box bar{cap.left, cap.top, cap.right, cap.bottom - 1};
    p.fill(bar, pixel_of(w.caption_active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION));
    p.fill({cap.left, cap.bottom - 1, cap.right, cap.bottom}, black);
    // What is left of the bar for the title; each box drawn below takes its width and its dividing
    // line away from it.
    gdi::Box title = bar;
    if (w.style & WS_SYSMENU) {
        // The control box; shown inverted while its menu is in use.
        gdi::Box box{bar.left, bar.top, bar.left + caption_button_size, bar.bottom};
        // XOR with 0xFFFFFF turns every colour channel into its opposite, and XOR with 0 changes
        // nothing, so the same calls draw both states.
        uint32_t invert = w.system_box_hilite ? 0xFFFFFF : 0;
        p.fill(box, pixel_of(COLOR_BTNFACE) ^ invert);
        int cy = (box.top + box.bottom) / 2;
        p.fill({box.left + 3, cy - 1, box.right - 3, cy + 2}, black ^ invert);
        p.fill({box.left + 4, cy, box.right - 4, cy + 1}, pixel_of(COLOR_BTNHIGHLIGHT) ^ invert);
        p.fill({box.right, bar.top, box.right + 1, bar.bottom}, black);
        title.left = box.right + 1;
    }
    if (w.style & WS_MINIMIZEBOX) {
        gdi::Box box{title.right - caption_button_size, bar.top, title.right, bar.bottom};
        draw_box_button(p, box, false, w.pressed_button == HTMINBUTTON);
        p.fill({box.left - 1, bar.top, box.left, bar.bottom}, black);
        title.right = box.left - 1;
    }
    if (w.style & WS_MAXIMIZEBOX) {
        gdi::Box box{title.right - caption_button_size, bar.top, title.right, bar.bottom};
        draw_box_button(p, box, true, w.pressed_button == HTMAXBUTTON);
        p.fill({box.left - 1, bar.top, box.left, bar.bottom}, black);
        title.right = box.left - 1;
    }
    const gdi::BitmapFont& font = gdi::system_font();
    int tw = font.text_width(w.text);
    // A title too long to be centred starts 2 pixels in and is cut at the right. Between 19 and
    // 163, a text 60 wide starts at 61; one of 200 would start at -9 and is put at 21.
    int x = std::max(title.left + 2, (title.left + title.right - tw) / 2);
    // The 1 added rounds an odd remainder up: a font 16 high in a bar of 19 starts 2 pixels down.
    int y = bar.top + (bar.bottom - bar.top - font.height() + 1) / 2;
    p.text(x, y, w.text, pixel_of(w.caption_active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT),
           title);
}

void draw_menu_bar(FramePainter& p, const Window& w) {
    gdi::Box bar = menu_bar_box(w);
    if (bar.empty()) return;
    p.fill({bar.left, bar.top, bar.right, bar.bottom - 1}, pixel_of(COLOR_MENU));
    p.fill({bar.left, bar.bottom - 1, bar.right, bar.bottom}, pixel_of(COLOR_WINDOWFRAME));
    Menu* menu = find_menu(w.menu);
    // With no menu behind the handle the bar stays blank, but its background and line are drawn.
    if (!menu) return;
    const gdi::BitmapFont& font = gdi::system_font();
    int pad = font.metrics().tmAveCharWidth;
    // Leaves out the bar's last row, so that neither a highlight nor a letter paints over the
    // dividing line.
    gdi::Box limit{bar.left, bar.top, bar.right, bar.bottom - 1};
    for (const BarItem& b : layout_menu_bar(w.menu, bar.right - bar.left)) {
        // A bar item refers back to its menu item by position, so the layout must come from the
        // same, unchanged menu.
        const MenuItem& item = menu->items[size_t(b.position)];
        ShownText shown = shown_text(item.text);
        gdi::Box box = b.box.offset(bar.left, bar.top);
        uint32_t color = pixel_of((item.flags & MF_GRAYED) ? COLOR_GRAYTEXT : COLOR_MENUTEXT);
        // Tested after the grey state, so a grayed item that is highlighted shows the highlight's
        // text colour.
        if (item.flags & MF_HILITE) {
            p.fill(box.intersect(limit), pixel_of(COLOR_HIGHLIGHT));
            color = pixel_of(COLOR_HIGHLIGHTTEXT);
        }
        int y = box.top + (menu_line_height - font.height()) / 2;
        p.text(box.left + pad, y, shown.text, color, box.intersect(limit), shown.underline);
    }
}

} // namespace

void draw_nonclient(Window& w) {
    if (!shown_on_screen(w)) return;
    // Child windows draw into the surface of their top-level window, so everything from here on is
    // placed by the window's origin in it.
    Window* top = top_level_of(w);
    if (!top->surface) return;
    Point o = window_origin_in_top(w);
    gdi::Region clip(gdi::Box{o.x, o.y, o.x + w.width(), o.y + w.height()});
    gdi::Box c = client_box(w).offset(o.x, o.y);
    // With the client area taken out of the clip, no frame, caption or menu drawing can touch
    // client pixels.
    clip.subtract(c);
    // Cuts the clip to the client area of each ancestor in turn, so a child that reaches beyond
    // its parent does not draw its frame over the parent's own or outside it. The walk ends at the
    // top-level window, or where a parent is not found.
    for (const Window* a = &w; a->is_child();) {
        const Window* parent = find(a->parent);
        if (!parent) break;
        Point po = client_origin_in_top(*parent);
        gdi::Box pc = client_box(*parent);
        // `pc` is in the parent's own coordinates, so only its size is used; its place on the
        // surface comes from `po`.
        clip.intersect(gdi::Box{po.x, po.y, po.x + pc.right - pc.left, po.y + pc.bottom - pc.top});
        a = parent;
    }
    FramePainter p(*top->surface, o, std::move(clip));
    // Where the host has a window manager, top-level windows get no frame or caption here. Child
    // windows still do, and the menu bar is drawn in either case.
    bool managed = !w.is_child() && host::has_window_manager();
    if (!managed) {
        draw_frame(p, w);
        draw_caption(p, w);
    }
    draw_menu_bar(p, w);
}

} // namespace user
