// The account of what is on the screen for assistive technology: the visible
// top-level windows, topmost first, each with its role and caption, its
// controls with their role, text and state, the menu bar and the open menus,
// the keyboard focus, and what a program adds through <access.h> (the cells
// of a grid, announcements). The model is built when asked for; the host is
// told, once until it asks again, that something in it has changed.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include <windows.h>

#include "gdi/region.h"

namespace user {

enum class AccessRole {
    main_window,
    dialog,
    message_box,
    menu_bar,
    menu, // an open popup menu
    menu_item,
    button,
    check_box,
    radio_button,
    group,
    text,
    edit,
    grid,
    cell,
    document,  // a text a window shows in its client area (a help topic)
    paragraph, // of a document
    list,      // consecutive items of a list in a document
    list_item,
    link, // a part of a document's text that goes to another
};

// The role's name as the tests and the hosts spell it: "main window", "dialog", ...
const char* access_role_name(AccessRole role);

struct AccessNode {
    AccessRole role = AccessRole::text;
    std::string name;  // caption, label or text, without the ampersands of mnemonics
    std::string value; // what an edit field holds
    HWND hwnd;         // the window it stands for; for items and cells, the one holding them
    int id = 0;        // control id, menu command, or a cell's index
    int row = -1, column = -1; // a cell's, from 0; for a grid, its count of rows and columns
    bool checked = false;
    bool disabled = false;
    bool is_default = false; // the push button that Enter presses
    bool focused = false;    // has the keyboard focus (of cells and menu items: is selected)
    bool has_popup = false;  // a menu item that opens a menu
    gdi::Box rect;           // where it shows on the screen; a click at its centre acts on it
    std::vector<AccessNode> children;
};

// The visible top-level windows, topmost first. Taking it tells the model
// that the host is up to date: the next change is told again.
std::vector<AccessNode> access_snapshot();

// The announcements made since they were last taken, oldest first.
std::vector<std::string> take_announcements();

// The model and the announcements as JSON, for a host that mirrors them
// (host::access_model); texts in the program's Windows-1252. A node is an
// object of "role", "name", "value", "id", "row", "column", "rect" [left,
// top, right, bottom], the states that hold as true ("checked", "disabled",
// "default", "focused", "popup") and "children"; the whole is
// {"windows": [...], "said": [texts]}.
std::string access_json(const std::vector<AccessNode>& windows,
                        const std::vector<std::string>& said);

// Called where the window system is about to wait: when the host was told of
// a change and mirrors the model, it is given the model as it now stands.
void offer_access_model();

// What the window system keeps for the model between snapshots.
struct AccessState {
    bool told = false;  // the host was told of a change and has not asked since
    bool offer = false; // ... and takes the model when the window system next waits
    std::deque<std::string> announcements;
};
inline constexpr size_t max_announcements = 32;

// Asked of a control whose face shows another label than its window text
// (BWCC's buttons with the standard answers' faces): it copies the label, at
// most ACCESS_TEXT_MAX bytes and a zero, to the buffer lParam points to and
// returns its length; 0 where the window text is what it shows.
inline constexpr UINT access_label_message = 0x03F2;

// Asked of a window that shows a document in its client area (the help
// window): it fills the AccessNode that lParam points to with the document
// (role document, named by its title; its paragraphs and lists, their texts
// and links) and returns 1; 0 where it shows none. A link out of view has an
// empty rect: a click at its centre would land elsewhere.
inline constexpr UINT access_document_message = 0x03F3;

// What the model shows has changed in a way no message tells (a document
// scrolled): the host is told, as for a message that may change it.
void note_access_change();

// A message that may change what the model shows passed to a window: the
// host is told of a change, unless it was told already and has not asked since.
void note_access_message(UINT message);

} // namespace user
