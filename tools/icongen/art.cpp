/*
 * Turns a text drawing into a picture of palette indices and transparency bits. The file's text
 * passes whole from load_art to parse_art, which cuts it into lines and hands each pixel row to
 * parse_row. Faults travel back as ArtError, and load_art puts the path in front.
 */
#include "icongen/art.h"

#include <fstream>
#include <sstream>

namespace icongen {
namespace {

std::string at_line(int line, const std::string& what) {
    return "line " + std::to_string(line) + ": " + what;
}

// The caller keeps y below the side, so the index stays inside the picture: with side 16, row 2
// and column 3 give 35.
void parse_row(std::string_view row, int line, int y, Picture& picture) {
    const int side = picture.side;
    if (row.size() != static_cast<std::size_t>(side))
        throw ArtError(at_line(line, std::to_string(row.size()) + " pixels, expected " +
                                         std::to_string(side)));
    for (int x = 0; x < side; ++x) {
        const char c = row[x];
        const int index = y * side + x;
        if (c == kTransparentChar) {
            // Index 0 is also the colour of 'k', so only the transparent bit tells the two apart.
            picture.colour[index] = 0;
            picture.transparent.set(index);
            continue;
        }
        // The position in the legend is the palette index: 'r' gives 1, 'W' gives 15.
        const auto colour = kLegend.find(c);
        if (colour == std::string_view::npos)
            throw ArtError(at_line(line, "column " + std::to_string(x + 1) + ": unknown colour '" +
                                             std::string(1, c) + "'"));
        picture.colour[index] = static_cast<std::uint8_t>(colour);
    }
}

} // namespace

Picture parse_art(std::string_view text, int side) {
    if (side < 1 || side > kSide) throw ArtError("a side of " + std::to_string(side));
    Picture picture;
    picture.side = side;
    int y = 0;
    int line = 0;
    while (!text.empty()) {
        ++line;
        const auto end = text.find('\n');
        std::string_view row = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        if (!row.empty() && row.back() == '\r') row.remove_suffix(1);
        // Skipped lines still count in `line`, so that errors give the file's own numbering.
        if (!row.empty() && row.front() == '#') continue;
        // A blank line anywhere earlier counts as a row and is refused.
        if (row.empty() && text.empty()) break; // the last line's end
        if (y == side) throw ArtError(at_line(line, "more than " + std::to_string(side) + " rows"));
        parse_row(row, line, y, picture);
        ++y;
    }
    if (y != side) throw ArtError(std::to_string(y) + " rows, expected " + std::to_string(side));
    return picture;
}

Picture load_art(const std::string& path, int side) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ArtError(path + ": cannot read");
    std::ostringstream text;
    text << in.rdbuf();
    try {
        return parse_art(text.str(), side);
    } catch (const ArtError& e) {
        throw ArtError(path + ": " + e.what());
    }
}

} // namespace icongen
