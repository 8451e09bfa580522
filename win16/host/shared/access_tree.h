// The window system's accessibility model (user/access.h's access_json) read
// back into a tree, for a host that mirrors it to a desktop's assistive
// technology. Texts come out as UTF-8.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hostshared {

struct AccessItem {
    std::string role; // "main window", "dialog", "cell", ... as the model spells it
    std::string name, value;
    int id = 0;
    int row = -1, column = -1; // a cell's; for a grid, its count of rows and columns
    std::array<int, 4> rect{}; // left, top, right, bottom in program pixels of the desktop
    bool checked = false, disabled = false, is_default = false, focused = false, popup = false;
    std::vector<AccessItem> children;
};

struct AccessModel {
    std::vector<AccessItem> windows; // topmost first
    std::vector<std::string> said;   // announcements, oldest first
};

// The model in `json` (Windows-1252 texts), or nothing when it is not one.
std::optional<AccessModel> read_access_model(std::string_view json);

} // namespace hostshared
