// A sample sheet of the generated fonts, enlarged, to look at them.
#pragma once

#include <span>
#include <string>

#include "fontgen/font_image.h"

namespace fontgen {

// Writes a PNG: for each font, the sample texts of the program's panel and
// dialogs and the whole character set, black on the panel's light grey,
// each pixel `scale` × `scale`. Throws std::runtime_error when it cannot write.
void write_preview(const std::string& path, std::span<const FontImage> fonts, int scale);

} // namespace fontgen
