// USER's own window classes, registered when its session starts: the
// standard controls "static", "edit" and "button", the standard dialog class
// and the popup menus' class "#32768".
#pragma once

namespace user {

void register_builtin_classes();

} // namespace user
