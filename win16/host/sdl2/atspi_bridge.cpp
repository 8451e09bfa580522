// The accessibility module's calls (atspi_module.h): ATK's bridge and the
// mirror of the model, which live on the bridge's thread, the owner of
// GLib's default main context and the only thread that runs its loop.
#include <atk-bridge.h>
#include <atk/atk.h>

#include <cstdio>
#include <string_view>

#include "host/sdl2/atspi_mirror.h"
#include "host/sdl2/atspi_module.h"
#include "host/sdl2/atspi_node.h"
#include "host/sdl2/atspi_switch.h"

#define EXPORTED extern "C" __attribute__((visibility("default")))

namespace sdl2host::atspi {

namespace {

const ZandorixAtspiHost* host = nullptr;

// Never destroyed: the bridge's thread goes on until the process ends.
union Kept {
    Mirror mirror;
    Kept() : mirror() {}
    ~Kept() {}
};

Mirror& mirror() {
    static Kept kept;
    return kept.mirror;
}

gboolean take(gpointer) {
    host->take_models();
    return G_SOURCE_REMOVE;
}

} // namespace

void queue_click(const std::array<int, 4>& window, int x, int y) {
    host->click(window.data(), x, y);
}

} // namespace sdl2host::atspi

using namespace sdl2host;

EXPORTED bool zandorix_atspi_start(const ZandorixAtspiHost* host) {
    if (!accessibility_wanted()) return false;
    atspi::host = host;
    atspi::install_toolkit(atspi::mirror().root(), [] { atspi::mirror().retell(); });
    if (atk_bridge_adaptor_init(nullptr, nullptr) != 0) {
        std::fprintf(stderr, "zandorix: the accessibility bridge could not start\n");
        return false;
    }
    return true;
}

EXPORTED void zandorix_atspi_show(const char* json, size_t size, int scale) {
    if (auto m = hostshared::read_access_model(std::string_view(json, size)))
        atspi::mirror().show(*m, scale);
    else
        std::fprintf(stderr, "zandorix: the accessibility model could not be read\n");
}

// An idle source attached to the loop's context, so that take_models runs on
// the loop's thread (g_main_context_invoke would run it on the caller's
// where the loop is not running at that moment).
EXPORTED void zandorix_atspi_wake() {
    GSource* source = g_idle_source_new();
    g_source_set_callback(source, atspi::take, nullptr, nullptr);
    g_source_attach(source, g_main_context_default());
    g_source_unref(source);
}

EXPORTED void zandorix_atspi_run() {
    GMainLoop* loop = g_main_loop_new(g_main_context_default(), FALSE);
    g_main_loop_run(loop);
}
