// Installing the windowed program: where a desktop looks for it, what the
// desktop and the software centres read about it, the Debian package, and the
// launcher that the desktop's menu starts.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <regex>
#include <sstream>

#include "process.h"
#include "xsession.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;

const char* const app_id = "io.github.zandorix.zandorix";
const int icon_sides[] = {16, 24, 32, 48, 64, 128, 256};
// The sides drawn for their size (res/icons/zandorix-SIDE.ico), not resized.
const int drawn_sides[] = {16, 24};
// Where the programs are installed under the prefix: Debian keeps its games there.
const char* const programs = "games";

std::string read_text(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The first match of `pattern` in `text`: group 1, or group 0 without groups.
std::string first_match(const std::string& text, const std::string& pattern) {
    std::smatch m;
    if (!std::regex_search(text, m, std::regex(pattern))) return {};
    return m.size() > 1 ? m[1].str() : m[0].str();
}

// The text of the licence paragraph `name` of a machine-readable copyright
// file (the one that carries the text, not a Files paragraph naming it), as
// the licence reads: its lines without their one-space indent, " ." lines
// blank again. It ends where the paragraph ends.
std::string dep5_licence_text(const std::string& copyright, const std::string& name) {
    std::istringstream in(copyright);
    std::string line, text;
    bool inside = false;
    while (std::getline(in, line)) {
        // A line of blanks alone ends a paragraph, as in every deb822 file.
        bool continued =
            line.size() > 1 && line[0] == ' ' && line.find_first_not_of(" \t") != std::string::npos;
        if (inside && continued) {
            text += (line == " ." ? "" : line.substr(1)) + "\n";
            continue;
        }
        if (!text.empty()) break;
        inside = line == "License: " + name;
    }
    return text;
}

// The value of `key` in a desktop entry.
std::string desktop_key(const fs::path& entry, const std::string& key) {
    return first_match(read_text(entry), "(?:^|\n)" + key + "=([^\n]*)");
}

// An icon of the program, read here on its own: a `side` x `side` bitmap of
// 16 colours (palette entries blue, green, red, 0), rows from the bottom, then
// its mask (1 where the background shows), each row padded to 32 bits. Pixels
// 0xAARRGGBB.
std::vector<uint32_t> icon_file_pixels(const std::string& file = "ic_zandorix.ico", int side = 32) {
    std::ifstream in(ZANDORIX_SOURCE_DIR "/res/icons/" + file, std::ios::binary);
    std::string f{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const size_t colour_row = size_t((side * 4 + 31) / 32 * 4),
                 mask_row = size_t((side + 31) / 32 * 4);
    const size_t header = 22, palette = header + 40, colours = palette + 64,
                 mask = colours + colour_row * size_t(side);
    EXPECT_EQ(f.size(), mask + mask_row * size_t(side)) << file;
    EXPECT_EQ(uint8_t(f[header + 14]), 4) << "not 16 colours";
    if (f.size() != mask + mask_row * size_t(side)) return {};
    auto byte = [&](size_t at) { return uint32_t(uint8_t(f[at])); };
    std::vector<uint32_t> rgba;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            size_t row = size_t(side - 1 - y);
            uint32_t index =
                (byte(colours + row * colour_row + size_t(x / 2)) >> (x % 2 ? 0 : 4)) & 0xF;
            bool clear = (byte(mask + row * mask_row + size_t(x / 8)) >> (7 - x % 8)) & 1;
            size_t p = palette + 4 * index;
            rgba.push_back(clear ? 0
                                 : byte(p + 2) | byte(p + 1) << 8 | byte(p) << 16 | 0xFF000000u);
        }
    return rgba;
}

class Install : public ::testing::Test {
  protected:
    void SetUp() override {
#ifndef ZANDORIX_BINARY_DIR
        GTEST_SKIP() << "built without SDL2: there is no windowed program to install";
#else
        tmp_.emplace();
        dir_ = tmp_->path();
#endif
    }
    // Installs the build tree under `prefix`.
    void install([[maybe_unused]] const fs::path& prefix) {
#ifdef ZANDORIX_BINARY_DIR
        e2e::Run r = run({ZANDORIX_CMAKE, "--install", ZANDORIX_BINARY_DIR, "--prefix", prefix});
        ASSERT_EQ(r.status, 0) << r.out;
#endif
    }
    // Makes the Debian package of the build tree; empty when cpack fails.
    fs::path package() {
        fs::path deb;
#ifdef ZANDORIX_BINARY_DIR
        e2e::Run pack = run({ZANDORIX_CPACK, "--config", ZANDORIX_BINARY_DIR "/CPackConfig.cmake",
                             "-G", "DEB", "-B", dir_ + "/out"});
        EXPECT_EQ(pack.status, 0) << pack.out;
        for (const auto& entry : fs::directory_iterator(dir_ + "/out"))
            if (entry.path().extension() == ".deb") deb = entry.path();
        EXPECT_FALSE(deb.empty()) << pack.out;
#endif
        return deb;
    }
    // Starts the launcher under `prefix` with `env` on a display of its own
    // and checks the folder it started the game in, found by the high-score
    // file that the game makes there at once. With `help`, the game then
    // opens its help index, which it finds where it was installed (the
    // Help menu is clicked where it is at scale 1).
    void expect_game_started_in(const fs::path& prefix, const std::vector<std::string>& env,
                                const fs::path& folder, bool help = false) {
        XServer server(800, 800);
        if (!server.failure().empty())
            GTEST_SKIP() << "no X server can be started: " << server.failure();
        Child game({(prefix / programs / "zandorix-launcher").string()}, env, dir_);
        auto about = find_windows(game.pid(), "^About Zandorix$", 10s);
        ASSERT_EQ(about.size(), 1u) << game.output();
        std::error_code ec;
        EXPECT_EQ(fs::file_size(folder / "ZANDORIX.HSC", ec), 540u) << folder;
        EXPECT_FALSE(fs::exists(fs::path(dir_) / "ZANDORIX.HSC"));
        if (!help) return;
        focus(about[0]);
        key("Return");
        auto main = find_windows(game.pid(), "^Zandorix 2\\.1$", 10s);
        ASSERT_EQ(main.size(), 1u) << game.output();
        // Help is the last title of the menu bar, at its right end.
        Geometry g = geometry(main[0]);
        click(g.x + g.width - 16, g.y + 9);
        ASSERT_TRUE(eventually([&] { return find_windows(game.pid(), "", 0ms).size() == 2; }))
            << "the Help menu did not open";
        key("i"); // "&Index"
        EXPECT_EQ(find_windows(game.pid(), "^Zandorix Help - ", 10s).size(), 1u)
            << (find_windows(game.pid(), "^Zandorix$", 0ms).empty() ? "no help window"
                                                                    : "Error running help.");
    }

    std::optional<testing_support::TempDir> tmp_;
    std::string dir_;
};

TEST_F(Install, PutsEverythingWhereADesktopLooksForIt) {
    fs::path prefix = fs::path(dir_) / "prefix";
    install(prefix);
    for (const char* program : {"zandorix", "zandorix-launcher"}) {
        auto perms = fs::status(prefix / programs / program).permissions();
        EXPECT_NE(perms & fs::perms::owner_exec, fs::perms::none) << program;
    }
    for (const char* file : {"share/zandorix/zandorix.hlp", "share/doc/zandorix/copyright",
                             "share/doc/zandorix/changelog.gz", "share/man/man6/zandorix.6.gz",
                             "share/man/man6/zandorix-launcher.6.gz"})
        EXPECT_TRUE(fs::is_regular_file(prefix / file)) << file;

    // Both validators print nothing for a file with nothing to mend; the
    // exit status alone lets warnings and pedantic hints pass.
    fs::path desktop = prefix / "share/applications" / (std::string(app_id) + ".desktop");
    e2e::Run d = run({"desktop-file-validate", desktop});
    EXPECT_EQ(d.status, 0) << "desktop-file-validate (desktop-file-utils): " << d.out;
    EXPECT_EQ(d.out, "") << "desktop-file-validate (desktop-file-utils)";
    // The windows carry the entry's id (the Wayland app_id), which the
    // desktop matches against StartupWMClass.
    EXPECT_EQ(desktop_key(desktop, "StartupWMClass"), app_id);
    e2e::Run m = run(
        {"appstreamcli", "validate-tree", "--no-net", "--pedantic", "--format", "yaml", prefix});
    EXPECT_EQ(m.status, 0) << "appstreamcli validate-tree (appstream): " << m.out;
    EXPECT_EQ(m.out.find("tag:"), std::string::npos) << "appstreamcli validate-tree: " << m.out;
}

// What software centres show: the project's licence, the one LICENSE grants,
// and a screenshot, which is the repository's own picture at its size.
TEST_F(Install, AppStreamDataNamesTheLicenceAndTheScreenshot) {
    fs::path prefix = fs::path(dir_) / "prefix";
    install(prefix);
    std::string metainfo =
        read_text(prefix / "share/metainfo" / (std::string(app_id) + ".metainfo.xml"));
    EXPECT_EQ(first_match(read_text(ZANDORIX_SOURCE_DIR "/LICENSE"), "^MIT License\n"),
              "MIT License\n");
    EXPECT_EQ(first_match(metainfo, "<project_license>([^<]*)</project_license>"), "MIT");

    std::string image =
        first_match(metainfo, "<screenshot type=\"default\">[\\s\\S]*?(<image[\\s\\S]*?</image>)");
    ASSERT_FALSE(image.empty()) << metainfo;
    std::string url = first_match(image, ">https://[^<]*/main/([^<]+)</image>");
    ASSERT_FALSE(url.empty()) << image;
    auto picture = read_png(fs::path(ZANDORIX_SOURCE_DIR) / url);
    ASSERT_TRUE(picture) << url << " is not a picture of the repository";
    EXPECT_EQ(first_match(image, "width=\"([0-9]+)\""), std::to_string(picture->width));
    EXPECT_EQ(first_match(image, "height=\"([0-9]+)\""), std::to_string(picture->height));
}

// The icons are the program's 32 x 32 icon, resized without smoothing: each
// size is the nearest pixels of the 32-pixel one, which is the icon itself;
// the 16- and 24-pixel ones are the icon as drawn for those sizes. They are
// found by the name the desktop entry gives.
TEST_F(Install, IconsAreTheProgramsIconInEverySize) {
    fs::path prefix = fs::path(dir_) / "prefix";
    install(prefix);
    std::string name =
        desktop_key(prefix / "share/applications" / (std::string(app_id) + ".desktop"), "Icon");
    EXPECT_EQ(name, app_id);
    auto icon = [&](int side) {
        auto path = prefix / "share/icons/hicolor" /
                    (std::to_string(side) + "x" + std::to_string(side)) / "apps" / (name + ".png");
        return read_png(path);
    };
    auto base = icon(32);
    ASSERT_TRUE(base);
    EXPECT_EQ(base->pixels, icon_file_pixels());
    for (int side : icon_sides) {
        auto png = icon(side);
        ASSERT_TRUE(png) << side;
        ASSERT_EQ(png->width, side);
        ASSERT_EQ(png->height, side);
        if (std::ranges::find(drawn_sides, side) != std::end(drawn_sides)) {
            EXPECT_EQ(png->pixels,
                      icon_file_pixels("zandorix-" + std::to_string(side) + ".ico", side))
                << side;
            continue;
        }
        int wrong = 0;
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x)
                wrong += png->pixels[size_t(y * side + x)] !=
                         base->pixels[size_t((y * 32 / side) * 32 + x * 32 / side)];
        EXPECT_EQ(wrong, 0) << side;
    }
}

// The copyright file grants the licence of LICENSE, word for word, for the
// project's files, and gives the fonts whose glyphs the program carries their
// own notices.
TEST_F(Install, CopyrightFileHoldsTheProjectsLicenceAndTheFontsNotices) {
    fs::path prefix = fs::path(dir_) / "prefix";
    install(prefix);
    std::string copyright = read_text(prefix / "share/doc/zandorix/copyright");
    std::string license = read_text(ZANDORIX_SOURCE_DIR "/LICENSE");
    std::string grant = license.substr(license.find("Permission is hereby granted"));
    EXPECT_EQ(dep5_licence_text(copyright, "Expat"), grant) << copyright;
    EXPECT_NE(
        copyright.find("\nFiles: *\nCopyright: 2026 The Zandorix developers\nLicense: Expat\n"),
        std::string::npos)
        << copyright;
    for (const auto& font : fs::directory_iterator(ZANDORIX_SOURCE_DIR "/win16/fonts")) {
        if (font.path().extension() != ".fnt") continue;
        std::string files = "\nFiles: win16/fonts/" + font.path().filename().string() + "\n";
        EXPECT_NE(copyright.find(files), std::string::npos) << files;
    }
    EXPECT_NE(dep5_licence_text(copyright, "Adobe-DEC-75dpi").find("Adobe Systems"),
              std::string::npos);
}

// The Debian package holds the same files under /usr, asks for the libraries
// the program links, and what it holds runs and finds its help there, although
// the build tree was made for another prefix.
TEST_F(Install, DebianPackageHoldsAProgramThatRuns) {
    fs::path deb = package();
    ASSERT_FALSE(deb.empty());
    e2e::Run fields = run({"dpkg-deb", "-f", deb, "Package", "Section", "Depends"});
    EXPECT_NE(fields.out.find("Package: zandorix"), std::string::npos) << fields.out;
    EXPECT_NE(fields.out.find("Section: games"), std::string::npos) << fields.out;
    EXPECT_NE(fields.out.find("libsdl2"), std::string::npos) << fields.out;

    fs::path root = fs::path(dir_) / "root";
    ASSERT_EQ(run({"dpkg-deb", "-x", deb, root}).status, 0);
    fs::path usr = root / "usr";
    for (const std::string& file : std::vector<std::string>{
             "games/zandorix", "games/zandorix-launcher", "share/zandorix/zandorix.hlp",
             "share/doc/zandorix/copyright",
             "share/icons/hicolor/256x256/apps/" + std::string(app_id) + ".png"})
        EXPECT_TRUE(fs::exists(usr / file)) << file;
    fs::path home = fs::path(dir_) / "home";
    expect_game_started_in(usr, {"HOME=" + home.string(), "XDG_DATA_HOME", "ZANDORIX_SCALE=1"},
                           home / ".local/share/zandorix", true);
}

// Debian's own checks find neither an error nor a warning in the package.
TEST_F(Install, DebianPackagePassesLintian) {
    fs::path deb = package();
    ASSERT_FALSE(deb.empty());
    e2e::Run lintian = run({"lintian", "--fail-on", "error,warning", deb});
    EXPECT_EQ(lintian.status, 0) << "lintian: " << lintian.out;
    EXPECT_EQ(lintian.out.find("E: "), std::string::npos) << lintian.out;
    EXPECT_EQ(lintian.out.find("W: "), std::string::npos) << lintian.out;
}

// The package's version is the one of the newest entry of its changelog and
// of the newest release its AppStream data announces.
TEST_F(Install, ChangelogAndReleasesNameThePackagesVersion) {
    fs::path deb = package();
    ASSERT_FALSE(deb.empty());
    std::string version = run({"dpkg-deb", "-f", deb, "Version"}).out;
    version = version.substr(0, version.find('\n'));
    ASSERT_FALSE(version.empty());
    fs::path root = fs::path(dir_) / "root";
    ASSERT_EQ(run({"dpkg-deb", "-x", deb, root}).status, 0);
    std::string changelog = run({"gzip", "-dc", root / "usr/share/doc/zandorix/changelog.gz"}).out;
    EXPECT_EQ(first_match(changelog, "^zandorix \\(([^)]*)\\) "), version) << changelog;
    std::string metainfo =
        read_text(root / "usr/share/metainfo" / (std::string(app_id) + ".metainfo.xml"));
    EXPECT_EQ(first_match(metainfo, "<releases>\\s*<release version=\"([^\"]*)\""), version);
}

// The launcher starts the game in $XDG_DATA_HOME/zandorix, made if missing;
// an unset, empty or relative XDG_DATA_HOME means ~/.local/share.
TEST_F(Install, LauncherStartsTheGameInThePlayersDataFolder) {
    fs::path prefix = fs::path(dir_) / "prefix";
    install(prefix);
    fs::path home = fs::path(dir_) / "home";
    fs::path data = fs::path(dir_) / "data";
    struct Case {
        std::string xdg_data_home; // "-" for unset
        fs::path folder;
    } cases[] = {
        {"-", home / ".local/share/zandorix"},
        {"", home / ".local/share/zandorix"},
        {"relative/dir", home / ".local/share/zandorix"},
        {data.string(), data / "zandorix"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("XDG_DATA_HOME=" + c.xdg_data_home);
        fs::remove_all(home);
        fs::remove_all(data);
        std::string xdg =
            c.xdg_data_home == "-" ? "XDG_DATA_HOME" : "XDG_DATA_HOME=" + c.xdg_data_home;
        expect_game_started_in(prefix, {"HOME=" + home.string(), xdg}, c.folder);
    }
}

} // namespace
} // namespace e2e
