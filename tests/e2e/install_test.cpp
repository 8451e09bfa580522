// Installing the windowed program: where a desktop looks for it, the Debian
// package, and the launcher that the desktop's menu starts.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include "process.h"
#include "xsession.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;

const char* const app_id = "example.zandorix.Zandorix";
const int icon_sides[] = {16, 32, 48, 64, 128, 256};

// The program's icon, read here on its own: a 32 x 32 bitmap of 16 colours
// (palette entries blue, green, red, 0), rows from the bottom, then its mask
// (1 where the background shows). Pixels 0xAARRGGBB.
std::vector<uint32_t> icon_file_pixels() {
    std::ifstream in(ZANDORIX_SOURCE_DIR "/res/icons/ic_zandorix.ico", std::ios::binary);
    std::string f{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const size_t header = 22, palette = header + 40, colours = palette + 64, mask = colours + 512;
    EXPECT_EQ(f.size(), mask + 128);
    EXPECT_EQ(uint8_t(f[header + 14]), 4) << "not 16 colours";
    if (f.size() != mask + 128) return {};
    auto byte = [&](size_t at) { return uint32_t(uint8_t(f[at])); };
    std::vector<uint32_t> rgba;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            size_t row = size_t(31 - y);
            uint32_t index = (byte(colours + row * 16 + size_t(x / 2)) >> (x % 2 ? 0 : 4)) & 0xF;
            bool clear = (byte(mask + row * 4 + size_t(x / 8)) >> (7 - x % 8)) & 1;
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
        dir_ = testing_support::make_temp_dir();
#endif
    }
    void TearDown() override {
        if (!dir_.empty()) fs::remove_all(dir_);
    }
    // Installs the build tree under `prefix`.
    void install([[maybe_unused]] const fs::path& prefix) {
#ifdef ZANDORIX_BINARY_DIR
        e2e::Run r = run({ZANDORIX_CMAKE, "--install", ZANDORIX_BINARY_DIR, "--prefix", prefix});
        ASSERT_EQ(r.status, 0) << r.out;
#endif
    }
    // Starts the launcher under `prefix` with `env` on a display of its own
    // and gives the folder it started the game in, found by the high-score
    // file that the game makes there at once.
    void expect_game_started_in(const fs::path& prefix, const std::vector<std::string>& env,
                                const fs::path& folder) {
        XServer server(800, 800);
        if (!server.failure().empty())
            GTEST_SKIP() << "no X server can be started: " << server.failure();
        Child game({(prefix / "bin/zandorix-launcher").string()}, env, dir_);
        auto about = find_windows(game.pid(), "^About Zandorix$", 10s);
        ASSERT_EQ(about.size(), 1u) << game.output();
        std::error_code ec;
        EXPECT_EQ(fs::file_size(folder / "ZANDORIX.HSC", ec), 540u) << folder;
        EXPECT_FALSE(fs::exists(fs::path(dir_) / "ZANDORIX.HSC"));
    }

    std::string dir_;
};

TEST_F(Install, PutsEverythingWhereADesktopLooksForIt) {
    fs::path prefix = fs::path(dir_) / "prefix";
    install(prefix);
    for (const char* program : {"bin/zandorix", "bin/zandorix-launcher"}) {
        auto perms = fs::status(prefix / program).permissions();
        EXPECT_NE(perms & fs::perms::owner_exec, fs::perms::none) << program;
    }
    EXPECT_TRUE(fs::is_regular_file(prefix / "share/zandorix/zandorix.hlp"));

    fs::path desktop = prefix / "share/applications" / (std::string(app_id) + ".desktop");
    fs::path metainfo = prefix / "share/metainfo" / (std::string(app_id) + ".metainfo.xml");
    e2e::Run d = run({"desktop-file-validate", desktop});
    EXPECT_EQ(d.status, 0) << "desktop-file-validate (desktop-file-utils): " << d.out;
    e2e::Run m = run({"appstreamcli", "validate", "--no-net", "--pedantic", metainfo});
    EXPECT_EQ(m.status, 0) << "appstreamcli validate (appstream): " << m.out;
}

// The icons are the program's 32 x 32 icon, resized without smoothing: each
// size is the nearest pixels of the 32-pixel one, which is the icon itself.
TEST_F(Install, IconsAreTheProgramsIconInEverySize) {
    fs::path prefix = fs::path(dir_) / "prefix";
    install(prefix);
    auto icon = [&](int side) {
        auto path = prefix / "share/icons/hicolor" /
                    (std::to_string(side) + "x" + std::to_string(side)) / "apps/zandorix.png";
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
        int wrong = 0;
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x)
                wrong += png->pixels[size_t(y * side + x)] !=
                         base->pixels[size_t((y * 32 / side) * 32 + x * 32 / side)];
        EXPECT_EQ(wrong, 0) << side;
    }
}

// The Debian package holds the same files under the configured prefix, asks
// for the libraries the program links, and what it holds runs.
TEST_F(Install, DebianPackageHoldsAProgramThatRuns) {
#ifdef ZANDORIX_BINARY_DIR
    e2e::Run pack = run({ZANDORIX_CPACK, "--config", ZANDORIX_BINARY_DIR "/CPackConfig.cmake", "-G",
                         "DEB", "-B", dir_ + "/out"});
    ASSERT_EQ(pack.status, 0) << pack.out;
    fs::path deb;
    for (const auto& entry : fs::directory_iterator(dir_ + "/out"))
        if (entry.path().extension() == ".deb") deb = entry.path();
    ASSERT_FALSE(deb.empty()) << pack.out;
    e2e::Run fields = run({"dpkg-deb", "-f", deb, "Package", "Section", "Depends"});
    EXPECT_NE(fields.out.find("Package: zandorix"), std::string::npos) << fields.out;
    EXPECT_NE(fields.out.find("Section: games"), std::string::npos) << fields.out;
    EXPECT_NE(fields.out.find("libsdl2"), std::string::npos) << fields.out;

    fs::path root = fs::path(dir_) / "root";
    ASSERT_EQ(run({"dpkg-deb", "-x", deb, root}).status, 0);
    e2e::Run prefix_of = run({ZANDORIX_CMAKE, "-L", "-N", ZANDORIX_BINARY_DIR});
    std::string prefix = "/usr/local";
    if (auto at = prefix_of.out.find("CMAKE_INSTALL_PREFIX:PATH="); at != std::string::npos)
        prefix = prefix_of.out.substr(at + 26, prefix_of.out.find('\n', at) - at - 26);
    for (const char* file : {"bin/zandorix", "bin/zandorix-launcher", "share/zandorix/zandorix.hlp",
                             "share/icons/hicolor/256x256/apps/zandorix.png"})
        EXPECT_TRUE(fs::exists(root / prefix.substr(1) / file)) << file;
    fs::path home = fs::path(dir_) / "home";
    expect_game_started_in(root / prefix.substr(1), {"HOME=" + home.string(), "XDG_DATA_HOME"},
                           home / ".local/share/zandorix");
#endif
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
