// The rectangle helpers. Rectangles are right- and bottom-exclusive; an
// empty one has no width or no height.
#include <algorithm>

#include <windows.h>

// Does plain arithmetic on rectangles the caller owns, accepting null pointers throughout.
// Emptiness is judged in one place, and intersection and union build on it, storing an all-zero
// rectangle when nothing is left.
void SetRect(LPRECT rect, int left, int top, int right, int bottom) {
    if (!rect) return;
    *rect = RECT{int16_t(left), int16_t(top), int16_t(right), int16_t(bottom)};
}

void SetRectEmpty(LPRECT rect) {
    if (rect) *rect = RECT{};
}

void CopyRect(LPRECT dst, LPCRECT src) {
    if (dst && src) *dst = *src;
}

BOOL IsRectEmpty(LPCRECT rect) {
    return !rect || rect->right <= rect->left || rect->bottom <= rect->top;
}

BOOL PtInRect(LPCRECT rect, POINT point) {
    return rect && point.x >= rect->left && point.x < rect->right && point.y >= rect->top &&
           point.y < rect->bottom;
}

BOOL IntersectRect(LPRECT dst, LPCRECT a, LPCRECT b) {
    if (!dst || !a || !b) return FALSE;
    // Built apart from `dst`, which may be `a` or `b`. Rectangles that only touch do not meet:
    // {0,0,10,10} and {10,0,20,10} give left = right = 10, which is empty.
    RECT r{std::max(a->left, b->left), std::max(a->top, b->top), std::min(a->right, b->right),
           std::min(a->bottom, b->bottom)};
    if (IsRectEmpty(&r)) {
        *dst = RECT{};
        return FALSE;
    }
    *dst = r;
    return TRUE;
}

BOOL UnionRect(LPRECT dst, LPCRECT a, LPCRECT b) {
    if (!dst || !a || !b) return FALSE;
    bool ea = IsRectEmpty(a), eb = IsRectEmpty(b);
    if (ea && eb) {
        *dst = RECT{};
        return FALSE;
    }
    // An empty rectangle is left out, or its position would stretch the union.
    if (ea) {
        *dst = *b;
    } else if (eb) {
        *dst = *a;
    } else {
        *dst = RECT{std::min(a->left, b->left), std::min(a->top, b->top),
                    std::max(a->right, b->right), std::max(a->bottom, b->bottom)};
    }
    return TRUE;
}

void OffsetRect(LPRECT rect, int dx, int dy) {
    if (!rect) return;
    rect->left = int16_t(rect->left + dx);
    rect->right = int16_t(rect->right + dx);
    rect->top = int16_t(rect->top + dy);
    rect->bottom = int16_t(rect->bottom + dy);
}

// Each side moves, so dx = 2 widens by 4. Shrinking too far crosses the edges: 0 to 6 with dx = -4
// becomes 4 to 2, which counts as empty.
void InflateRect(LPRECT rect, int dx, int dy) {
    if (!rect) return;
    rect->left = int16_t(rect->left - dx);
    rect->right = int16_t(rect->right + dx);
    rect->top = int16_t(rect->top - dy);
    rect->bottom = int16_t(rect->bottom + dy);
}

// Compares edges only, so two empty rectangles at different places are unequal.
BOOL EqualRect(LPCRECT a, LPCRECT b) {
    return a && b && a->left == b->left && a->top == b->top && a->right == b->right &&
           a->bottom == b->bottom;
}
