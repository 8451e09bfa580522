// zandorix-icongen ART_DIR OUT_DIR [--sheet FILE.ppm]
//
// Reads every art source of the catalogue from ART_DIR and writes the icon files into
// OUT_DIR (a file whose bytes are already right is left untouched). With --sheet it
// also writes a contact sheet of all icons. Nothing is written if any source is faulty.
#include "icongen/art.h"
#include "icongen/catalogue.h"
#include "icongen/ico.h"
#include "icongen/sheet.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Options {
    fs::path art_dir, out_dir;
    std::optional<fs::path> sheet;
};

std::optional<Options> parse_options(int argc, char** argv) {
    Options options;
    std::vector<std::string> places;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--sheet" && i + 1 < argc)
            options.sheet = argv[++i];
        else if (!arg.starts_with("-"))
            places.push_back(arg);
        else
            return std::nullopt;
    }
    if (places.size() != 2) return std::nullopt;
    options.art_dir = places[0];
    options.out_dir = places[1];
    return options;
}

std::string read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool write_file(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out.flush());
}

// Writes the file unless it already holds these bytes; false on a write failure.
bool update_file(const fs::path& path, const std::string& bytes) {
    std::error_code ec;
    if (fs::exists(path, ec) && read_file(path) == bytes) return true;
    return write_file(path, bytes);
}

} // namespace

int main(int argc, char** argv) {
    const auto options = parse_options(argc, argv);
    if (!options) {
        std::fprintf(stderr, "usage: zandorix-icongen ART_DIR OUT_DIR [--sheet FILE.ppm]\n");
        return 2;
    }

    std::vector<icongen::Picture> pictures, small;
    try {
        for (const auto& icon : icongen::catalogue())
            pictures.push_back(icongen::load_art((options->art_dir / icon.art).string()));
        for (const auto& icon : icongen::small_icons())
            small.push_back(icongen::load_art((options->art_dir / icon.art).string(), icon.side));
    } catch (const icongen::ArtError& e) {
        std::fprintf(stderr, "zandorix-icongen: %s\n", e.what());
        return 1;
    }

    int failures = 0;
    const auto write_icon = [&](std::string_view name, const icongen::Picture& picture) {
        const auto bytes = icongen::encode_ico(picture);
        const fs::path path = options->out_dir / name;
        if (!update_file(path, std::string(bytes.begin(), bytes.end()))) {
            std::fprintf(stderr, "zandorix-icongen: cannot write %s\n", path.c_str());
            ++failures;
        }
    };
    const auto icons = icongen::catalogue();
    for (std::size_t i = 0; i < icons.size(); ++i)
        write_icon(icons[i].ico, pictures[i]);
    const auto small_icons = icongen::small_icons();
    for (std::size_t i = 0; i < small_icons.size(); ++i)
        write_icon(small_icons[i].ico, small[i]);
    if (options->sheet &&
        !write_file(*options->sheet, icongen::to_ppm(icongen::contact_sheet(pictures)))) {
        std::fprintf(stderr, "zandorix-icongen: cannot write %s\n", options->sheet->c_str());
        ++failures;
    }
    return failures == 0 ? 0 : 1;
}
