// The `dump` command: the game's state and the windows, as one line of JSON.
#pragma once

#include <string>

namespace driver {

std::string dump_state();

} // namespace driver
