// The art sources: one text file per icon, one character per pixel.
//
// A source holds 32 rows of 32 characters (or, for a small icon, as many
// rows of as many characters as its side), top row first. Each character is one of the
// legend below; lines that start with '#' are comments and are skipped, so a file can
// name its subject. Line ends may be "\n" or "\r\n".
#pragma once

#include "icongen/picture.h"

#include <stdexcept>
#include <string>
#include <string_view>

namespace icongen {

// The legend: the character of each palette colour, in palette order, and the one
// character that marks a transparent pixel.
inline constexpr std::string_view kLegend = "krgybmcdlRGYBMCW";
inline constexpr char kTransparentChar = '.';

class ArtError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Reads a source; throws ArtError naming the line (and column) of the first fault.
Picture parse_art(std::string_view text, int side = kSide);

// Reads the source file at path; errors are prefixed with the path.
Picture load_art(const std::string& path, int side = kSide);

} // namespace icongen
