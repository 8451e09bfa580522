// TextOut, the text metrics and extents, and the drawing of one line.
#include "gdi/text.h"

#include <windows.h>

namespace gdi {

const BitmapFont& selected_font(const DcObject& dc) {
    const FontObject* f = find<FontObject>(dc.now.font.value);
    return f ? f->face() : system_font();
}

int tab_stop(const BitmapFont& font, bool expand_tabs) {
    return expand_tabs ? 8 * font.metrics().tmAveCharWidth : 0;
}

static int advance(const BitmapFont& font, unsigned char c, int x, int tab) {
    if (c == '\t' && tab > 0) return (x / tab + 1) * tab - x;
    return font.char_width(c);
}

int line_width(const BitmapFont& font, std::string_view text, int tab) {
    int x = 0;
    for (char c : text)
        x += advance(font, static_cast<unsigned char>(c), x, tab);
    return x;
}

void draw_line(Canvas& canvas, const DcObject& dc, const BitmapFont& font, int x, int y,
               std::string_view text, int underline, int tab) {
    int h = font.height();
    if (dc.now.bk_mode == OPAQUE)
        canvas.fill(Box{x, y, x + line_width(font, text, tab), y + h},
                    canvas.device(dc.now.bk_color));
    uint32_t ink = canvas.device(dc.now.text_color);
    int pen_x = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        auto c = static_cast<unsigned char>(text[i]);
        int w = advance(font, c, pen_x, tab);
        if (!(c == '\t' && tab > 0))
            font.each_pixel(c, [&](int gx, int gy) { canvas.plot(x + pen_x + gx, y + gy, ink); });
        if (int(i) == underline) {
            int row = y + font.underline_row();
            canvas.fill(Box{x + pen_x, row, x + pen_x + w, row + 1}, ink);
        }
        pen_x += w;
    }
}

} // namespace gdi

using namespace gdi;

// The text's cell has its top-left corner at (x, y); the current position
// is neither used nor moved.
BOOL TextOut(HDC hdc, int x, int y, LPCSTR text, int count) {
    DcObject* dc = find<DcObject>(hdc.value);
    if (!dc || count < 0 || (!text && count > 0)) return FALSE;
    Canvas canvas(*dc);
    draw_line(canvas, *dc, selected_font(*dc), word(x), word(y),
              std::string_view(text ? text : "", size_t(count)));
    return TRUE;
}

BOOL GetTextMetrics(HDC hdc, LPTEXTMETRIC tm) {
    const DcObject* dc = find<DcObject>(hdc.value);
    if (!dc || !tm) return FALSE;
    *tm = selected_font(*dc).metrics();
    return TRUE;
}

// The width of the text in the low word and the font's height in the high one.
DWORD GetTextExtent(HDC hdc, LPCSTR text, int count) {
    const DcObject* dc = find<DcObject>(hdc.value);
    if (!dc || count < 0 || (!text && count > 0)) return 0;
    const BitmapFont& font = selected_font(*dc);
    int w = font.text_width(std::string_view(text ? text : "", size_t(count)));
    return DWORD(MAKELONG(w, font.height()));
}
