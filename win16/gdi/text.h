// Lines of text in a context's font and colours, for TextOut and DrawText.
#pragma once

#include <string_view>

#include "gdi/canvas.h"
#include "gdi/font.h"
#include "gdi/objects.h"

namespace gdi {

const BitmapFont& selected_font(const DcObject& dc);

// Where tab characters stop when DrawText expands them: every eight average
// character widths from the start of the line. 0 when tabs are not expanded.
int tab_stop(const BitmapFont& font, bool expand_tabs);

// The width of a line; with a tab stop, a tab reaches the next one.
int line_width(const BitmapFont& font, std::string_view text, int tab = 0);

// Draws one line with the top-left corner of its cell at (x, y): in opaque
// mode the cell box (the line's width by the font's height) in the
// background colour first, then the set pixels of the glyphs in the text
// colour, and a line under character `underline` (none when negative).
void draw_line(Canvas& canvas, const DcObject& dc, const BitmapFont& font, int x, int y,
               std::string_view text, int underline = -1, int tab = 0);

} // namespace gdi
