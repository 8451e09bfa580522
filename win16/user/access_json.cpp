// The accessibility model written out as JSON for a host that mirrors it.
#include "user/access.h"
#include "user/state.h"

namespace user {

namespace {

void quoted(std::string& out, std::string_view text) {
    out += '"';
    for (char c : text) {
        unsigned char u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (u < 0x20) {
            const char* hex = "0123456789abcdef";
            out += "\\u00";
            out += hex[u >> 4];
            out += hex[u & 15];
        } else {
            out += c;
        }
    }
    out += '"';
}

// Writes the comma as well, so something must already stand in the object; node begins with "role"
// for that reason.
void field(std::string& out, const char* name) {
    out += ",\"";
    out += name;
    out += "\":";
}

void node(std::string& out, const AccessNode& n) {
    out += "{\"role\":";
    quoted(out, access_role_name(n.role));
    field(out, "name");
    quoted(out, n.name);
    // An edit field has its value written even when empty, so the host can tell an empty field
    // from a node without one.
    if (!n.value.empty() || n.role == AccessRole::edit) {
        field(out, "value");
        quoted(out, n.value);
    }
    field(out, "id");
    out += std::to_string(n.id);
    // A row of -1 marks a node that is neither cell nor grid. Both numbers are written or neither.
    if (n.row >= 0) {
        field(out, "row");
        out += std::to_string(n.row);
        field(out, "column");
        out += std::to_string(n.column);
    }
    field(out, "rect");
    out += "[" + std::to_string(n.rect.left) + "," + std::to_string(n.rect.top) + "," +
           std::to_string(n.rect.right) + "," + std::to_string(n.rect.bottom) + "]";
    // States that do not hold are left out, so a missing name means false.
    for (auto [on, name] : {std::pair{n.checked, "checked"},
                            {n.disabled, "disabled"},
                            {n.is_default, "default"},
                            {n.focused, "focused"},
                            {n.has_popup, "popup"}})
        if (on) {
            field(out, name);
            out += "true";
        }
    if (!n.children.empty()) {
        field(out, "children");
        out += "[";
        for (size_t i = 0; i < n.children.size(); ++i) {
            if (i) out += ",";
            node(out, n.children[i]);
        }
        out += "]";
    }
    out += "}";
}

} // namespace

std::string access_json(const std::vector<AccessNode>& windows,
                        const std::vector<std::string>& said) {
    // With no windows and nothing said, both arrays are still there, empty.
    std::string out = "{\"windows\":[";
    for (size_t i = 0; i < windows.size(); ++i) {
        if (i) out += ",";
        node(out, windows[i]);
    }
    out += "],\"said\":[";
    for (size_t i = 0; i < said.size(); ++i) {
        if (i) out += ",";
        quoted(out, said[i]);
    }
    out += "]}";
    return out;
}

void offer_access_model() {
    State* s = current();
    if (!s || !s->access.offer) return;
    // Cleared before the snapshot, which clears told: a change made while the model is being built
    // can then set both again and bring another offer at the next wait. Announcements are taken
    // after the snapshot, so those made during it are included.
    s->access.offer = false;
    std::vector<AccessNode> windows = access_snapshot();
    host::access_model(access_json(windows, take_announcements()));
}

} // namespace user
