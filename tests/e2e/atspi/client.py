#!/usr/bin/python3
"""A screen reader's view of the windowed game, through AT-SPI.

Run inside a session bus of its own (dbus-run-session) on an X display, it
listens for the accessibility bus's events, starts the game (the arguments)
and plays a short scene, printing what a screen reader finds and hears as
one JSON object a line, for the test that runs it to compare:

  {"about": ...}     the About box: its name, texts, button and its states
  {"focus": ...}     each focus event, as it arrives: role and name
  {"window": ...}    each window that comes (add, role, name) or goes
                     (remove, its place among the windows)
  {"named": ...}     each change of a name: the node's role and new name
  {"main": ...}      the main window once the About box's "click" closed it
  {"cursor": ...}    the focused cell after a key: place, name, states, extents
  {"said": ...}      announcements, as they arrive
  {"turned": ...}    a cell turned by a key or by a click at its extents
  {"stuck": step}    the scene did not come within the ceiling

Each step waits for the events it needs; the only clock is that ceiling.
With --by-status it turns accessibility on as a desktop does
(org.a11y.Status.IsEnabled) in place of the game's own switch, and ends once
it has read the About box.
"""
import json
import os
import subprocess
import sys
import warnings

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, Gio, GLib  # noqa: E402

CEILING_S = 60
# The short names of Atspi's calls are all that this client needs.
warnings.simplefilter("ignore", DeprecationWarning)
STATES = [
    (Atspi.StateType.FOCUSED, "focused"),
    (Atspi.StateType.IS_DEFAULT, "default"),
    (Atspi.StateType.SELECTED, "selected"),
    (Atspi.StateType.ENABLED, "enabled"),
    (Atspi.StateType.SHOWING, "showing"),
    (Atspi.StateType.ACTIVE, "active"),
]


def out(**fields):
    print(json.dumps(fields), flush=True)


def states_of(node):
    s = node.get_state_set()
    return [name for state, name in STATES if s.contains(state)]


def children(node):
    return [node.get_child_at_index(i) for i in range(node.get_child_count())]


def find(node, role):
    if node.get_role() == role:
        return node
    for c in children(node):
        found = find(c, role)
        if found:
            return found
    return None


def window(role, name):
    for a in children(Atspi.get_desktop(0)):
        if a and a.get_name() == "Zandorix":
            for w in children(a):
                if w.get_role() == role and w.get_name().strip() == name:
                    return w
    return None


def extents(node):
    e = node.get_extents(Atspi.CoordType.SCREEN)
    return [e.x, e.y, e.width, e.height]


def place(cell):
    # Atspi.Component has a get_position of its own.
    p = Atspi.TableCell.get_position(cell)
    return [p[1], p[2]]


def xdotool(*args):
    subprocess.run(["xdotool", *args], check=True)


class Scene:
    """Each step waits for a state of the game's tree, looked at anew on
    every event that arrives."""

    def __init__(self, about_only):
        self.about_only = about_only
        self.step = "about"
        self.loop = GLib.MainLoop()
        self.said = []
        self.focused = []

    def on_event(self, event):
        if event.type.startswith("object:state-changed:focused") and event.detail1 == 1:
            focus = [event.source.get_role_name(), event.source.get_name()]
            self.focused.append(focus)
            out(focus=focus)
        if event.type.startswith("object:children-changed") and \
                event.source.get_role() == Atspi.Role.APPLICATION:
            # A window gone can no longer be asked its name: its place is told.
            kind = event.type.split(":")[2]
            if kind == "add":
                out(window=[kind, event.any_data.get_role_name(), event.any_data.get_name()])
            else:
                out(window=[kind, str(event.detail1)])
        if event.type.startswith("object:property-change:accessible-name"):
            out(named=[event.source.get_role_name(), event.source.get_name()])
        if event.type.startswith("object:announcement"):
            self.said.append(event.any_data)
            out(said=event.any_data)
        try:
            self.advance()
        except GLib.Error:
            pass  # a node that went while it was read: the next event tells more

    def cell(self, row, column):
        return self.table.get_table_iface().get_accessible_at(row, column)

    def advance(self):
        if self.step == "about":
            about = window(Atspi.Role.DIALOG, "About Zandorix")
            button = about and find(about, Atspi.Role.PUSH_BUTTON)
            # The button is read once its focus was told: a screen reader
            # says what has the focus as it hears of it.
            if not button or ["push button", "OK"] not in self.focused:
                return
            texts = [n.get_name() for n in children(about) if n.get_role() == Atspi.Role.LABEL]
            out(about=about.get_name(), texts=texts, button=button.get_name(),
                states=states_of(button), action=button.get_action_name(0))
            if self.about_only:
                self.loop.quit()
                return
            self.step = "main"
            button.do_action(0)
        elif self.step == "main":
            main = window(Atspi.Role.FRAME, "Zandorix 2.1")
            if not main or window(Atspi.Role.DIALOG, "About Zandorix"):
                return
            bar = find(main, Atspi.Role.MENU_BAR)
            table = find(main, Atspi.Role.TABLE)
            if "active" not in states_of(main) or not bar or not table:
                return
            t = table.get_table_iface()
            out(main=main.get_name(), menu=[i.get_name() for i in children(bar)],
                table=table.get_name(), rows=t.get_n_rows(), columns=t.get_n_columns(),
                cells=[c.get_name() for c in children(table)])
            self.table = table
            self.step = [0, 0]
            xdotool("key", "Right")
        elif isinstance(self.step, list):
            cell = next((c for c in children(self.table) if "focused" in states_of(c)), None)
            if not cell or place(cell) != self.step:
                return
            out(cursor=place(cell), name=cell.get_name(), states=states_of(cell),
                extents=extents(cell))
            if self.step == [0, 0]:
                self.step = [0, 1]
                xdotool("key", "Right")
            else:
                self.step = "turned by key"
                self.turning = cell
                xdotool("key", "space")
        elif self.step.startswith("turned"):
            name = self.turning.get_name()
            if name == "face down" or not self.said:
                return
            out(turned=place(self.turning), name=name, said=self.said)
            self.said = []
            if self.step == "turned by click":
                self.step = "done"
                self.loop.quit()
                return
            # The second tile, clicked where its extents say it is.
            self.step = "turned by click"
            self.turning = self.cell(2, 3)
            x, y, w, h = extents(self.turning)
            xdotool("mousemove", str(x + w // 2), str(y + h // 2), "click", "1")

    def stuck(self):
        out(stuck=str(self.step))
        self.loop.quit()
        return False


def main():
    by_status = "--by-status" in sys.argv
    game_argv = [a for a in sys.argv[1:] if a != "--by-status"]
    Atspi.init()
    scene = Scene(about_only=by_status)
    listener = Atspi.EventListener.new(scene.on_event)
    for kind in ["object:state-changed", "object:children-changed", "object:announcement",
                 "object:property-change:accessible-name", "window"]:
        listener.register(kind)
    env = dict(os.environ)
    env.pop("ZANDORIX_ACCESSIBILITY", None)
    if by_status:
        bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
        bus.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.freedesktop.DBus.Properties", "Set",
                      GLib.Variant("(ssv)", ("org.a11y.Status", "IsEnabled",
                                             GLib.Variant("b", True))),
                      None, Gio.DBusCallFlags.NONE, -1, None)
    else:
        env["ZANDORIX_ACCESSIBILITY"] = "1"
    game = subprocess.Popen(game_argv, env=env)
    GLib.timeout_add_seconds(CEILING_S, scene.stuck)
    GLib.idle_add(lambda: scene.advance() and False)
    scene.loop.run()
    game.kill()
    game.wait()


main()
