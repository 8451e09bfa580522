#include "host/sdl2/event_filter.h"

#include <SDL_syswm.h>

#ifdef ZANDORIX_HAVE_X11
#include <X11/Xlib.h>
#endif

namespace sdl2host {

namespace {

// The X events the host reads: key presses for their text and to tell the
// user's keys from those SDL reports for keys already held, the focus
// leaving, which hands the keyboard to someone else, and a window destroyed
// (by another client: SDL does not tell it).
bool reads_x_event(const SDL_SysWMmsg* message) {
#ifdef ZANDORIX_HAVE_X11
    if (!message || message->subsystem != SDL_SYSWM_X11) return false;
    int type = message->msg.x11.event.type;
    return type == KeyPress || type == FocusOut || type == DestroyNotify;
#else
    (void)message;
    return false;
#endif
}

bool filter_keys_from_x = false;

int SDLCALL filter(void*, SDL_Event* event) {
    return host_reads(*event, filter_keys_from_x) ? 1 : 0;
}

} // namespace

bool host_reads(const SDL_Event& event, bool keys_from_x) {
    switch (event.type) {
    case SDL_SYSWMEVENT: return keys_from_x && reads_x_event(event.syswm.msg);
    case SDL_TEXTINPUT:
    case SDL_TEXTEDITING:
    case SDL_TEXTEDITING_EXT: return !keys_from_x;
    default: return true;
    }
}

void keep_unread_events_out(bool keys_from_x) {
    filter_keys_from_x = keys_from_x;
    SDL_SetEventFilter(filter, nullptr);
}

} // namespace sdl2host
