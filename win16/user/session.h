// The window system of one run of the program: the Session owns the run's
// State (user/state.h), and everything in it goes with it. This is the top
// of USER: it sets up what every window of the run stands on.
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
