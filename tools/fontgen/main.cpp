// zandorix-fontgen: makes the system font and the fixed system font of the
// layer, win16/fonts/system.fnt and fixed.fnt, from fonts that Debian ships.
//
//   zandorix-fontgen [--fonts DIR] [--preview FILE.png] OUTDIR
//
// DIR is the X11 font folder (/usr/share/fonts/X11 by default) that holds the
// source fonts named in recipe.cpp.
#include <cstdio>
#include <exception>
#include <fstream>
#include <string>
#include <vector>

#include "fontgen/fnt.h"
#include "fontgen/preview.h"
#include "fontgen/raster.h"
#include "fontgen/recipe.h"
#include "fontgen/source.h"

namespace {

int usage() {
    std::fputs("usage: zandorix-fontgen [--fonts DIR] [--preview FILE.png] OUTDIR\n", stderr);
    return 2;
}

void write_file(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    out.close();
    if (!out) throw std::runtime_error(path + ": cannot be written");
}

} // namespace

int main(int argc, char** argv) {
    std::string fonts_dir = "/usr/share/fonts/X11";
    std::string preview;
    std::string out_dir;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--fonts" && i + 1 < argc)
            fonts_dir = argv[++i];
        else if (arg == "--preview" && i + 1 < argc)
            preview = argv[++i];
        else if (!arg.empty() && arg[0] != '-' && out_dir.empty())
            out_dir = arg;
        else
            return usage();
    }
    if (out_dir.empty()) return usage();
    try {
        std::vector<fontgen::FontImage> fonts;
        for (const fontgen::Recipe& recipe : fontgen::recipes()) {
            const fontgen::SourceFont source(fonts_dir + "/" + std::string(recipe.source),
                                             recipe.pixel_size);
            fonts.push_back(fontgen::rasterize(recipe, source));
            write_file(out_dir + "/" + std::string(recipe.file_name),
                       fontgen::write_fnt(fonts.back()));
        }
        if (!preview.empty()) fontgen::write_preview(preview, fonts, 4);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "zandorix-fontgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
