// The bridge runs on a thread of its own, which loads the accessibility
// module (atspi_module.h) and, in it, owns GLib's default main context, the
// ATK objects and ATK's bridge, and runs that context's loop; the program's
// thread never touches any of them, and never waits for the bridge.
// Between the two:
//   - the program's thread hands each model over as a copy of its JSON,
//     under a mutex, and wakes the bridge's loop (an idle source attached to
//     its context), once for all the models that come before the bridge
//     takes them;
//   - the bridge's thread hands each click back into a queue under the same
//     mutex, pushes an SDL event of the bridge's own and wakes the program's
//     wait (wake_sdl_wait); the program's thread turns it into a press and a
//     release of the left button on the surface the click lands on.
// The program's wait is the same as without the bridge: it wakes for the
// clicks alone, and the bridge's loop wakes only for a model, a call from
// the accessibility bus, or what ATK's bridge asks for itself.
// Nothing of it runs before the first window is painted. Then, where the
// environment says nothing against it (ZANDORIX_ACCESSIBILITY=0, or no
// session bus), one thread starts, loads the module and asks the session bus
// whether accessibility is on (atspi_switch.h); where it is not, the thread
// ends there.
#include "host/sdl2/atspi.h"

#include <dlfcn.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "host/sdl2/atspi_module.h"
#include "host/sdl2/session_bus.h"
#include "host/sdl2/x11_wait.h"

namespace sdl2host {

namespace {

enum class Phase { undecided, on, off };

struct Click {
    std::array<int, 4> window;
    int x, y;
};

// A model not yet mirrored.
struct Handed {
    std::string json;
    int scale;
};

// At most so many models wait for the bridge as it starts; the oldest go.
constexpr size_t max_waiting = 16;

struct Module {
    ZandorixAtspiStart start = nullptr;
    ZandorixAtspiShow show = nullptr;
    ZandorixAtspiWake wake = nullptr;
    ZandorixAtspiRun run = nullptr;
};

struct Shared {
    std::mutex lock;
    Phase phase = Phase::undecided; // under the lock
    std::vector<Handed> models;     // under the lock
    bool woken = false;             // the bridge's loop is to take them; under the lock
    Module module;                  // set before the phase is on
    std::vector<Click> clicks;      // under the lock
    Uint32 click_event = 0;         // set before the bridge's thread starts
    bool started = false;           // the program's thread's
};

// Never destroyed: the bridge's thread goes on until the process ends.
union Kept {
    Shared shared;
    Kept() : shared() {}
    ~Kept() {}
};

Shared& shared() {
    static Kept kept;
    return kept.shared;
}

// Whether the bridge's loop is to be woken for the models waiting: once for
// all that come before it takes them. Under the lock.
bool wake_needed_locked() {
    Shared& s = shared();
    if (s.woken || s.phase != Phase::on || s.models.empty()) return false;
    s.woken = true;
    return true;
}

void decide(Phase phase) {
    Shared& s = shared();
    bool wake = false;
    {
        std::lock_guard held(s.lock);
        s.phase = phase;
        if (phase == Phase::off) s.models.clear();
        wake = wake_needed_locked();
    }
    if (wake) s.module.wake();
}

// On the bridge's thread: mirrors every model handed over, so that all
// their announcements are said.
void take_models() {
    Shared& s = shared();
    std::vector<Handed> models;
    {
        std::lock_guard held(s.lock);
        models.swap(s.models);
        s.woken = false;
    }
    for (const Handed& h : models)
        s.module.show(h.json.data(), h.json.size(), h.scale);
}

void queue_click(const int window[4], int x, int y) {
    Shared& s = shared();
    {
        std::lock_guard held(s.lock);
        s.clicks.push_back({{window[0], window[1], window[2], window[3]}, x, y});
    }
    SDL_Event e{};
    e.type = s.click_event;
    if (SDL_PushEvent(&e) > 0) wake_sdl_wait();
}

const ZandorixAtspiHost host_calls{take_models, queue_click};

// The module beside the program (a build's tree) or where it is installed.
void* open_module() {
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return nullptr;
    for (const char* from_bindir : {".", ZANDORIX_ATSPI_FROM_BINDIR}) {
        auto path = (exe.parent_path() / from_bindir / atspi_module::file).lexically_normal();
        if (void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL)) return module;
    }
    return nullptr;
}

template <typename F> bool find(void* module, const char* name, F& out) {
    out = reinterpret_cast<F>(dlsym(module, name));
    return out != nullptr;
}

void run_bridge() {
    void* module = open_module();
    Module& m = shared().module;
    if (!module || !find(module, atspi_module::start, m.start) ||
        !find(module, atspi_module::show, m.show) || !find(module, atspi_module::wake, m.wake) ||
        !find(module, atspi_module::run, m.run)) {
        std::fprintf(stderr, "zandorix: the accessibility bridge is not installed (%s)\n",
                     module ? "incomplete" : dlerror());
        return decide(Phase::off);
    }
    if (!m.start(&host_calls)) return decide(Phase::off);
    decide(Phase::on);
    m.run();
}

// Whether the environment already says that accessibility is off: the
// switch says so, or there is no bus for the bridge to be on.
bool plainly_off() {
    if (const char* said = std::getenv("ZANDORIX_ACCESSIBILITY"); said && !std::strcmp(said, "0"))
        return true;
    return !session_bus_known() && !std::getenv("AT_SPI_BUS_ADDRESS");
}

// The surface whose window has the outer rect `window` (desktop pixels), or
// else the latest shown that holds (x, y).
host::SurfaceId surface_at(Surfaces& surfaces, const Click& c) {
    const auto& shown = surfaces.shown_ids();
    host::SurfaceId holding = 0;
    for (auto it = shown.rbegin(); it != shown.rend(); ++it) {
        Window* w = surfaces.find(*it);
        if (!w) continue;
        const host::Rect& o = w->placement().outer;
        if (o.x == c.window[0] && o.y == c.window[1] && o.x + o.width == c.window[2] &&
            o.y + o.height == c.window[3])
            return *it;
        if (!holding && c.x >= o.x && c.y >= o.y && c.x < o.x + o.width && c.y < o.y + o.height)
            holding = *it;
    }
    return holding;
}

} // namespace

bool access_bridge_wants_model() {
    Shared& s = shared();
    std::lock_guard held(s.lock);
    if (s.phase == Phase::undecided && !s.started && plainly_off()) s.phase = Phase::off;
    return s.phase != Phase::off;
}

void access_bridge_take(std::string_view json, int scale) {
    Shared& s = shared();
    bool wake = false;
    {
        std::lock_guard held(s.lock);
        if (s.phase == Phase::off) return;
        if (s.models.size() == max_waiting) s.models.erase(s.models.begin());
        s.models.push_back({std::string(json), scale});
        wake = wake_needed_locked();
    }
    if (wake) s.module.wake();
}

void start_access_bridge() {
    Shared& s = shared();
    if (s.started) return;
    s.started = true;
    if (!access_bridge_wants_model()) return;
    Uint32 type = SDL_RegisterEvents(1);
    if (type == Uint32(-1)) return decide(Phase::off);
    s.click_event = type;
    std::thread(run_bridge).detach();
}

bool access_bridge_input(const SDL_Event& event, Surfaces& surfaces, std::deque<host::Event>& out) {
    Shared& s = shared();
    if (!s.click_event || event.type != s.click_event) return false;
    std::vector<Click> clicks;
    {
        std::lock_guard held(s.lock);
        clicks.swap(s.clicks);
    }
    for (const Click& c : clicks) {
        host::SurfaceId id = surface_at(surfaces, c);
        Window* w = surfaces.find(id);
        if (!w) continue;
        const host::Rect& o = w->placement().outer;
        using Kind = host::Event::Kind;
        out.push_back(
            {.kind = Kind::MouseDown, .surface = id, .x = c.x - o.x, .y = c.y - o.y, .buttons = 1});
        out.push_back(
            {.kind = Kind::MouseUp, .surface = id, .x = c.x - o.x, .y = c.y - o.y, .buttons = 0});
    }
    return true;
}

} // namespace sdl2host
