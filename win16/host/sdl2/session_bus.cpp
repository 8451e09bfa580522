#include "host/sdl2/session_bus.h"

#include <sys/stat.h>

#include <cstdlib>
#include <string>

namespace sdl2host {

namespace {

constexpr const char* variable = "DBUS_SESSION_BUS_ADDRESS";
bool refusing = false;

// Whether the user's bus stands at $XDG_RUNTIME_DIR/bus, where libdbus looks
// before it would launch one.
bool user_bus_exists() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (!runtime || !*runtime) return false;
    struct stat st;
    return stat((std::string(runtime) + "/bus").c_str(), &st) == 0 && S_ISSOCK(st.st_mode);
}

} // namespace

bool session_bus_known() {
    return std::getenv(variable) || user_bus_exists();
}

void forgo_bus_autolaunch() {
    if (session_bus_known()) return;
    // A socket path that cannot exist: the connection fails at once.
    setenv(variable, "unix:path=/nonexistent/zandorix/no-bus", 1);
    refusing = true;
}

void end_bus_autolaunch_refusal() {
    if (!refusing) return;
    unsetenv(variable);
    refusing = false;
}

} // namespace sdl2host
