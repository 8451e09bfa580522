// DeleteObject and GetObject over pens, brushes, fonts and bitmaps.
#include <algorithm>
#include <cstring>
#include <type_traits>

#include <windows.h>

#include "gdi/bitmap.h"
#include "gdi/objects.h"

using namespace gdi;

namespace {

bool is_drawing_object(const Object& o) {
    return std::holds_alternative<PenObject>(o) || std::holds_alternative<BrushObject>(o) ||
           std::holds_alternative<FontObject>(o) || std::holds_alternative<BitmapObject>(o);
}

BITMAP describe(const BitmapObject& b) {
    BITMAP bm{};
    bm.bmType = 0;
    bm.bmWidth = int16_t(b.surface->width);
    bm.bmHeight = int16_t(b.surface->height);
    bm.bmWidthBytes = int16_t(width_bytes(b.surface->width, b.bits_pixel));
    bm.bmPlanes = 1;
    bm.bmBitsPixel = BYTE(b.bits_pixel);
    bm.bmBits = 0;
    return bm;
}

LOGPEN describe(const PenObject& p) {
    LOGPEN lp{};
    lp.lopnStyle = p.style;
    lp.lopnWidth = POINT{int16_t(p.width), 0};
    lp.lopnColor = p.color;
    return lp;
}

LOGBRUSH describe(const BrushObject& b) {
    LOGBRUSH lb{};
    lb.lbStyle = b.style;
    lb.lbColor = b.color;
    lb.lbHatch = 0;
    return lb;
}

LOGFONT describe(const FontObject& f) {
    const TEXTMETRIC& tm = f.face().metrics();
    LOGFONT lf{};
    lf.lfHeight = tm.tmHeight;
    lf.lfWidth = tm.tmAveCharWidth;
    lf.lfWeight = tm.tmWeight;
    lf.lfItalic = tm.tmItalic;
    lf.lfUnderline = tm.tmUnderlined;
    lf.lfStrikeOut = tm.tmStruckOut;
    lf.lfCharSet = tm.tmCharSet;
    // In TEXTMETRIC the low bit set means variable pitch; LOGFONT says 1 fixed, 2 variable.
    lf.lfPitchAndFamily = BYTE((tm.tmPitchAndFamily & 0xF0) | (tm.tmPitchAndFamily & 1 ? 2 : 1));
    const std::string& face = f.face().face();
    std::memcpy(lf.lfFaceName, face.data(), std::min(face.size(), size_t(LF_FACESIZE - 1)));
    return lf;
}

// Copies at most `count` bytes of `value`; with no buffer, tells the size it needs.
template <class T> int copy_out(const T& value, int count, LPVOID buffer) {
    if (!buffer) return int(sizeof(T));
    int n = std::clamp(count, 0, int(sizeof(T)));
    std::memcpy(buffer, &value, size_t(n));
    return n;
}

} // namespace

// Stock objects are never deleted (TRUE, nothing happens). An object that a
// device context holds, selected or in a saved state, is not deleted either
// and FALSE tells so: deleting it would leave the context drawing with nothing.
BOOL DeleteObject(HGDIOBJ object) {
    Object* o = find_object(object.value);
    if (!o || !is_drawing_object(*o)) return FALSE;
    if (is_stock(object.value)) return TRUE;
    if (in_use(object.value)) return FALSE;
    remove_object(object.value);
    return TRUE;
}

int GetObject(HGDIOBJ object, int count, LPVOID buffer) {
    Object* o = find_object(object.value);
    if (!o || !is_drawing_object(*o)) return 0;
    return std::visit(
        [&](const auto& v) -> int {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, PenObject> || std::is_same_v<T, BrushObject> ||
                          std::is_same_v<T, FontObject> || std::is_same_v<T, BitmapObject>)
                return copy_out(describe(v), count, buffer);
            else
                return 0;
        },
        *o);
}
