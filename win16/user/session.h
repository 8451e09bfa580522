// The window system of one run of the program: the Session owns the run's
// State (user/state.h), and everything in it goes with it.
//
// USER stands in layers, each calling only those below it:
//   - the state, and the window a handle names (state.h);
//   - sending and posting a message (message.h);
//   - the window tree and its queries (window.h);
//   - focus and activation, painting, showing, menus (focus.h, paint.h,
//     show.cpp, menu.h);
//   - the life of a window: CreateWindow and DestroyWindow (window_life.cpp);
//   - what is built on these: moving and sizing, input and the message loop,
//     the menu loop, DefWindowProc, the controls and dialogs;
//   - USER's own classes (builtin_classes.h) and, at the top, the Session.
#pragma once

#include <memory>

#include "user/state.h"

namespace user {

// Sets the window system up (the desktop window and USER's own classes:
// the menu popups, the standard controls and dialogs) and tears it down
// again: every window is destroyed, with its messages, and every class, menu
// and timer is forgotten. Only one lives at a time.
class Session {
  public:
    Session();
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

  private:
    std::unique_ptr<State> state_;
};

} // namespace user
