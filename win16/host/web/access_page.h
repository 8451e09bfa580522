// The page's mirror of the accessibility model, written in JavaScript
// (access.js) and linked into the program as a library of the Emscripten
// toolchain beside page.js.
#pragma once

#include <cstdint>

extern "C" {

// Makes the page's ARIA mirror anew from `json` (user/access.h's
// access_json, UTF-8) and reads out its announcements; `factor` is the
// canvas's device pixels per program pixel, where a click on a mirrored
// node is queued.
void page_access_model(const char* json, int32_t factor);
}
