// The standard control classes "static", "edit" and "button", and what they
// share with the dialog manager and with the BWCC controls built on them.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <windows.h>

namespace user {

// The window procedures of "static", "edit" and "button" (registered by
// user/builtin_classes.h).
LRESULT CALLBACK static_window_proc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK edit_window_proc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK button_window_proc(HWND, UINT, WPARAM, LPARAM);

// The class name of dialogs whose template names no class.
inline constexpr const char* standard_dialog_class = "#32770";

// ---- Colours of the standard scheme ----------------------------------------------
inline constexpr COLORREF color_black = RGB(0, 0, 0);
inline constexpr COLORREF color_white = RGB(255, 255, 255);
inline constexpr COLORREF color_face = RGB(192, 192, 192);      // button face, BWCC grey
inline constexpr COLORREF color_shadow = RGB(128, 128, 128);    // button shadow
inline constexpr COLORREF color_gray_text = RGB(128, 128, 128); // disabled text
inline constexpr COLORREF color_highlight = RGB(0, 0, 128);     // selected text background
inline constexpr COLORREF color_highlight_text = RGB(255, 255, 255);

// Asks the parent for the colours of a control (WM_CTLCOLOR): the parent sets
// the text and background colours of `hdc` and answers a brush. A parent that
// answers nothing gets the window colours: black on white.
HBRUSH control_colors(HWND control, HDC hdc, int type);

// ---- Drawing pieces ---------------------------------------------------------------
// A solid rectangle in one colour.
void fill_solid(HDC hdc, const RECT& rect, COLORREF color);
// A one-pixel frame.
void frame_solid(HDC hdc, const RECT& rect, COLORREF color);
// `width` pixels of `top_left` along the top and left edges inside `rect`, and
// of `bottom_right` along the bottom and right.
void draw_bevel(HDC hdc, const RECT& rect, COLORREF top_left, COLORREF bottom_right, int width);
// The dotted rectangle that marks the focus.
void draw_focus_rect(HDC hdc, const RECT& rect);

// ---- Text -------------------------------------------------------------------------
// The text as drawn when '&' marks a mnemonic: single '&' dropped, "&&" gives '&'.
std::string without_prefix(std::string_view text);
// The character a text marks with '&' as its mnemonic, lower case; 0 for none.
char mnemonic_of(std::string_view text);

// Splits a text into the lines a static control shows in `width` pixels: at
// each "\n" (a "\r" before it dropped), and where a line would be wider than
// `width` at its last blank that fits; a word wider than a whole line is cut
// where it fills the line. `measure` gives the pixel width of a piece of text.
using Measure = std::function<int(std::string_view)>;
std::vector<std::string> wrap_text(std::string_view text, int width, const Measure& measure);

// Whether Shift is held now.
bool shift_down();

// ---- Buttons ----------------------------------------------------------------------
// What a button looks like at one moment, handed to the code that draws it.
struct ButtonView {
    HWND hwnd;
    RECT client{};
    UINT kind = BS_PUSHBUTTON; // the button style, low four bits
    int id = 0;
    std::string text;
    UINT check = 0;          // 0, 1, or 2 (indeterminate)
    bool pushed = false;     // drawn pressed in
    bool focus = false;      // has the keyboard focus
    bool enabled = true;     // not disabled
    bool is_default = false; // drawn as the button Enter presses now
};
using ButtonPainter = void (*)(HDC hdc, const ButtonView& view);

// The window procedure of a button, drawn by `paint`: "button" and BWCC's
// "BorBtn" and "BorCheck" behave alike and differ only in their look.
LRESULT button_message(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, ButtonPainter paint);
// The look of the standard "button" class.
void paint_standard_button(HDC hdc, const ButtonView& view);
// Whether a control is a push button (by its WM_GETDLGCODE).
bool is_push_button(HWND hwnd);

// A message a dialog sends one of its buttons to click it as the user would
// (a mnemonic): the button notifies its parent, toggling itself first if it
// is an automatic check box.
inline constexpr UINT button_click_message = 0x00F5;

// ---- Edit controls ------------------------------------------------------------------
// The margin in pixels between an edit control's client edge and its text,
// on the left and on the right.
inline constexpr int edit_margin = 1;

} // namespace user
