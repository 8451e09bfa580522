// The help window: one topic at a time, with links, scrolling, Contents and Back.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <windows.h>

#include "help/helpfile.h"

namespace help {

// Shows `topic` of `file` in the help window, creating the window the first
// time (or after it was closed) and bringing it up otherwise.
void show_topic(std::shared_ptr<const HelpFile> file, const std::string& path, const Topic& topic);

// Closes the help window if it is open.
void close_viewer();

} // namespace help
