#include "desktop.h"

#include <algorithm>
#include <vector>

#include "host/headless/headless.h"
#include "user/inspect.h"

namespace driver {

namespace {

// The desktop colour of the 16-bit system's default scheme.
constexpr uint32_t desktop_colour = 0x008080;

void draw_window(std::vector<uint32_t>& desk, host::Size size, HWND hwnd) {
    auto surface = user::window_surface(hwnd);
    if (!surface) return;
    RECT r;
    GetWindowRect(hwnd, &r);
    for (int y = 0; y < surface->height; ++y) {
        int dy = r.top + y;
        if (dy < 0 || dy >= size.height) continue;
        for (int x = 0; x < surface->width; ++x) {
            int dx = r.left + x;
            if (dx >= 0 && dx < size.width)
                desk[size_t(dy) * size_t(size.width) + size_t(dx)] = surface->at(x, y);
        }
    }
}

} // namespace

bool write_desktop_png(const std::string& path) {
    host::Size size = host::desktop_size();
    std::vector<uint32_t> desk(size_t(size.width) * size_t(size.height), desktop_colour);
    std::vector<HWND> windows = user::top_level_windows();
    for (auto it = windows.rbegin(); it != windows.rend(); ++it)
        if (IsWindowVisible(*it) && !IsIconic(*it)) draw_window(desk, size, *it);
    return headless::write_png(path, desk.data(), size.width, size.height);
}

} // namespace driver
