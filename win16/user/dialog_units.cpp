// Dialog units: templates measure in quarters of the system font's average
// character width and eighths of its height.
#include "gdi/font.h"
#include "user/dialog.h"

namespace user {

int dialog_base_x() {
    return gdi::system_font().metrics().tmAveCharWidth;
}

int dialog_base_y() {
    return gdi::system_font().metrics().tmHeight;
}

int mul_div(int a, int b, int c) {
    if (c == 0) return -1;
    // Rounded to the nearest, halves away from zero, as MulDiv does.
    long long product = (long long)a * b;
    bool negative = (product < 0) != (c < 0);
    long long magnitude = (product < 0 ? -product : product);
    long long divisor = c < 0 ? -(long long)c : c;
    long long q = (magnitude + divisor / 2) / divisor;
    return int(negative ? -q : q);
}

int dialog_x_to_pixels(int x) {
    return mul_div(x, dialog_base_x(), 4);
}

int dialog_y_to_pixels(int y) {
    return mul_div(y, dialog_base_y(), 8);
}

} // namespace user

void MapDialogRect(HWND, LPRECT rect) {
    if (!rect) return;
    rect->left = int16_t(user::dialog_x_to_pixels(rect->left));
    rect->right = int16_t(user::dialog_x_to_pixels(rect->right));
    rect->top = int16_t(user::dialog_y_to_pixels(rect->top));
    rect->bottom = int16_t(user::dialog_y_to_pixels(rect->bottom));
}
