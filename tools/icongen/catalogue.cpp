/*
 * Fixed tables that pair each icon file to be written with the art it is drawn from, handed out as
 * read-only views. The generator walks a table once to load the art and again to write the icons,
 * matching the two by position, so the order must stay the same between calls. The views point at
 * constants that last as long as the program, so callers may keep them.
 */
#include "icongen/catalogue.h"

#include <array>

namespace icongen {
namespace {

// The array's size is written out: an entry too many does not compile, but one too few leaves a
// last entry with empty names. Two entries may share an art source, as the first and third do; it
// is then loaded once for each.
constexpr std::array<IconSource, 44> kIcons{{
    {"ic_1.ico", "ic_zandorix.txt", Frame::Raised},
    {"ic_covered.ico", "ic_covered.txt", Frame::Raised},
    {"ic_zandorix.ico", "ic_zandorix.txt", Frame::Raised},
    {"ic_pressed.ico", "ic_pressed.txt", Frame::Sunken},
    {"301.ico", "301-diamond.txt", Frame::Face},
    {"302.ico", "302-star.txt", Frame::Face},
    {"303.ico", "303-crescent.txt", Frame::Face},
    {"304.ico", "304-square.txt", Frame::Face},
    {"305.ico", "305-disc.txt", Frame::Face},
    {"306.ico", "306-balls.txt", Frame::Face},
    {"307.ico", "307-curl.txt", Frame::Face},
    {"308.ico", "308-plus.txt", Frame::Face},
    {"309.ico", "309-club.txt", Frame::Face},
    {"310.ico", "310-omega.txt", Frame::Face},
    {"311.ico", "311-stop-sign.txt", Frame::Face},
    {"312.ico", "312-pennant.txt", Frame::Face},
    {"313.ico", "313-triangle.txt", Frame::Face},
    {"314.ico", "314-no-smoking.txt", Frame::Face},
    {"315.ico", "315-heart.txt", Frame::Face},
    {"316.ico", "316-rings.txt", Frame::Face},
    {"317.ico", "317-rainbow.txt", Frame::Face},
    {"318.ico", "318-lightning.txt", Frame::Face},
    {"319.ico", "319-squares.txt", Frame::Face},
    {"320.ico", "320-cube.txt", Frame::Face},
    {"401.ico", "401-crowned-face.txt", Frame::Face},
    {"402.ico", "402-wounded-face.txt", Frame::Face},
    {"403.ico", "403-bread.txt", Frame::Face},
    {"404.ico", "404-green-figure.txt", Frame::Face},
    {"405.ico", "405-telephone.txt", Frame::Face},
    {"406.ico", "406-caterpillar.txt", Frame::Face},
    {"407.ico", "407-traffic-light.txt", Frame::Face},
    {"408.ico", "408-yo.txt", Frame::Face},
    {"409.ico", "409-desk.txt", Frame::Face},
    {"410.ico", "410-eyes.txt", Frame::Face},
    {"411.ico", "411-sunglasses.txt", Frame::Face},
    {"412.ico", "412-earth.txt", Frame::Face},
    {"413.ico", "413-bloodshot-eyes.txt", Frame::Face},
    {"414.ico", "414-key.txt", Frame::Face},
    {"415.ico", "415-unicycle.txt", Frame::Face},
    {"416.ico", "416-rabbit.txt", Frame::Face},
    {"417.ico", "417-snake.txt", Frame::Face},
    {"418.ico", "418-house.txt", Frame::Face},
    {"419.ico", "419-watermelon.txt", Frame::Face},
    {"420.ico", "420-television.txt", Frame::Face},
}};

// The number is the side passed to the art parser, so it must equal the rows and columns of the
// drawing, or loading fails. It may not exceed kSide.
constexpr std::array<SmallIcon, 2> kSmallIcons{{
    {"zandorix-16.ico", "ic_zandorix-16.txt", 16},
    {"zandorix-24.ico", "ic_zandorix-24.txt", 24},
}};

} // namespace

std::span<const IconSource> catalogue() {
    return kIcons;
}

std::span<const SmallIcon> small_icons() {
    return kSmallIcons;
}

} // namespace icongen
