// The ATK objects that stand for the nodes of the accessibility model on
// the bridge's thread: one GObject type for every node, with a window's,
// an edit field's and a grid's interfaces on the types of those roles.
// Each node keeps what the model last said of it; its states, its place on
// the screen (the model's program pixels times the screen's factor) and its
// one action ("click", where the model's node can be clicked) come from that.
#pragma once

#include <atk/atk.h>

#include <array>
#include <string>
#include <vector>

#include "host/shared/access_tree.h"

namespace sdl2host::atspi {

struct NodeData {
    hostshared::AccessItem item;      // as the model last said, without its children
    std::array<int, 4> window_rect{}; // the rect of the top-level window it is in
    AtkObject* parent = nullptr;      // not held: the parent holds its children
    std::vector<AtkObject*> children; // held
    bool focus = false;               // has the program's keyboard focus
    bool active = false;              // the active window
};

// A new node for the model's `role` ("application" for the root), with one
// reference for the caller.
AtkObject* make_node(const std::string& role);
NodeData& data(AtkObject* node);

// The ATK role of a model's node.
AtkRole atk_role_for(const hostshared::AccessItem& item);

// The screen pixels of one program pixel, for every node's extents.
void set_screen_factor(int factor);

// Whether the node's "click" is offered (a control, item, cell or link that
// shows on the screen).
bool clickable(const NodeData& d);

// ATK's hooks for the toolkit: `root` as the application's accessible and
// this program as the toolkit; `listening` is called (from the loop) each
// time ATK's bridge has begun to forward the objects' events, which it does
// only while a client listens. Once, before the bridge starts.
void install_toolkit(AtkObject* root, void (*listening)());

// What a node's "click" does: a press and release of the left button at
// program pixel (x, y) of the desktop, in the top-level window at `window`.
// Given by the module (atspi_bridge.cpp), which hands it to the program.
void queue_click(const std::array<int, 4>& window, int x, int y);

} // namespace sdl2host::atspi
