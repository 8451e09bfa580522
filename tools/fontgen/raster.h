// Making the cells of a system font from a source font by its recipe.
#pragma once

#include "fontgen/font_image.h"
#include "fontgen/recipe.h"
#include "fontgen/source.h"

namespace fontgen {

// Every character from 0x20 to 0xFF of the Windows ANSI code page, placed on
// the recipe's cell: the source baseline on the cell's, each stroke widened
// by `embolden` columns; with `keep_advance` within the source's advance
// where the glyph leaves room, otherwise with the advance widened to match.
// A glyph that would reach left of its cell is moved right and its cell
// widened, so that no pixel is lost. Characters the code page leaves unassigned, and those the
// source lacks, get the default character: a hollow box the size of 'H'.
// Throws std::runtime_error where the recipe's metrics cannot hold: a glyph
// above or below the cell, or wider than a fixed-pitch cell.
FontImage rasterize(const Recipe& recipe, const SourceFont& source);

} // namespace fontgen
