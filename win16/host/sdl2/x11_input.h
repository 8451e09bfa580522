// Typed text on X displays, through an input method that is opened once the
// program is up rather than while SDL starts.
//
// SDL opens X's input method while it starts, and with no input method
// server that means Xlib reads and parses the locale's whole table of compose
// sequences before the first window can be shown. Here SDL is kept from
// opening one (the X modifiers it reads name an input method that no server
// offers), and the host opens the input method itself once its first window
// is painted and it has then had nothing to do for a moment, or at the first
// key, whichever comes first (that key then goes to the input method too, so
// that a dead key pressed first still composes). The text of a key then comes
// from the host's own input context of the window, with dead keys and compose
// sequences as before; SDL's own text events are not used.
//
// Where SDL must talk to an input method over D-Bus (the X modifiers name
// IBus or Fcitx), or the display is not X, SDL keeps doing all of it and
// every call here is a no-op.
#pragma once

#include <SDL.h>

#include <string>

namespace sdl2host {

// Around SDL_Init: the first keeps SDL from opening the input method, the
// second puts the environment back and enables the X events the host reads
// keys from.
void defer_input_method();
void end_input_method_deferral();

// Whether typed text comes from text_of_key() and not from SDL_TEXTINPUT.
bool input_method_deferred();

// Whether the input method is still to be opened, and opening it on the
// display of `window`; until it is open, text_of_key() opens it.
bool input_method_pending();
void open_input_method(SDL_Window* window);

// A window is shown (once the input method is open it gets its input
// context, so that a dead key is composed from the first key on) or is about
// to be destroyed.
void input_window_shown(SDL_Window* window);
void input_window_destroyed(SDL_Window* window);

// What an X event that the host reads tells of the keyboard: a key pressed
// in one of the program's windows, a character that the input method
// composed and put back as a key press of no key, or the focus leaving a
// window (to another window, or to whoever grabbed the keyboard).
enum class XKeyboard { Other, KeyPressed, Composed, FocusLost };
XKeyboard x_keyboard_event(const SDL_SysWMmsg& message);

// The text, UTF-8, typed by the X key press in `message`; empty for any
// other event, for a key that types nothing and for a key that the input
// method took as part of a sequence.
std::string text_of_key(const SDL_SysWMmsg& message);

} // namespace sdl2host
