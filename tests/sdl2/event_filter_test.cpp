// Which of SDL's events the host lets into SDL's queue: an X event queued
// while the host waits wakes the wait again, so only what the host reads
// may come in.
#include <gtest/gtest.h>

#ifdef ZANDORIX_SDL2_FILTER

#include <SDL_syswm.h>

#include "host/sdl2/event_filter.h"

#ifdef ZANDORIX_HAVE_X11
#include <X11/Xlib.h>
#endif

namespace {

using sdl2host::host_reads;

SDL_Event of_type(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    return e;
}

TEST(EventFilter, SdlsOwnInputAndWindowEventsPass) {
    for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP, SDL_MOUSEMOTION, SDL_MOUSEBUTTONDOWN,
                        SDL_MOUSEBUTTONUP, SDL_MOUSEWHEEL, SDL_WINDOWEVENT, SDL_QUIT})
        for (bool keys_from_x : {false, true})
            EXPECT_TRUE(host_reads(of_type(type), keys_from_x)) << type << " " << keys_from_x;
}

// Typed text comes either from SDL's text events or from X's key presses,
// never from both.
TEST(EventFilter, TextComesFromOneSourceOnly) {
    for (Uint32 type : {SDL_TEXTINPUT, SDL_TEXTEDITING}) {
        EXPECT_TRUE(host_reads(of_type(type), false)) << type;
        EXPECT_FALSE(host_reads(of_type(type), true)) << type;
    }
}

#ifdef ZANDORIX_HAVE_X11

struct XCase {
    int type;
    bool read;
};

// Key presses, the focus leaving and a window destroyed are read;
// everything else SDL has handled already, SDL's own wake-up message (a
// ClientMessage) and XInput2's events (GenericEvent) among them.
constexpr XCase x_cases[] = {
    {KeyPress, true},        {FocusOut, true},         {KeyRelease, false},
    {ClientMessage, false},  {GenericEvent, false},    {MotionNotify, false},
    {ButtonPress, false},    {EnterNotify, false},     {FocusIn, false},
    {KeymapNotify, false},   {Expose, false},          {ConfigureNotify, false},
    {PropertyNotify, false}, {SelectionNotify, false}, {DestroyNotify, true},
    {UnmapNotify, false},
};

TEST(EventFilter, OfXsEventsOnlyKeyPressesFocusLossAndDestructionPass) {
    for (const XCase& c : x_cases) {
        SDL_SysWMmsg message{};
        message.subsystem = SDL_SYSWM_X11;
        message.msg.x11.event.type = c.type;
        SDL_Event e = of_type(SDL_SYSWMEVENT);
        e.syswm.msg = &message;
        EXPECT_EQ(host_reads(e, true), c.read) << "X event type " << c.type;
        // A host that takes its keys from SDL reads no X event at all.
        EXPECT_FALSE(host_reads(e, false)) << "X event type " << c.type;
    }
}

TEST(EventFilter, SystemEventsOfOtherWindowSystemsAndNoneAtAllAreDropped) {
    SDL_SysWMmsg message{};
    message.subsystem = SDL_SYSWM_WAYLAND;
    message.msg.x11.event.type = KeyPress;
    SDL_Event e = of_type(SDL_SYSWMEVENT);
    e.syswm.msg = &message;
    EXPECT_FALSE(host_reads(e, true));
    e.syswm.msg = nullptr;
    EXPECT_FALSE(host_reads(e, true));
}

#endif

} // namespace

#endif
