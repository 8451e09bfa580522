// What the code behind a window keeps for it: a control's state, a dialog's.
// It lives in the window's record, made when the window is created and gone
// with the window, so that nothing of it outlives its window or its run.
#pragma once

#include <any>
#include <utility>

#include <windows.h>

#include "user/state.h"

namespace user {

template <class T> class WindowData {
  public:
    // The data of `hwnd`; nothing for a window that has none of this kind, or is gone.
    T* find(HWND hwnd) const {
        Window* w = user::find(hwnd);
        return w ? std::any_cast<T>(&w->class_data) : nullptr;
    }
    // Gives `hwnd` its data; nothing for a window that is gone.
    T* create(HWND hwnd, T value = T{}) const {
        Window* w = user::find(hwnd);
        return w ? &w->class_data.emplace<T>(std::move(value)) : nullptr;
    }
    // Drops the data of `hwnd` before the window goes.
    void erase(HWND hwnd) const {
        if (find(hwnd)) user::find(hwnd)->class_data.reset();
    }
};

} // namespace user
