/*
 * Answers ATK's questions about the mirrored tree from the NodeData that each GObject instance
 * carries. make_node picks one of five types by role, the mirror then writes the node's item,
 * parent and children through data(), and ATK's calls read them back as they stand. A parent holds
 * a reference to each child, while a child's parent pointer is plain and has to be cleared when
 * the two are separated. The screen factor, the root and the listener hook are shared without a
 * lock, so this code belongs to the bridge's thread.
 */
#include "host/sdl2/atspi_node.h"

#include <algorithm>
#include <new>
#include <string_view>

namespace sdl2host::atspi {

namespace {

// The AtkObject has to come first: GObject sees the instance as that base, and node_of casts back
// from the same address.
struct ZxNode {
    AtkObject parent;
    NodeData data;
};

struct ZxNodeClass {
    AtkObjectClass parent;
};

// Applied to extents alone; the clicks sent through queue_click stay in program pixels.
int screen_factor = 1;
AtkObject* toolkit_root = nullptr;

bool is_window_role(std::string_view role) {
    return role == "main window" || role == "dialog" || role == "message box";
}

// The rect is left, top, right, bottom. An empty one, such as {10, 10, 10, 30} with no width,
// counts as not on the screen: the node is not visible and cannot be clicked.
bool placed(const NodeData& d) {
    const auto& r = d.item.rect;
    return r[2] > r[0] && r[3] > r[1];
}

// These roles also decide which nodes offer a click, through clickable().
bool focusable(std::string_view role) {
    for (std::string_view r :
         {"menu item", "button", "check box", "radio button", "edit", "cell", "link"})
        if (role == r) return true;
    return false;
}

// ---- AtkObject --------------------------------------------------------------

ZxNode* node_of(gpointer object) {
    // Also right for interface pointers such as AtkText*, which in GObject are the instance's own
    // address. Nothing checks the type, so the object must come from make_node.
    return reinterpret_cast<ZxNode*>(object);
}

gint n_children(AtkObject* object) {
    return gint(node_of(object)->data.children.size());
}

// The caller gets a reference of its own. An index out of range gives null, and ref_at relies on
// that for the -1 of an empty place.
AtkObject* ref_child(AtkObject* object, gint i) {
    const auto& children = node_of(object)->data.children;
    if (i < 0 || size_t(i) >= children.size()) return nullptr;
    return ATK_OBJECT(g_object_ref(children[size_t(i)]));
}

// Borrowed, with no reference added, unlike ref_child and cell_table.
AtkObject* parent_of(AtkObject* object) {
    return node_of(object)->data.parent;
}

// Gives -1 for a node without a parent, and for a new one whose parent is set but which
// update_children has not yet put in the parent's list.
gint index_in_parent(AtkObject* object) {
    AtkObject* parent = node_of(object)->data.parent;
    if (!parent) return -1;
    const auto& siblings = node_of(parent)->data.children;
    auto it = std::find(siblings.begin(), siblings.end(), object);
    return it == siblings.end() ? -1 : gint(it - siblings.begin());
}

// Built anew on each call and owned by the caller, so the mirror can take one set before an update
// and one after it and tell the differences.
AtkStateSet* ref_state_set(AtkObject* object) {
    const NodeData& d = node_of(object)->data;
    const std::string& role = d.item.role;
    AtkStateSet* set = atk_state_set_new();
    auto add = [&](bool on, AtkStateType state) {
        if (on) atk_state_set_add_state(set, state);
    };
    // The role is tested too because a node taken out of the tree also has no parent. The root
    // counts as visible whatever its rect.
    bool root = d.parent == nullptr && role == "application";
    add(!d.item.disabled, ATK_STATE_ENABLED);
    add(!d.item.disabled, ATK_STATE_SENSITIVE);
    add(root || placed(d), ATK_STATE_VISIBLE);
    add(root || placed(d), ATK_STATE_SHOWING);
    add(focusable(role), ATK_STATE_FOCUSABLE);
    // The mirror's own mark, which follow_focus moves from node to node; the model's item.focused
    // may be set on several nodes at once, such as a window and a control in it.
    add(d.focus, ATK_STATE_FOCUSED);
    // A menu item is checkable only while it is checked, so unchecking it takes away both states.
    bool checkable =
        role == "check box" || role == "radio button" || (role == "menu item" && d.item.checked);
    add(checkable, ATK_STATE_CHECKABLE);
    add(checkable && d.item.checked, ATK_STATE_CHECKED);
    // The board's cursor and an open menu's highlight are selections.
    bool selectable = role == "cell" || role == "menu item";
    add(selectable, ATK_STATE_SELECTABLE);
    add(selectable && d.item.focused, ATK_STATE_SELECTED);
    add(d.item.is_default, ATK_STATE_DEFAULT);
    add(d.item.popup, ATK_STATE_HAS_POPUP);
    add(role == "edit", ATK_STATE_EDITABLE);
    add(role == "edit", ATK_STATE_SINGLE_LINE);
    add(d.active, ATK_STATE_ACTIVE);
    add(role == "dialog" || role == "message box", ATK_STATE_MODAL);
    return set;
}

// ---- AtkComponent -----------------------------------------------------------

void extents(AtkComponent* component, gint* x, gint* y, gint* width, gint* height,
             AtkCoordType coords) {
    // Rects are in desktop coordinates, so the origin is subtracted first and the result scaled
    // after. With rect {110, 60, 150, 80}, a window at (100, 40) and factor 2, window coordinates
    // give (20, 40) and a size of 80 by 40. A node with no parent asked for parent coordinates
    // gets the desktop ones.
    const NodeData& d = node_of(component)->data;
    const auto& r = d.item.rect;
    int left = r[0], top = r[1];
    if (coords == ATK_XY_WINDOW) {
        left -= d.window_rect[0];
        top -= d.window_rect[1];
    } else if (coords == ATK_XY_PARENT && d.parent) {
        left -= node_of(d.parent)->data.item.rect[0];
        top -= node_of(d.parent)->data.item.rect[1];
    }
    *x = left * screen_factor;
    *y = top * screen_factor;
    *width = std::max(0, r[2] - r[0]) * screen_factor;
    *height = std::max(0, r[3] - r[1]) * screen_factor;
}

void component_init(AtkComponentIface* iface) {
    iface->get_extents = extents;
}

// ---- AtkAction --------------------------------------------------------------

gint n_actions(AtkAction* action) {
    return clickable(node_of(action)->data) ? 1 : 0;
}

const gchar* action_name(AtkAction* action, gint i) {
    return i == 0 && clickable(node_of(action)->data) ? "click" : nullptr;
}

// TRUE says only that the click was queued: the program's thread carries it out later. The point
// is the middle of the rect, rounded down for positive coordinates: {10, 20, 31, 40} gives (20,
// 30).
gboolean do_action(AtkAction* action, gint i) {
    const NodeData& d = node_of(action)->data;
    if (i != 0 || !clickable(d)) return FALSE;
    const auto& r = d.item.rect;
    // The window's rect goes along because surface_at looks for the window by it before it falls
    // back to the point.
    queue_click(d.window_rect, (r[0] + r[2]) / 2, (r[1] + r[3]) / 2);
    return TRUE;
}

void action_init(AtkActionIface* iface) {
    iface->get_n_actions = n_actions;
    iface->get_name = action_name;
    iface->get_description = action_name;
    iface->do_action = do_action;
}

// ---- AtkText, of edit fields: what the field holds ----------------------------

const std::string& text_of(AtkText* text) {
    return node_of(text)->data.item.value;
}

// Counted in characters, not bytes, as ATK's offsets are; the value has to be UTF-8.
gint character_count(AtkText* text) {
    return gint(g_utf8_strlen(text_of(text).c_str(), -1));
}

// A negative end means the end of the text. The caller frees the string.
gchar* text_between(AtkText* text, gint start, gint end) {
    const std::string& value = text_of(text);
    gint count = character_count(text);
    if (end < 0 || end > count) end = count;
    // Clamped after end is settled, so that a start past the end gives an empty string: for
    // "abcde", 7 to -1 becomes 5 to 5.
    start = std::clamp(start, 0, end);
    return g_utf8_substring(value.c_str(), start, end);
}

// The caret stands after the text, where typing goes on.
gint caret_offset(AtkText* text) {
    return character_count(text);
}

void text_init(AtkTextIface* iface) {
    iface->get_text = text_between;
    iface->get_character_count = character_count;
    iface->get_caret_offset = caret_offset;
}

// ---- AtkTable, of the board -------------------------------------------------

gint index_at(AtkTable* table, gint row, gint column) {
    // Searched by the cells' own row and column, so the order of the children does not matter; a
    // place without a cell gives -1.
    const auto& cells = node_of(table)->data.children;
    for (size_t i = 0; i < cells.size(); ++i) {
        const auto& item = node_of(cells[i])->data.item;
        if (item.row == row && item.column == column) return gint(i);
    }
    return -1;
}

AtkObject* ref_at(AtkTable* table, gint row, gint column) {
    return ref_child(ATK_OBJECT(table), index_at(table, row, column));
}

gint cell_place(AtkTable* table, gint index, bool row) {
    const auto& cells = node_of(table)->data.children;
    if (index < 0 || size_t(index) >= cells.size()) return -1;
    const auto& item = node_of(cells[size_t(index)])->data.item;
    return row ? item.row : item.column;
}

gint row_at_index(AtkTable* table, gint index) {
    return cell_place(table, index, true);
}

gint column_at_index(AtkTable* table, gint index) {
    return cell_place(table, index, false);
}

gint n_rows(AtkTable* table) {
    // In the grid's own item, row and column hold the size of the table; in a cell's item they
    // hold its position.
    return std::max(0, node_of(table)->data.item.row);
}

gint n_columns(AtkTable* table) {
    return std::max(0, node_of(table)->data.item.column);
}

void table_init(AtkTableIface* iface) {
    iface->ref_at = ref_at;
    iface->get_index_at = index_at;
    iface->get_row_at_index = row_at_index;
    iface->get_column_at_index = column_at_index;
    iface->get_n_rows = n_rows;
    iface->get_n_columns = n_columns;
}

// ---- AtkTableCell, of the board's tiles ---------------------------------------

gboolean cell_position(AtkTableCell* cell, gint* row, gint* column) {
    const auto& item = node_of(cell)->data.item;
    *row = item.row;
    *column = item.column;
    // Both outputs are written even when the answer is FALSE, which a negative row or column
    // gives.
    return item.row >= 0 && item.column >= 0;
}

gint one_cell(AtkTableCell*) {
    return 1;
}

AtkObject* cell_table(AtkTableCell* cell) {
    AtkObject* parent = node_of(cell)->data.parent;
    return parent ? ATK_OBJECT(g_object_ref(parent)) : nullptr;
}

void table_cell_init(AtkTableCellIface* iface) {
    iface->get_position = cell_position;
    iface->get_row_span = one_cell;
    iface->get_column_span = one_cell;
    iface->get_table = cell_table;
}

// AtkWindow has signals alone.
void window_init(AtkWindowIface*) {}

// ---- The types --------------------------------------------------------------

void node_init(ZxNode* node) {
    // GObject hands over raw zeroed memory, so the C++ members need their constructor run here;
    // node_finalize runs the matching destructor.
    new (&node->data) NodeData();
}

// A client may still hold a child after its parent is gone, so the child's parent pointer is
// cleared before the reference is dropped; otherwise parent_of would return freed memory.
void node_finalize(GObject* object) {
    NodeData& d = node_of(object)->data;
    for (AtkObject* child : d.children) {
        node_of(child)->data.parent = nullptr;
        g_object_unref(child);
    }
    d.~NodeData();
    // The class is looked up as ATK's own, not as the parent of the instance's class: for a
    // derived type that parent is the node type, and this function would call itself without end.
    G_OBJECT_CLASS(g_type_class_peek(ATK_TYPE_OBJECT))->finalize(object);
}

void node_class_init(ZxNodeClass* klass) {
    G_OBJECT_CLASS(klass)->finalize = node_finalize;
    AtkObjectClass* atk = ATK_OBJECT_CLASS(klass);
    atk->get_n_children = n_children;
    atk->ref_child = ref_child;
    atk->get_parent = parent_of;
    atk->get_index_in_parent = index_in_parent;
    atk->ref_state_set = ref_state_set;
}

// The static local registers the type once, since GObject refuses a name registered twice. The
// derived types inherit both interfaces added here.
GType node_type() {
    static GType type = [] {
        GTypeInfo info{};
        info.class_size = sizeof(ZxNodeClass);
        info.class_init = [](gpointer klass, gpointer) {
            node_class_init(static_cast<ZxNodeClass*>(klass));
        };
        info.instance_size = sizeof(ZxNode);
        info.instance_init = [](GTypeInstance* instance, gpointer) {
            node_init(reinterpret_cast<ZxNode*>(instance));
        };
        GType t =
            g_type_register_static(ATK_TYPE_OBJECT, "ZandorixAccessible", &info, GTypeFlags(0));
        GInterfaceInfo component{[](gpointer iface, gpointer) {
                                     component_init(static_cast<AtkComponentIface*>(iface));
                                 },
                                 nullptr, nullptr};
        GInterfaceInfo action{
            [](gpointer iface, gpointer) { action_init(static_cast<AtkActionIface*>(iface)); },
            nullptr, nullptr};
        g_type_add_interface_static(t, ATK_TYPE_COMPONENT, &component);
        g_type_add_interface_static(t, ATK_TYPE_ACTION, &action);
        return t;
    }();
    return type;
}

// A type derived from the node's with one interface more.
GType derived_type(const char* name, GType iface, GInterfaceInitFunc init) {
    // No init functions are given: the base type's class functions are inherited, and its
    // node_init already constructs the NodeData of a derived instance.
    GTypeInfo info{};
    info.class_size = sizeof(ZxNodeClass);
    info.instance_size = sizeof(ZxNode);
    GType t = g_type_register_static(node_type(), name, &info, GTypeFlags(0));
    GInterfaceInfo interface { init, nullptr, nullptr };
    g_type_add_interface_static(t, iface, &interface);
    return t;
}

GType window_type() {
    static GType type =
        derived_type("ZandorixAccessibleWindow", ATK_TYPE_WINDOW, [](gpointer iface, gpointer) {
            window_init(static_cast<AtkWindowIface*>(iface));
        });
    return type;
}

GType edit_type() {
    static GType type =
        derived_type("ZandorixAccessibleEdit", ATK_TYPE_TEXT, [](gpointer iface, gpointer) {
            text_init(static_cast<AtkTextIface*>(iface));
        });
    return type;
}

GType grid_type() {
    static GType type =
        derived_type("ZandorixAccessibleGrid", ATK_TYPE_TABLE, [](gpointer iface, gpointer) {
            table_init(static_cast<AtkTableIface*>(iface));
        });
    return type;
}

GType cell_type() {
    static GType type =
        derived_type("ZandorixAccessibleCell", ATK_TYPE_TABLE_CELL, [](gpointer iface, gpointer) {
            table_cell_init(static_cast<AtkTableCellIface*>(iface));
        });
    return type;
}

// An object's type cannot change once it is made. This holds because the mirror keeps a node only
// where the role is the same, and makes a new one otherwise.
GType type_for(std::string_view role) {
    if (is_window_role(role)) return window_type();
    if (role == "edit") return edit_type();
    if (role == "grid") return grid_type();
    if (role == "cell") return cell_type();
    return node_type();
}

// ---- The toolkit ------------------------------------------------------------

AtkObject* root() {
    return toolkit_root;
}

const gchar* toolkit_name() {
    return "Zandorix";
}

const gchar* toolkit_version() {
    return ZANDORIX_VERSION;
}

using AddListener = guint (*)(GSignalEmissionHook, const gchar*);
// ATK's own function, saved by install_toolkit before add_listener takes its place.
AddListener atk_add_listener = nullptr;
void (*on_listening)() = nullptr;
bool listening_told = false;

gboolean tell_listening(gpointer) {
    // Cleared before the call, so that a listener added from then on queues another telling.
    listening_told = false;
    on_listening();
    return G_SOURCE_REMOVE;
}

// ATK's bridge hooks its listeners of the objects' signals only once a
// client (a screen reader) listens for events: what was told before then
// went unheard. Once it has hooked them all, the program is told.
guint add_listener(GSignalEmissionHook listener, const gchar* event) {
    guint id = atk_add_listener ? atk_add_listener(listener, event) : 0;
    if (id && on_listening && !listening_told) {
        // Listeners hooked in one go share a single idle call, which runs once the loop is free
        // again: ten of them lead to one retelling. A listener that ATK turned down, with id 0,
        // queues none.
        listening_told = true;
        g_idle_add(tell_listening, nullptr);
    }
    return id;
}

} // namespace

// The caller owns the one reference, which update_children keeps in the parent's list and drops
// when the node goes. The application's role is set apart because atk_role_for does not know it.
AtkObject* make_node(const std::string& role) {
    AtkObject* object = ATK_OBJECT(g_object_new(type_for(role), nullptr));
    NodeData& d = data(object);
    d.item.role = role;
    atk_object_set_role(object,
                        role == "application" ? ATK_ROLE_APPLICATION : atk_role_for(d.item));
    return object;
}

// The reference is good only as long as the node lives.
NodeData& data(AtkObject* node) {
    return node_of(node)->data;
}

AtkRole atk_role_for(const hostshared::AccessItem& item) {
    static const std::pair<std::string_view, AtkRole> roles[] = {
        {"main window", ATK_ROLE_FRAME},   {"dialog", ATK_ROLE_DIALOG},
        {"message box", ATK_ROLE_ALERT},   {"menu bar", ATK_ROLE_MENU_BAR},
        {"menu", ATK_ROLE_MENU},           {"button", ATK_ROLE_PUSH_BUTTON},
        {"check box", ATK_ROLE_CHECK_BOX}, {"radio button", ATK_ROLE_RADIO_BUTTON},
        {"group", ATK_ROLE_PANEL},         {"text", ATK_ROLE_LABEL},
        {"edit", ATK_ROLE_ENTRY},          {"grid", ATK_ROLE_TABLE},
        {"cell", ATK_ROLE_TABLE_CELL},     {"document", ATK_ROLE_DOCUMENT_FRAME},
        {"paragraph", ATK_ROLE_PARAGRAPH}, {"list", ATK_ROLE_LIST},
        {"list item", ATK_ROLE_LIST_ITEM}, {"link", ATK_ROLE_LINK},
    };
    // Here the role depends on the check mark as well, so the mirror compares and sets the role
    // again at each update.
    if (item.role == "menu item")
        return item.checked ? ATK_ROLE_CHECK_MENU_ITEM : ATK_ROLE_MENU_ITEM;
    for (auto [name, role] : roles)
        if (item.role == name) return role;
    return ATK_ROLE_UNKNOWN;
}

// Kept at 1 or more, so that a factor of 0 cannot shrink all extents to nothing.
void set_screen_factor(int factor) {
    screen_factor = std::max(1, factor);
}

bool clickable(const NodeData& d) {
    return focusable(d.item.role) && placed(d);
}

// Called before ATK's bridge is started, so that the bridge finds this root and its listeners pass
// through add_listener. The class reference is kept for good, which keeps the replaced functions
// in place.
void install_toolkit(AtkObject* root_node, void (*listening)()) {
    toolkit_root = root_node;
    on_listening = listening;
    auto* klass = static_cast<AtkUtilClass*>(g_type_class_ref(ATK_TYPE_UTIL));
    klass->get_root = root;
    klass->get_toolkit_name = toolkit_name;
    klass->get_toolkit_version = toolkit_version;
    // On a second call the slot already holds add_listener; saving that as ATK's function would
    // make it call itself forever.
    if (klass->add_global_event_listener != add_listener) {
        atk_add_listener = klass->add_global_event_listener;
        klass->add_global_event_listener = add_listener;
    }
}

} // namespace sdl2host::atspi
