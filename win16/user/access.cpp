// The account of the screen for assistive technology, built from the windows
// as they stand: roles from the kind of window and from what each control
// answers WM_GETDLGCODE, names from the texts, states from the styles and
// the check marks, grids and announcements from the program (<access.h>).
#include "user/access.h"

#include <access.h>

#include <algorithm>
#include <array>
#include <optional>

#include "user/dialog.h"
#include "user/inspect.h"
#include "user/menu.h"
#include "user/menu_popup.h"
#include "user/message.h"
#include "user/msgbox.h"
#include "user/nonclient.h"
#include "user/state.h"

namespace user {

namespace {

// The host hears of the first change after each snapshot, and of no other.
void tell_changed() {
    State* s = current();
    if (!s || s->access.told) return;
    // Set before the host is called, so that a snapshot taken inside access_changed can clear it
    // and the clearing lasts. The host's answer decides whether offer_access_model hands over the
    // model at the next wait.
    s->access.told = true;
    s->access.offer = host::access_changed();
}

// What shows of a text with mnemonics: "&Game" is "Game", "&&" one "&".
std::string without_mnemonics(const std::string& text) {
    return shown_text(text).text;
}

DWORD style_of(HWND hwnd) {
    return DWORD(GetWindowLong(hwnd, GWL_STYLE));
}

// ---- Menus ------------------------------------------------------------------

AccessNode item_node(const MenuItem& item, HWND owner, bool selected, gdi::Box rect) {
    AccessNode n;
    n.rect = rect;
    n.role = AccessRole::menu_item;
    n.name = without_mnemonics(split_item_text(item.text).label);
    n.hwnd = owner;
    n.id = int(item.id);
    n.checked = (item.flags & MF_CHECKED) != 0;
    // Either flag counts: an item that is disabled but not drawn grey cannot be chosen either.
    n.disabled = (item.flags & (MF_GRAYED | MF_DISABLED)) != 0;
    n.has_popup = (item.flags & MF_POPUP) != 0;
    n.focused = selected;
    return n;
}

// The items of a menu, each at its box (screen coordinates, by position);
// `selected` the position shown selected, or -1 for the bar's highlight.
void add_items(AccessNode& to, HMENU menu, HWND owner, int selected,
               const std::vector<gdi::Box>& boxes) {
    Menu* m = find_menu(menu);
    if (!m) return;
    for (size_t i = 0; i < m->items.size(); ++i) {
        const MenuItem& item = m->items[i];
        // Separators get no node, but i still counts them, because boxes and selection go by
        // position: in a menu of New, a separator and Exit, Exit becomes the second child and
        // takes boxes[2].
        if (item.flags & MF_SEPARATOR) continue;
        bool hilite = selected < 0 ? (item.flags & MF_HILITE) != 0 : int(i) == selected;
        to.children.push_back(
            item_node(item, owner, hilite, i < boxes.size() ? boxes[i] : gdi::Box{}));
    }
}

AccessNode menu_bar_node(const Window& w) {
    AccessNode bar;
    bar.role = AccessRole::menu_bar;
    bar.hwnd = w.handle;
    // The bar's box is relative to the window, so the window's corner moves it to the screen.
    gdi::Box box = menu_bar_box(w).offset(w.rect.left, w.rect.top);
    bar.rect = box;
    Menu* m = find_menu(w.menu);
    // One box per item, filled in by position. An item the layout leaves out keeps an empty box
    // and does not shift those after it. The layout's boxes are relative to the bar, hence the
    // second offset.
    std::vector<gdi::Box> boxes(m ? m->items.size() : 0);
    for (const BarItem& b : layout_menu_bar(w.menu, box.right - box.left))
        if (size_t(b.position) < boxes.size())
            boxes[size_t(b.position)] = b.box.offset(box.left, box.top);
    add_items(bar, w.menu, w.handle, -1, boxes);
    return bar;
}

// The label of the item that opens `popup`, looked for from `menu` down.
std::optional<std::string> opener_of(HMENU menu, HMENU popup) {
    Menu* m = find_menu(menu);
    if (!m) return std::nullopt;
    for (const MenuItem& item : m->items) {
        if (!(item.flags & MF_POPUP)) continue;
        // An item is tested before its own submenu is searched, and the submenu before the next
        // item, so the first opener in menu order gives the name.
        if (item.popup == popup) return without_mnemonics(split_item_text(item.text).label);
        if (auto deeper = opener_of(item.popup, popup)) return deeper;
    }
    return std::nullopt;
}

AccessNode open_menu_node(const Window& w) {
    AccessNode n;
    n.role = AccessRole::menu;
    n.hwnd = w.handle;
    HMENU menu = popup_menu_of(w.handle);
    // A popup has no caption of its own, so its name comes from the owner: the label that opens it
    // in the owner's menu, at whatever depth, or "System". A popup that is neither stays unnamed.
    if (Window* owner = find(w.owner)) {
        if (auto name = opener_of(owner->menu, menu))
            n.name = *name;
        else if (menu == owner->system_menu)
            n.name = "System";
    }
    n.rect = w.rect;
    std::vector<gdi::Box> boxes;
    for (const gdi::Box& b : layout_popup(menu).items)
        boxes.push_back(b.offset(w.rect.left, w.rect.top));
    add_items(n, menu, w.owner, popup_selection(w.handle), boxes);
    return n;
}

// ---- Controls ---------------------------------------------------------------

RECT rect_of(HWND hwnd) {
    RECT r;
    GetWindowRect(hwnd, &r);
    return r;
}

gdi::Box screen_rect_of(HWND hwnd) {
    RECT r = rect_of(hwnd);
    return {r.left, r.top, r.right, r.bottom};
}

// Asks the window for each cell in turn with WM_ACCESSCELL. The caller must have checked that
// columns is above 0, since row, column and cell width all divide by it; a row count of 0 or less
// gives a grid without cells.
AccessNode grid_node(HWND hwnd, const ACCESSGRID& grid, bool focused) {
    AccessNode n;
    n.role = AccessRole::grid;
    n.name = grid.name ? grid.name : "";
    n.hwnd = hwnd;
    n.id = GetDlgCtrlID(hwnd);
    n.focused = focused;
    n.row = grid.rows;
    n.column = grid.columns;
    n.rect = screen_rect_of(hwnd);
    RECT client;
    GetClientRect(hwnd, &client);
    POINT origin{0, 0};
    ClientToScreen(hwnd, &origin);
    int cells = std::max(0, int(grid.columns)) * std::max(0, int(grid.rows));
    for (int i = 0; i < cells; ++i) {
        // A fresh zeroed buffer for each cell: one the window does not answer for gets an empty
        // name, not its neighbour's. The last byte is zeroed again after the call, so the text
        // ends even if the window filled the whole buffer.
        std::array<char, ACCESS_TEXT_MAX + 1> text{};
        send(hwnd, WM_ACCESSCELL, WPARAM(i), reinterpret_cast<LPARAM>(text.data()));
        text.back() = '\0';
        AccessNode cell;
        cell.role = AccessRole::cell;
        cell.name = text.data();
        cell.hwnd = hwnd;
        cell.id = i;
        // Cells are numbered along the rows: with 8 columns, cell 19 is in row 2, column 3, both
        // counted from 0.
        cell.row = i / grid.columns;
        cell.column = i % grid.columns;
        cell.focused = i == grid.focus;
        // The grid's client area shared out evenly among its cells.
        int cw = client.right / grid.columns, ch = client.bottom / std::max<int>(grid.rows, 1);
        // The division drops the remainder: a client area 100 pixels wide with 8 columns has cells
        // 12 wide, column 3 runs from 36 to 48 past the origin, and the last 4 pixels belong to no
        // cell.
        cell.rect = gdi::Box{origin.x + cell.column * cw, origin.y + cell.row * ch,
                             origin.x + (cell.column + 1) * cw, origin.y + (cell.row + 1) * ch};
        n.children.push_back(std::move(cell));
    }
    return n;
}

// Statics that show text, not a picture or nothing.
bool is_label(HWND hwnd) {
    // Group boxes also answer DLGC_STATIC, so the class has to be asked as well. The mask 0x0F
    // leaves the kind of static without flags such as SS_NOPREFIX, which would spoil the
    // comparison with SS_ICON.
    UINT code = UINT(send(hwnd, WM_GETDLGCODE, 0, 0));
    return (code & DLGC_STATIC) && (style_of(hwnd) & 0x0F) != SS_ICON &&
           class_name(hwnd) != "button" && !window_text(hwnd).empty();
}

// The name of an edit field: the text of the nearest label on its line to
// its left, or else of the nearest one above it, as a dialog lays them out.
std::string label_of(HWND field) {
    RECT f = rect_of(field);
    HWND parent = GetParent(field);
    std::optional<std::pair<int, std::string>> left, above;
    for (HWND c = GetWindow(parent, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        if (c == field || !IsWindowVisible(c) || !is_label(c)) continue;
        RECT r = rect_of(c);
        std::string text = without_mnemonics(window_text(c));
        // To the left means ending at most 2 pixels past the field's left edge and sharing some
        // height with it. For a field starting at 100, labels ending at 60 and 90 are 40 and 10
        // away, so the second wins; at equal distance the first in window order stays.
        if (r.right <= f.left + 2 && r.bottom > f.top && r.top < f.bottom) {
            int d = f.left - r.right;
            if (!left || d < left->first) left.emplace(d, text);
        } else if (r.bottom <= f.top + 2 && r.left < f.right) {
            // Only the vertical gap is measured here. Sideways the label need only start before
            // the field's right edge, however far to the left that is.
            int d = f.top - r.bottom;
            if (!above || d < above->first) above.emplace(d, text);
        }
    }
    // A label on the left wins even where one above is nearer.
    if (left) return left->second;
    return above ? above->second : std::string();
}

// The first test that matches decides the role, so their order matters: grid, edit field, static
// or group box, then the buttons. Hidden controls, pictures, empty statics and controls that
// answer none of these codes yield nothing, and window_node leaves them out.
std::optional<AccessNode> control_node(HWND hwnd, HWND focus) {
    if (!IsWindowVisible(hwnd)) return std::nullopt;
    bool focused = hwnd == focus;
    ACCESSGRID grid{nullptr, 0, 0, -1};
    // The test for columns protects the divisions in grid_node; a control that fails it is treated
    // as an ordinary one. The focus starts at -1, which matches no cell unless the program sets
    // another.
    if (send(hwnd, WM_ACCESSGRID, 0, reinterpret_cast<LPARAM>(&grid)) && grid.columns > 0)
        return grid_node(hwnd, grid, focused);
    AccessNode n;
    n.hwnd = hwnd;
    n.rect = screen_rect_of(hwnd);
    // Taken as a signed 16-bit number, so an id of 0xFFFF shows as -1 and not as 65535.
    n.id = int(int16_t(GetDlgCtrlID(hwnd)));
    n.focused = focused;
    n.disabled = !IsWindowEnabled(hwnd);
    std::string text = window_text(hwnd);
    UINT code = UINT(send(hwnd, WM_GETDLGCODE, 0, 0));
    DWORD style = style_of(hwnd);
    if (code & DLGC_HASSETSEL) {
        n.role = AccessRole::edit;
        // The window text of an edit field is its content and goes to value, so the name has to
        // come from a label nearby.
        n.name = label_of(hwnd);
        n.value = text;
        return n;
    }
    if (code & DLGC_STATIC) {
        if (class_name(hwnd) == "button") {
            n.role = AccessRole::group;
        } else {
            if (!is_label(hwnd)) return std::nullopt;
            n.role = AccessRole::text;
        }
        // With SS_NOPREFIX a static draws its ampersands as they are, so they stay in the name.
        // The role is tested too because SS_ flags have no such meaning in a group box's style.
        n.name =
            (style & SS_NOPREFIX) && n.role == AccessRole::text ? text : without_mnemonics(text);
        return n;
    }
    if (!(code & (DLGC_BUTTON | DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON))) return std::nullopt;
    std::array<char, ACCESS_TEXT_MAX + 1> label{};
    // Asked first, because the face may show another label than the window text. That label is
    // taken as it comes, while the window text still has its mnemonics to lose.
    if (send(hwnd, access_label_message, 0, reinterpret_cast<LPARAM>(label.data())) > 0) {
        label.back() = '\0';
        n.name = label.data();
    } else {
        n.name = without_mnemonics(text);
    }
    if (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) {
        n.role = AccessRole::button;
        n.is_default = (code & DLGC_DEFPUSHBUTTON) != 0;
    } else {
        n.role = (code & DLGC_RADIOBUTTON) ? AccessRole::radio_button : AccessRole::check_box;
        // Any state but 0 counts as checked, the undetermined one of a three-state box included.
        n.checked = send(hwnd, BM_GETCHECK, 0, 0) != 0;
    }
    return n;
}

// ---- Windows ----------------------------------------------------------------

AccessRole top_role(const Window& w) {
    // The order decides where a window would pass more than one test: a message box is asked for
    // before a dialog, so it keeps the narrower role.
    if (class_name(w.handle) == popup_menu_class) return AccessRole::menu;
    if (is_message_box(w.handle)) return AccessRole::message_box;
    if (is_dialog(w.handle)) return AccessRole::dialog;
    return AccessRole::main_window;
}

AccessNode window_node(const Window& w) {
    AccessRole role = top_role(w);
    if (role == AccessRole::menu) return open_menu_node(w);
    State& s = *current();
    AccessNode n;
    n.role = role;
    n.name = w.text;
    n.hwnd = w.handle;
    n.focused = w.handle == s.focus.active;
    n.disabled = !w.enabled();
    n.rect = w.rect;
    // A handle that no longer leads to a menu gives no bar.
    if (w.menu && find_menu(w.menu)) n.children.push_back(menu_bar_node(w));
    // Direct children only: control_node does not go down into a control's own child windows.
    for (HWND c = GetWindow(w.handle, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
        if (auto control = control_node(c, s.focus.focus))
            n.children.push_back(std::move(*control));
    AccessNode document;
    // The window fills in this node itself, starting from its own handle; if it returns 0, the
    // node is dropped. A document comes after the menu bar and the controls.
    document.hwnd = w.handle;
    if (send(w.handle, access_document_message, 0, reinterpret_cast<LPARAM>(&document)))
        n.children.push_back(std::move(document));
    return n;
}

// The messages after which the model may show something else: windows made,
// shown, hidden, sized, destroyed, activated; texts, checks, enabling and
// the focus changed; keys and characters taken; menus opened and moved over;
// commands that a control's click sends.
bool may_change_model(UINT message) {
    // The queries a snapshot sends, such as WM_GETDLGCODE and BM_GETCHECK, must stay off this
    // list: taking the model would otherwise count as a change to it.
    switch (message) {
    case WM_CREATE:
    case WM_DESTROY:
    case WM_SHOWWINDOW:
    case WM_SIZE:
    case WM_SETTEXT:
    case WM_ENABLE:
    case WM_SETFOCUS:
    case WM_NCACTIVATE:
    case WM_KEYDOWN:
    case WM_CHAR:
    case WM_COMMAND:
    case WM_INITMENUPOPUP:
    case WM_MENUSELECT:
    case BM_SETCHECK: return true;
    default: return false;
    }
}

} // namespace

// With no default case, a compiler can warn when a new role has no name here; a value outside the
// enumeration gives an empty string.
const char* access_role_name(AccessRole role) {
    switch (role) {
    case AccessRole::main_window: return "main window";
    case AccessRole::dialog: return "dialog";
    case AccessRole::message_box: return "message box";
    case AccessRole::menu_bar: return "menu bar";
    case AccessRole::menu: return "menu";
    case AccessRole::menu_item: return "menu item";
    case AccessRole::button: return "button";
    case AccessRole::check_box: return "check box";
    case AccessRole::radio_button: return "radio button";
    case AccessRole::group: return "group";
    case AccessRole::text: return "text";
    case AccessRole::edit: return "edit";
    case AccessRole::grid: return "grid";
    case AccessRole::cell: return "cell";
    case AccessRole::document: return "document";
    case AccessRole::paragraph: return "paragraph";
    case AccessRole::list: return "list";
    case AccessRole::list_item: return "list item";
    case AccessRole::link: return "link";
    }
    return "";
}

std::vector<AccessNode> access_snapshot() {
    State* s = current();
    if (!s) return {};
    // Cleared before any window is asked, so a change that a window's answer brings about is told
    // anew and not lost.
    s->access.told = false;
    std::vector<AccessNode> out;
    // Walks a copy, since the messages sent on the way run window procedures that may create,
    // destroy or reorder windows. Each handle is looked up again for the same reason, and windows
    // being destroyed are left out.
    for (HWND t : std::vector<HWND>(s->windows.top_levels))
        if (Window* w = find(t); w && w->visible() && !w->destroying)
            out.push_back(window_node(*w));
    return out;
}

std::vector<std::string> take_announcements() {
    State* s = current();
    if (!s) return {};
    std::vector<std::string> out(s->access.announcements.begin(), s->access.announcements.end());
    // Each announcement is handed out once, so two callers would share them between them.
    s->access.announcements.clear();
    return out;
}

void note_access_message(UINT message) {
    if (may_change_model(message)) tell_changed();
}

void note_access_change() {
    tell_changed();
}

} // namespace user

void AccessAnnounce(LPCSTR text) {
    user::State* s = user::current();
    if (!s || !text || !*text) return;
    auto& queue = s->access.announcements;
    // The queue holds its own copy, so the caller may reuse its buffer at once.
    queue.emplace_back(text);
    // When nobody collects them, the oldest go first: the 33rd announcement pushes out the first.
    while (queue.size() > user::max_announcements)
        queue.pop_front();
    user::tell_changed();
}
