// Pens and solid brushes, and the stock objects by index.
#include <windows.h>

#include "gdi/objects.h"

using namespace gdi;

HGDIOBJ GetStockObject(int index) {
    return HGDIOBJ(stock_handle(index));
}

// Solid pens of any width, the null pen, and the inside-frame pen, which
// this system draws as a solid one (figures keep their pen inside anyway).
// The dashed styles are not drawn here, so they are refused.
HPEN CreatePen(int style, int width, COLORREF color) {
    if (style != PS_SOLID && style != PS_NULL && style != PS_INSIDEFRAME) return HPEN();
    if (width < 0) return HPEN();
    return HPEN(add_object(PenObject{UINT(style), width, color}, true));
}

HBRUSH CreateSolidBrush(COLORREF color) {
    return HBRUSH(add_object(BrushObject{BS_SOLID, color}, true));
}
