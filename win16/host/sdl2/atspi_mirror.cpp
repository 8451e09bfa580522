#include "host/sdl2/atspi_mirror.h"

#include <algorithm>
#include <array>

#include "host/sdl2/atspi_node.h"

namespace sdl2host::atspi {

namespace {

using hostshared::AccessItem;

// The states whose changes are told as they are found; the focus and the
// active window are followed apart.
constexpr std::array watched_states{
    ATK_STATE_ENABLED,  ATK_STATE_SENSITIVE, ATK_STATE_VISIBLE,
    ATK_STATE_SHOWING,  ATK_STATE_CHECKABLE, ATK_STATE_CHECKED,
    ATK_STATE_SELECTED, ATK_STATE_DEFAULT,   ATK_STATE_HAS_POPUP,
};

bool is_window(const std::string& role) {
    return role == "main window" || role == "dialog" || role == "message box";
}

// Whether `node` is in the tree under `root`.
bool attached(AtkObject* node, AtkObject* root) {
    for (AtkObject* n = node; n; n = data(n).parent)
        if (n == root) return true;
    return false;
}

void tell_states(AtkObject* node, AtkStateSet* before) {
    AtkStateSet* after = atk_object_ref_state_set(node);
    for (AtkStateType state : watched_states) {
        bool was = atk_state_set_contains_state(before, state);
        bool is = atk_state_set_contains_state(after, state);
        if (was != is) atk_object_notify_state_change(node, state, is);
    }
    g_object_unref(after);
}

// An edit field's new text is told as the old one taken out and the new one put in.
void tell_value(AtkObject* node, const std::string& before, const std::string& after) {
    if (before == after || !ATK_IS_TEXT(node)) return;
    if (!before.empty())
        g_signal_emit_by_name(node, "text-remove", 0, gint(g_utf8_strlen(before.c_str(), -1)),
                              before.c_str());
    if (!after.empty())
        g_signal_emit_by_name(node, "text-insert", 0, gint(g_utf8_strlen(after.c_str(), -1)),
                              after.c_str());
}

void update(AtkObject* node, const AccessItem& item, const std::array<int, 4>& window, bool tell);

// The node for `item` among `old` (the unused ones not null): one that keeps
// its identity, or a new one.
AtkObject* match(std::vector<AtkObject*>& old, size_t place, const AccessItem& item, bool window) {
    auto same = [&](AtkObject* o) {
        if (!o || data(o).item.role != item.role) return false;
        return !window || data(o).item.name == item.name;
    };
    auto take = [&](std::vector<AtkObject*>::iterator it) {
        AtkObject* o = *it;
        *it = nullptr;
        return o;
    };
    if (window) {
        auto it = std::find_if(old.begin(), old.end(), same);
        if (it != old.end()) return take(it);
    } else if (place < old.size() && same(old[place])) {
        return take(old.begin() + long(place));
    }
    return nullptr;
}

// The children of `node` made `items`; with `tell`, the changes are told.
void update_children(AtkObject* node, const std::vector<AccessItem>& items,
                     const std::array<int, 4>& window, bool tell) {
    NodeData& d = data(node);
    bool top = d.parent == nullptr;
    std::vector<AtkObject*> old = d.children;
    std::vector<AtkObject*> now;
    std::vector<size_t> added;
    for (size_t i = 0; i < items.size(); ++i) {
        const AccessItem& item = items[i];
        AtkObject* child = match(old, i, item, top);
        bool fresh = !child;
        if (fresh) {
            child = make_node(item.role);
            data(child).parent = node;
            added.push_back(i);
        }
        update(child, item, top ? item.rect : window, tell && !fresh);
        now.push_back(child);
    }
    d.children = now;
    for (size_t i = old.size(); i-- > 0;) {
        AtkObject* gone = old[i];
        if (!gone) continue;
        data(gone).parent = nullptr;
        if (tell) {
            if (ATK_IS_WINDOW(gone)) g_signal_emit_by_name(gone, "destroy");
            g_signal_emit_by_name(node, "children-changed::remove", guint(i), gone);
        }
        g_object_unref(gone);
    }
    if (!tell) return;
    for (size_t i : added) {
        g_signal_emit_by_name(node, "children-changed::add", guint(i), now[i]);
        if (ATK_IS_WINDOW(now[i])) g_signal_emit_by_name(now[i], "create");
    }
}

void update(AtkObject* node, const AccessItem& item, const std::array<int, 4>& window, bool tell) {
    NodeData& d = data(node);
    AtkStateSet* before = tell ? atk_object_ref_state_set(node) : nullptr;
    std::string old_value = d.item.value;
    AccessItem shallow = item;
    shallow.children.clear();
    d.item = std::move(shallow);
    d.window_rect = window;
    if (atk_object_get_role(node) != atk_role_for(d.item))
        atk_object_set_role(node, atk_role_for(d.item));
    const char* name = atk_object_get_name(node);
    if (!name || d.item.name != name) atk_object_set_name(node, d.item.name.c_str());
    if (tell) {
        tell_value(node, old_value, d.item.value);
        tell_states(node, before);
        g_object_unref(before);
    }
    update_children(node, item.children, window, tell);
}

// The first node marked focused under `node` in the order of the tree, and
// the first under that, down to the deepest; `node` where there is none.
AtkObject* deepest_focused(AtkObject* node) {
    for (AtkObject* child : data(node).children) {
        if (data(child).item.focused) return deepest_focused(child);
        if (AtkObject* below = deepest_focused(child); below != child) return below;
    }
    return node;
}

// Moves the mark `flag` of `held` to `to`, telling the state `state` of both.
void move_mark(AtkObject*& held, AtkObject* to, AtkObject* root, bool NodeData::*flag,
               AtkStateType state, const char* leave, const char* enter) {
    if (held == to) return;
    if (held) {
        data(held).*flag = false;
        if (attached(held, root)) {
            atk_object_notify_state_change(held, state, FALSE);
            if (leave) g_signal_emit_by_name(held, leave);
        }
        g_object_unref(held);
    }
    held = to ? ATK_OBJECT(g_object_ref(to)) : nullptr;
    if (!to) return;
    data(to).*flag = true;
    atk_object_notify_state_change(to, state, TRUE);
    if (enter) g_signal_emit_by_name(to, enter);
}

} // namespace

Mirror::Mirror() : root_(make_node("application")) {
    atk_object_set_name(root_, "Zandorix");
}

Mirror::~Mirror() {
    if (focus_) g_object_unref(focus_);
    if (active_) g_object_unref(active_);
    g_object_unref(root_);
}

void Mirror::show(const hostshared::AccessModel& m, int factor) {
    set_screen_factor(factor);
    update_children(root_, m.windows, {}, true);
    follow_focus();
    announce(m.said);
}

// The program's focus is the highlighted item of an open menu, or else the
// deepest focused node of the active window, or that window.
void Mirror::follow_focus() {
    AtkObject* menu = nullptr;
    AtkObject* active = nullptr;
    for (AtkObject* w : data(root_).children) {
        if (!menu && data(w).item.role == "menu") menu = w;
        if (!active && is_window(data(w).item.role) && data(w).item.focused) active = w;
    }
    AtkObject* target = nullptr;
    if (menu)
        for (AtkObject* item : data(menu).children)
            if (data(item).item.focused) target = target ? target : item;
    if (!target && active) target = deepest_focused(active);
    move_mark(active_, active, root_, &NodeData::active, ATK_STATE_ACTIVE, "deactivate",
              "activate");
    move_mark(focus_, target, root_, &NodeData::focus, ATK_STATE_FOCUSED, nullptr, nullptr);
}

void Mirror::retell() const {
    if (active_ && attached(active_, root_)) {
        atk_object_notify_state_change(active_, ATK_STATE_ACTIVE, TRUE);
        g_signal_emit_by_name(active_, "activate");
    }
    if (focus_ && attached(focus_, root_))
        atk_object_notify_state_change(focus_, ATK_STATE_FOCUSED, TRUE);
}

// Said by the active window, or by the application where none is, through
// AtkObject's "announcement" (ATK 2.46 has the signal, not yet its function
// atk_object_announce), which the bridge gives as object:announcement.
void Mirror::announce(const std::vector<std::string>& said) {
    AtkObject* speaker = active_ ? active_ : root_;
    for (const std::string& text : said)
        g_signal_emit_by_name(speaker, "announcement", text.c_str());
}

} // namespace sdl2host::atspi
