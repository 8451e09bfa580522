// Between the program and its accessibility bridge, a module of its own
// (zandorix-atspi.so) that the program loads only once it is to start the
// bridge: ATK, GLib and libdbus, which the module links, then cost nothing
// to a program that never starts it, and nothing on its way to its first
// window. Every call but wake is made on the bridge's thread.
#pragma once

#include <cstddef>

extern "C" {

struct ZandorixAtspiHost {
    // On the bridge's thread, after wake: the program hands over the models
    // that came (through show).
    void (*take_models)();
    // A click asked for: the left button at program pixel (x, y) of the
    // desktop, in the top-level window whose rect is `window` (left, top,
    // right, bottom). On the bridge's thread.
    void (*click)(const int window[4], int x, int y);
};

// Whether the desktop asks for accessibility, and if so starts ATK's bridge
// with the program's root; false where either is not so.
using ZandorixAtspiStart = bool (*)(const ZandorixAtspiHost* host);
// Mirrors the model in `json` (the window system's, Windows-1252 texts) at
// `scale` screen pixels a program pixel.
using ZandorixAtspiShow = void (*)(const char* json, size_t size, int scale);
// From any thread: has the bridge's loop call take_models on its thread.
using ZandorixAtspiWake = void (*)();
// Runs the bridge's loop, for the rest of the process.
using ZandorixAtspiRun = void (*)();

} // extern "C"

// The module's file name, and the names of its functions.
namespace atspi_module {
inline constexpr const char* file = "zandorix-atspi.so";
inline constexpr const char* start = "zandorix_atspi_start";
inline constexpr const char* show = "zandorix_atspi_show";
inline constexpr const char* wake = "zandorix_atspi_wake";
inline constexpr const char* run = "zandorix_atspi_run";
} // namespace atspi_module
