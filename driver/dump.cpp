/*
 * Reads the program's globals and walks its windows, writing everything through a single Json
 * object in a fixed order. The helpers each write one complete value, so the caller must have
 * written a key or opened an array before calling them. Without a main window the dump still
 * works: the timer is null and the list of checked menu items is empty.
 */
#include "dump.h"

#include <string_view>

#include "host/host.h"
#include "json.h"
#include "program.h"
#include "user/inspect.h"
#include "zandorix.h"

namespace driver {

namespace {

// A text field of fixed size, read up to its zero or its end.
template <size_t N> std::string_view field(const char (&chars)[N]) {
    // The bound is tested before the character, as a full field has no zero: four characters in a
    // char[4] give all four. The view points into the array itself.
    size_t n = 0;
    while (n < N && chars[n])
        ++n;
    return {chars, n};
}

// A string_view must not be made from a null pointer, so null becomes an empty text.
std::string_view text_of(const char* s) {
    return s ? std::string_view(s) : std::string_view();
}

void write_rect(Json& j, const RECT& r) {
    j.begin_array().value(r.left).value(r.top).value(r.right).value(r.bottom).end_array();
}

// The client rectangle starts at 0, 0, so both corners are moved: 400 x 300 with its origin at 20,
// 60 gives 20, 60, 420, 360.
RECT client_on_screen(HWND hwnd) {
    RECT r;
    GetClientRect(hwnd, &r);
    POINT tl{r.left, r.top}, br{r.right, r.bottom};
    ClientToScreen(hwnd, &tl);
    ClientToScreen(hwnd, &br);
    return {tl.x, tl.y, br.x, br.y};
}

bool is_check_box(HWND hwnd) {
    std::string cls = user::class_name(hwnd);
    if (cls != "button" && cls != "BorCheck" && cls != "BorBtn") return false;
    // The low four bits of a button's style hold its type. Push buttons and group boxes share
    // these classes and are ruled out here.
    long type = GetWindowLong(hwnd, GWL_STYLE) & 0x0F;
    return type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_3STATE ||
           type == BS_AUTO3STATE || type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON;
}

void write_control(Json& j, HWND child) {
    RECT r;
    GetWindowRect(child, &r);
    j.begin_object();
    // The ID is written as a signed 16-bit number, so 65535 appears as -1.
    j.key("id").value(int16_t(GetDlgCtrlID(child)));
    j.key("class").value(user::class_name(child));
    j.key("text").value(user::window_text(child));
    j.key("rect");
    write_rect(j, r);
    j.key("visible").value(bool(IsWindowVisible(child)));
    // The message goes to check boxes and radio buttons alone, as other classes may give the
    // number another meaning. The undetermined state of a three-state box, 2, counts as checked.
    j.key("checked").value(is_check_box(child) && SendMessage(child, BM_GETCHECK, 0, 0) != 0);
    j.key("focus").value(GetFocus() == child);
    j.end_object();
}

void write_window(Json& j, HWND hwnd) {
    RECT r;
    GetWindowRect(hwnd, &r);
    j.begin_object();
    j.key("class").value(user::class_name(hwnd));
    j.key("text").value(user::window_text(hwnd));
    j.key("rect");
    write_rect(j, r);
    j.key("client");
    write_rect(j, client_on_screen(hwnd));
    j.key("visible").value(bool(IsWindowVisible(hwnd)));
    j.key("enabled").value(bool(IsWindowEnabled(hwnd)));
    j.key("controls").begin_array();
    // Direct children only, in their window order; a child's own children are not listed.
    for (HWND c = GetWindow(hwnd, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
        write_control(j, c);
    j.end_array();
    j.end_object();
}

// Goes down into submenus and writes the IDs into the one array the caller opened, so the result
// is flat, in menu order.
void write_checked_items(Json& j, HMENU menu) {
    int count = GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i) {
        if (HMENU sub = GetSubMenu(menu, i)) {
            write_checked_items(j, sub);
        } else if (GetMenuState(menu, UINT(i), MF_BYPOSITION) & MF_CHECKED) {
            j.value(GetMenuItemID(menu, i));
        }
    }
}

} // namespace

std::string dump_state() {
    Json j;
    j.begin_object();
    j.key("Game_State").value(Game_State);
    j.key("Old_State").value(Old_State);
    j.key("Score").value(Score);
    j.key("Points").value(Points);
    j.key("Done_Count").value(Done_Count);
    j.key("Tile_One").value(Tile_One);
    j.key("Tile_Two").value(Tile_Two);
    j.key("Puzzle_X").value(Puzzle_X);
    j.key("Puzzle_Y").value(Puzzle_Y);
    j.key("Puzzle_XY").value(Puzzle_XY);
    j.key("Puzzle_Odd").value(Puzzle_Odd);
    j.key("Middle_XY").value(Middle_XY);
    j.key("Display_Time").value(Display_Time);
    j.key("SpeedClick").value(SpeedClick);
    j.key("Checked").value(Checked);
    j.key("TileChecked").value(TileChecked);
    j.key("Game_Clock").value(Game_Clock);
    j.key("Pause_Clock").value(Pause_Clock);
    j.key("PauseString").value(text_of(PauseString));
    j.key("Score_Str").value(field(Score_Str));
    j.key("Points_Str").value(field(Points_Str));
    j.key("Time_Str").value(field(Time_Str));
    j.key("NewScorePos").value(NewScorePos);

    j.key("tiles").begin_array();
    // Bounded by the array as well as by the board's tile count, so a count that is too large
    // cannot read past the end.
    for (int i = 0; i < Puzzle_XY && i < int(sizeof Tiles / sizeof Tiles[0]); ++i)
        j.begin_array().value(Tiles[i].Icon).value(Tiles[i].State).end_array();
    j.end_array();

    j.key("Hiscores").begin_array();
    for (const histruct& row : Hiscores)
        j.begin_array().value(row.Score).value(field(row.Name)).value(field(row.Quote)).end_array();
    j.end_array();

    HWND main = main_window();
    // The key is already written, so each branch has to supply a value: null stands for no window
    // or no timer.
    j.key("timer");
    if (auto period = main ? user::timer_period(main, ID_TIMER) : std::nullopt)
        j.value(*period);
    else
        j.null();
    j.key("now_ms").value(host::now_ms());

    j.key("menu_checked").begin_array();
    if (HMENU menu = main ? GetMenu(main) : HMENU()) write_checked_items(j, menu);
    j.end_array();

    j.key("windows").begin_array();
    for (HWND w : user::top_level_windows())
        write_window(j, w);
    j.end_array();
    j.end_object();
    return j.str();
}

} // namespace driver
