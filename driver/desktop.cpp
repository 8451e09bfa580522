/*
 * Asks the host for the desktop's size, has the headless desktop drawn at that size and saves the
 * pixels.
 */
#include "desktop.h"

#include <vector>

#include "host/headless/headless.h"

namespace driver {

bool write_desktop_png(const std::string& path) {
    host::Size size = host::desktop_size();
    std::vector<uint32_t> picture = headless::desktop().picture(size);
    return headless::write_png(path, picture.data(), size.width, size.height);
}

} // namespace driver
