// The desktop as a person sees it, as the headless host composes it.
#pragma once

#include <string>

namespace driver {

// Writes the desktop to a PNG file; false when the file cannot be written.
bool write_desktop_png(const std::string& path);

} // namespace driver
