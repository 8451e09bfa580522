// Message boxes: dialogs that the window system builds from standard controls
// for a text, a caption and an MB_ style, as the 16-bit system did. MessageBox
// and BWCC's BWCCMessageBox differ only in the classes they are made of.
#pragma once

#include <string_view>
#include <vector>

#include <windows.h>

#include "user/dialog.h"

namespace user {

// The classes and the button size of one kind of message box.
struct MessageBoxLook {
    const char* dialog_class; // empty for the standard dialog class
    const char* button_class;
    int button_width;   // the least button size, in dialog units
    int button_height;  //
    int button_padding; // pixels beside the widest label
};
extern const MessageBoxLook standard_message_box_look;

// A button of a message box: its answer and its label.
struct MessageBoxButton {
    int id;
    const char* label;
};

// The buttons an MB_ style gives, left to right (an unknown type gives OK).
std::vector<MessageBoxButton> message_box_buttons(UINT style);
// The answer of the button that Enter presses: the one MB_DEFBUTTON* names,
// the first when the box has fewer buttons.
int message_box_default(UINT style);
// What Escape (and the Close command) answers: IDCANCEL where the box has a
// Cancel button, IDOK for a box that has OK alone, and nothing (0) else.
int message_box_escape(UINT style);

// The ids of the controls beside the buttons.
inline constexpr uint16_t message_box_text_id = 0xFFFF;
inline constexpr uint16_t message_box_icon_id = 20;

// The box laid out: the message as a static control (its lines split at
// "\n" and wrapped to 5/8 of the desktop's width), the icon left of it, the
// buttons in a row below, all sized to their texts and centred on the desktop.
DialogLayout message_box_layout(std::string_view text, std::string_view caption, UINT style,
                                const MessageBoxLook& look);

// Whether a window is a message box, of either kind, that is still up.
bool is_message_box(HWND hwnd);

// Runs a message box modally for `owner` and returns the answer.
int message_box(HWND owner, LPCSTR text, LPCSTR caption, UINT style, const MessageBoxLook& look);

} // namespace user
