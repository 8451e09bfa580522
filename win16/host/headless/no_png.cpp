// Screenshots in a build without libpng: none are written.
#include "host/headless/headless.h"

namespace headless {

const bool writes_png = false;

bool write_png(const std::string&, const uint32_t*, int, int) {
    return false;
}

} // namespace headless
