// Built without ATK's bridge: nobody takes the model.
#include "host/sdl2/atspi.h"

namespace sdl2host {

bool access_bridge_wants_model() {
    return false;
}

void access_bridge_take(std::string_view, int) {}

void start_access_bridge() {}

bool access_bridge_input(const SDL_Event&, Surfaces&, std::deque<host::Event>&) {
    return false;
}

} // namespace sdl2host
