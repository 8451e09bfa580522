// Window classes: the records that RegisterClass copies, found by name
// without regard to case.
#pragma once

#include <map>
#include <memory>
#include <string>

#include <windows.h>

namespace user {

struct WindowClass {
    std::string name;
    UINT style = 0;
    WNDPROC proc = nullptr;
    int cls_extra = 0;
    int wnd_extra = 0;
    HINSTANCE instance;
    HICON icon;
    HCURSOR cursor;
    HBRUSH background;
    // The class menu: a resource number, or a name when `menu_number` is 0.
    uint16_t menu_number = 0;
    std::string menu_name;
    bool has_menu() const { return menu_number != 0 || !menu_name.empty(); }
    LPCSTR menu_resource() const {
        return menu_number ? MAKEINTRESOURCE(menu_number) : menu_name.c_str();
    }
};

// Orders class names as the system compares them: case-insensitively.
struct NameLess {
    bool operator()(const std::string& a, const std::string& b) const;
};

struct Classes {
    std::map<std::string, std::shared_ptr<const WindowClass>, NameLess> by_name;
};

std::shared_ptr<const WindowClass> find_class(LPCSTR name);

} // namespace user
