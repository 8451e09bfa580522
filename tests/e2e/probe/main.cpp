// zandorix-host-probe: a small program on the SDL2 host alone, for the
// end-to-end tests of the host. It shows a main surface whose content area
// carries a pattern that tells every pixel from its neighbours (and a frame
// that must never show), prints every host event as one line on standard
// output, and acts on a few keys:
//   p  paints a green square into the content and presents only that part
//   d  opens a dialog surface owned by the main one
//   b  shows a surface without a caption
// The main surface's frame and icon are those of a main window (a system
// menu, a minimise box, a frame that sizes); the dialog's, a dialog box's.
//   g  grows the main surface by 20 x 10 through move_surface
//   h  hides the main surface and shows it again
//   m  minimises the main surface, as the window system does it itself
//   q  ends with status 0 (so does a Close of the main surface)
// Like the window system's fixed-size rule, it answers a Resized of the main
// surface by moving it back to its own size.
#include <cstdint>
#include <cstdio>
#include <vector>

#include "host/host.h"
#include "host/sdl2/sdl2.h"

namespace {

constexpr host::SurfaceId main_id = 1, dialog_id = 2, bare_id = 3;
constexpr int frame = 4, caption = 20;

// Red: the frame and caption, which the host must not show.
constexpr uint32_t frame_colour = 0xFF0000;

// The main surface's frame is the game's main window's; the dialog's that
// of a dialog box with no system menu.
constexpr host::Frame main_frame{
    .caption = true, .system_menu = true, .minimize_box = true, .sizable = true};
constexpr host::Frame dialog_frame{.caption = true, .dialog = true};

// The main surface's icon: opaque colours that tell every pixel from the
// others, with a transparent top-left corner pixel.
constexpr int icon_side = 32;
std::vector<uint32_t> make_icon() {
    std::vector<uint32_t> icon(icon_side * icon_side);
    for (int i = 0; i < icon_side * icon_side; ++i)
        icon[size_t(i)] = 0xFF000000u | uint32_t(i * 0x010203);
    icon[0] = 0;
    return icon;
}
const std::vector<uint32_t> icon = make_icon();

uint32_t pattern(int x, int y) {
    return uint32_t(((x * 7) & 0xFF) << 16 | ((y * 5) & 0xFF) << 8 | 0x40);
}

struct Surface {
    host::SurfaceId id;
    host::Rect outer;
    std::vector<uint32_t> pixels;

    void paint() {
        pixels.assign(size_t(outer.width) * size_t(outer.height), frame_colour);
        for (int y = caption; y < outer.height - frame; ++y)
            for (int x = frame; x < outer.width - frame; ++x)
                pixels[size_t(y) * size_t(outer.width) + size_t(x)] = pattern(x, y);
    }
    host::Pixels view() const { return {pixels.data(), outer.width, outer.height}; }
    host::Rect content() const {
        return {frame, caption, outer.width - 2 * frame, outer.height - caption - frame};
    }
    void open(const char* title, host::SurfaceId owner, const host::Frame& frame) {
        host::create_surface(id, outer, title, owner, frame);
        host::set_content_area(id, content());
        paint();
        host::present(id, view(), {});
        host::show_surface(id, true);
    }
};

const char* kind_name(host::Event::Kind kind) {
    using K = host::Event::Kind;
    switch (kind) {
    case K::MouseDown: return "MouseDown";
    case K::MouseUp: return "MouseUp";
    case K::MouseMove: return "MouseMove";
    case K::KeyDown: return "KeyDown";
    case K::KeyUp: return "KeyUp";
    case K::Char: return "Char";
    case K::Moved: return "Moved";
    case K::Resized: return "Resized";
    case K::Close: return "Close";
    case K::Minimize: return "Minimize";
    case K::Restore: return "Restore";
    case K::Activate: return "Activate";
    case K::Quit: return "Quit";
    case K::Wheel: return "Wheel";
    }
    return "?";
}

void print(const host::Event& e) {
    std::printf("%s surface=%u x=%d y=%d w=%d h=%d key=%u mods=%u buttons=%u ch=%u wheel=%d\n",
                kind_name(e.kind), e.surface, e.x, e.y, e.width, e.height, e.key, e.modifiers,
                e.buttons, unsigned(e.ch), e.wheel);
    std::fflush(stdout);
}

} // namespace

// Shows the surfaces and answers events until asked to end.
int run() {
    // Captions are Windows-1252: "Probe \xE9" shows as "Probe é".
    Surface main_surface{main_id, {40, 30, 120, 100}, {}};
    main_surface.open("Probe \xE9", 0, main_frame);
    host::set_surface_icon(main_id, {icon.data(), icon_side, icon_side});
    Surface dialog{dialog_id, {70, 90, 80, 60}, {}};
    Surface bare{bare_id, {200, 40, 50, 40}, {}};
    std::printf("ready scale=%d desktop=%dx%d\n", sdl2host::scale(), host::desktop_size().width,
                host::desktop_size().height);
    std::fflush(stdout);

    for (;;) {
        auto e = host::wait_event(std::nullopt);
        if (!e) continue;
        print(*e);
        using K = host::Event::Kind;
        if (e->kind == K::Quit || (e->kind == K::Close && e->surface == main_id)) return 0;
        if (e->kind == K::Resized && e->surface == main_id)
            host::move_surface(main_id, main_surface.outer);
        if (e->kind == K::Moved && e->surface == main_id) {
            main_surface.outer.x = e->x;
            main_surface.outer.y = e->y;
        }
        if (e->kind != K::Char) continue;
        switch (e->ch) {
        case 'p': {
            host::Rect square{frame + 10, caption + 10, 10, 10};
            for (int y = square.y; y < square.y + square.height; ++y)
                for (int x = square.x; x < square.x + square.width; ++x)
                    main_surface.pixels[size_t(y) * size_t(main_surface.outer.width) + size_t(x)] =
                        0x00FF00;
            host::present(main_id, main_surface.view(), {&square, 1});
            break;
        }
        case 'd': dialog.open("Dialog", main_id, dialog_frame); break;
        case 'b': bare.open("Bare", 0, {.caption = false}); break;
        case 'g':
            main_surface.outer.width += 20;
            main_surface.outer.height += 10;
            host::move_surface(main_id, main_surface.outer);
            main_surface.paint();
            host::present(main_id, main_surface.view(), {});
            break;
        case 'h':
            host::show_surface(main_id, false);
            host::show_surface(main_id, true);
            std::printf("shown again\n");
            std::fflush(stdout);
            break;
        case 'm': host::minimize_surface(main_id, true); break;
        case 'q': return 0;
        default: break;
        }
    }
}

int main() {
    if (auto error = sdl2host::open_display()) {
        std::fprintf(stderr, "zandorix-host-probe: %s\n", error->c_str());
        return 1;
    }
    int status = run();
    sdl2host::close_display();
    return status;
}
