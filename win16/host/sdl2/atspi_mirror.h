// The ATK objects brought up to date with each model, on the bridge's thread,
// with the events a screen reader follows: windows and controls that come and
// go (children-changed, and a window's create, destroy, activate and
// deactivate), names, values and states that change (property-change,
// text-remove and text-insert, state-change), the program's focus
// (state-change:focused) and the announcements. Nodes keep their identity
// where the model keeps its shape: a window by its role and caption, any
// other node by its place among its siblings and its role.
#pragma once

#include <atk/atk.h>

#include "host/shared/access_tree.h"

namespace sdl2host::atspi {

class Mirror {
  public:
    Mirror();
    ~Mirror();
    Mirror(const Mirror&) = delete;
    Mirror& operator=(const Mirror&) = delete;

    // The application's accessible, the root of the windows.
    AtkObject* root() const { return root_; }

    // Makes the tree the model `m`, its extents at `factor` screen pixels a
    // program pixel, and says the announcements.
    void show(const hostshared::AccessModel& m, int factor);

    // Tells again which window is active and where the focus is, for a
    // client that has only now begun to listen.
    void retell() const;

  private:
    void follow_focus();
    void announce(const std::vector<std::string>& said);

    AtkObject* root_;
    AtkObject* focus_ = nullptr;  // held
    AtkObject* active_ = nullptr; // held
};

} // namespace sdl2host::atspi
