// The program's 44 icons: which art source makes which icon file.
#pragma once

#include <span>
#include <string_view>

namespace icongen {

// The frame an icon's art is drawn in.
enum class Frame {
    Raised, // the back of a tile (and the application icon, lettered on it)
    Sunken, // the pressed blank tile
    Face,   // a tile picture on its dark-grey face
};

struct IconSource {
    std::string_view ico; // file name in res/icons/
    std::string_view art; // file name in res/icons/art/
    Frame frame;
};

// In the order of the resource numbers: the four named icons, shapes 301 to 320,
// pictures 401 to 420. IC_1 is the application icon again and shares its source.
std::span<const IconSource> catalogue();

// The application icon drawn for a desktop's small sizes, which no resource of the
// program holds: the window icons of the desktop host, its icon theme's 16 and 24
// pixel icons and the site's favicon.
struct SmallIcon {
    std::string_view ico; // file name in res/icons/
    std::string_view art; // file name in res/icons/art/
    int side;
};
std::span<const SmallIcon> small_icons();

} // namespace icongen
