"""A desktop session's accessibility bus for a private X display or Wayland desktop: a D-Bus
session bus, the accessibility bus launcher on it (which starts the accessibility bus and its
registry), and pyatspi connected to them. The program under test joins with the environment in `env`."""

import os
import select
import subprocess

from x_session import stop, wait_for


class AccessibilityBus:
    def __init__(self, x, log_path):
        self._log = open(log_path, "wb")
        self._processes = []
        read_end, write_end = os.pipe()
        self._start(["dbus-daemon", "--session", "--nofork", f"--print-address={write_end}"],
                    x.env, pass_fds=(write_end,))
        os.close(write_end)
        try:
            ready, _, _ = select.select([read_end], [], [], 15)
            address = os.read(read_end, 4096).decode().strip() if ready else ""
        finally:
            os.close(read_end)
        if not address:
            self.close()
            raise AssertionError("dbus-daemon did not report its address")
        # Qt's bridge stays off unless a screen reader asks for it or this says so.
        self.env = {"DBUS_SESSION_BUS_ADDRESS": address, "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1"}
        session = dict(x.env, DBUS_SESSION_BUS_ADDRESS=address)
        self._start(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately", "--a11y=1"],
                    session)
        wait_for("the accessibility bus", lambda: subprocess.run(
            ["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
             "org.a11y.Bus.GetAddress"], env=session, capture_output=True).returncode == 0)
        # pyatspi reads these when it is first imported.
        os.environ["DBUS_SESSION_BUS_ADDRESS"] = address
        if x.display:  # a Wayland session has none
            os.environ["DISPLAY"] = x.display
        import pyatspi
        from gi.repository import GLib
        self.registry = pyatspi.Registry
        self._context = GLib.MainContext.default()
        # Qt lists no popup among an application's windows: a menu is met, as a screen reader
        # meets it, through the focus moving to one of its items.
        self._focused = []
        self.registry.registerEventListener(
            lambda event: event.detail1 and self._focused.append(event.source),
            "object:state-changed:focused")

    def _start(self, argv, env, pass_fds=()):
        self._processes.append(subprocess.Popen(argv, env=env, pass_fds=pass_fds,
                                                stdout=self._log, stderr=self._log,
                                                stdin=subprocess.DEVNULL))

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    def close(self):
        for process in reversed(self._processes):
            stop(process)
        self._log.close()

    def application(self, name, timeout=20):
        desktop = self.registry.getDesktop(0)

        def probe():
            for index in range(desktop.childCount):
                app = desktop.getChildAtIndex(index)
                if app is not None and app.name == name:
                    return app
            return None

        return wait_for(f"the application {name} on the accessibility bus", probe, timeout)


    def next_focused(self, role, timeout=10):
        """Waits for the focus to move to an object of the role ("MENU_ITEM"), and returns
        that object."""
        self._focused.clear()

        def probe():
            while self._context.iteration(False):
                pass
            return next((a for a in self._focused if a.getRole() == atspi_role(role)), None)

        return wait_for(f"the focus to move to a {role}", probe, timeout)


def descendants(accessible, depth=8):
    """The accessible and all below it, breadth first, to the given depth."""
    found, level = [], [accessible]
    for _ in range(depth):
        found += level
        level = [child for parent in level for child in
                 (parent.getChildAtIndex(i) for i in range(parent.childCount)) if child is not None]
    return found


def atspi_role(constant):
    """The AT-SPI role of the constant's name ("PUSH_BUTTON"). Roles are told apart by their
    number: the names they are spoken with change between releases ("push button" became
    "button")."""
    from gi.repository import Atspi
    return getattr(Atspi.Role, constant)


def find(accessible, role, name=None):
    """The descendants with the role ("PUSH_BUTTON"), and the name when one is given."""
    return [a for a in descendants(accessible)
            if a.getRole() == atspi_role(role) and (name is None or a.name == name)]
