#include "host/sdl2/atspi_switch.h"

#include <dbus/dbus.h>

#include <cstdlib>
#include <cstring>

#include "host/sdl2/session_bus.h"

namespace sdl2host {

namespace {

constexpr int answer_ms = 1000;

// Property `name` of org.a11y.Status, where the accessibility bus is up and says it is true.
bool status_says(DBusConnection* bus, const char* name) {
    DBusMessage* call = dbus_message_new_method_call("org.a11y.Bus", "/org/a11y/bus",
                                                     "org.freedesktop.DBus.Properties", "Get");
    if (!call) return false;
    const char* iface = "org.a11y.Status";
    dbus_message_append_args(call, DBUS_TYPE_STRING, &iface, DBUS_TYPE_STRING, &name,
                             DBUS_TYPE_INVALID);
    // A desktop without the accessibility bus running has no screen reader.
    dbus_message_set_auto_start(call, FALSE);
    DBusError error;
    dbus_error_init(&error);
    DBusMessage* reply = dbus_connection_send_with_reply_and_block(bus, call, answer_ms, &error);
    dbus_message_unref(call);
    dbus_error_free(&error);
    if (!reply) return false;
    bool on = false;
    DBusMessageIter it, variant;
    if (dbus_message_iter_init(reply, &it) &&
        dbus_message_iter_get_arg_type(&it) == DBUS_TYPE_VARIANT) {
        dbus_message_iter_recurse(&it, &variant);
        if (dbus_message_iter_get_arg_type(&variant) == DBUS_TYPE_BOOLEAN) {
            dbus_bool_t value = FALSE;
            dbus_message_iter_get_basic(&variant, &value);
            on = value;
        }
    }
    dbus_message_unref(reply);
    return on;
}

} // namespace

bool accessibility_wanted() {
    bool bus_known = session_bus_known();
    if (const char* said = std::getenv("ZANDORIX_ACCESSIBILITY"); said && *said)
        return std::strcmp(said, "0") != 0 && (bus_known || std::getenv("AT_SPI_BUS_ADDRESS"));
    if (!bus_known) return false;
    DBusError error;
    dbus_error_init(&error);
    // A connection of its own, closed after the question: the program keeps
    // nothing of it.
    DBusConnection* bus = dbus_bus_get_private(DBUS_BUS_SESSION, &error);
    dbus_error_free(&error);
    if (!bus) return false;
    dbus_connection_set_exit_on_disconnect(bus, FALSE);
    bool on = status_says(bus, "IsEnabled") || status_says(bus, "ScreenReaderEnabled");
    dbus_connection_close(bus);
    dbus_connection_unref(bus);
    return on;
}

} // namespace sdl2host
