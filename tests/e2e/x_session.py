"""A private X display and the hands and eyes of a person sitting at it: the mouse and the
keyboard through xdotool, the clipboard and the selection through xclip, the screen through
ImageMagick. Everything here waits by polling with a deadline, never by a fixed sleep."""

import contextlib
import ctypes
import ctypes.util
import functools
import os
import select
import subprocess
import time


def stop(process):
    """Ends a process that still runs: asked first, killed after 5 s."""
    if process.poll() is None:
        process.terminate()
        try:
            process.wait(5)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()


# What a desktop's session hands its programs, none of which the tests' own display has: a session
# bus, a session manager, an input method, a platform theme or style, scaling, another display.
DESKTOP_VARIABLES = (
    "DBUS_SESSION_BUS_ADDRESS", "SESSION_MANAGER", "DESKTOP_SESSION", "XDG_CURRENT_DESKTOP",
    "XDG_SESSION_DESKTOP", "XDG_SESSION_TYPE", "GNOME_DESKTOP_SESSION_ID", "KDE_FULL_SESSION",
    "QT_QPA_PLATFORM", "QT_QPA_PLATFORMTHEME", "QT_STYLE_OVERRIDE", "QT_IM_MODULE", "XMODIFIERS",
    "GTK_IM_MODULE", "QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_AUTO_SCREEN_SCALE_FACTOR",
    "QT_ENABLE_HIGHDPI_SCALING", "QT_FONT_DPI", "QT_ACCESSIBILITY",
    "QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "DISPLAY", "XAUTHORITY", "WAYLAND_DISPLAY")

# No session bus at all, said explicitly: with none named, libdbus starts one of its own where
# dbus-x11 is installed (X11 autolaunch), which outlives the program and leaves files in its home.
# A test that needs a bus starts one of its own (accessibility_bus.py).
NO_SESSION_BUS = "disabled:"


def session_environment(**variables):
    """This process's environment without a desktop session's variables, with no session bus,
    and with the variables given."""
    env = {name: value for name, value in os.environ.items() if name not in DESKTOP_VARIABLES}
    env["DBUS_SESSION_BUS_ADDRESS"] = NO_SESSION_BUS
    env.update(variables)
    return env


def start_client(session_env, argv, env_changes, log_path, cwd):
    """Starts a program in a session's environment, changed by env_changes (None removes a
    variable), its output in the log."""
    env = dict(session_env)
    for name, value in env_changes.items():
        if value is None:
            env.pop(name, None)
        else:
            env[name] = value
    with open(log_path, "wb") as log:
        return subprocess.Popen(argv, env=env, cwd=cwd, stdout=log, stderr=subprocess.STDOUT,
                                stdin=subprocess.DEVNULL)


@functools.cache
def xlib():
    """libX11, with the types of the calls made here."""
    x11 = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
    x11.XInternAtom.restype = ctypes.c_ulong
    x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                               ctypes.c_void_p]
    x11.XFlush.argtypes = [ctypes.c_void_p]
    pointer = ctypes.c_void_p
    x11.XGetGeometry.argtypes = [ctypes.c_void_p, ctypes.c_ulong] + [pointer] * 7
    x11.XTranslateCoordinates.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong,
                                          ctypes.c_int, ctypes.c_int, pointer, pointer, pointer]
    return x11


def wait_for(what, probe, timeout=10.0, interval=0.05):
    """Polls probe until it returns something truthy and returns that; fails naming what."""
    deadline = time.monotonic() + timeout
    while True:
        result = probe()
        if result:
            return result
        if time.monotonic() > deadline:
            raise AssertionError(f"timed out after {timeout:g} s waiting for {what}")
        time.sleep(interval)


class Geometry:
    def __init__(self, x, y, width, height):
        self.x, self.y, self.width, self.height = x, y, width, height

    def __repr__(self):
        return f"{self.width}x{self.height}+{self.x}+{self.y}"


class XSession:
    """Xvfb on a display number it picks itself, and the X clients run against it."""

    def __init__(self, log_path, xft_dpi=None):
        self._log = open(log_path, "wb")
        read_end, write_end = os.pipe()
        # 96 dots per inch, as most desktops report; the tests scale the design from the
        # window's real size all the same. A desktop set to another resolution tells programs
        # through the Xft.dpi resource, which the server keeps only while it never resets.
        self._server = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24",
             "-dpi", "96", "-nolisten", "tcp", "-noreset"],
            pass_fds=(write_end,), stdout=self._log, stderr=self._log)
        os.close(write_end)
        try:
            number = self._read_display_number(read_end, timeout=15)
        finally:
            os.close(read_end)
        if not number:
            self.close()
            raise AssertionError("Xvfb did not report a display number")
        self.display = ":" + number
        self.env = session_environment(DISPLAY=self.display)  # the real X connection
        self._clients = []
        if xft_dpi is not None:
            merged = subprocess.run(["xrdb", "-merge"], input=f"Xft.dpi: {xft_dpi}\n".encode(),
                                    env=self.env, timeout=10)
            if merged.returncode != 0 or self._server.poll() is not None:
                self.close()
                raise AssertionError("Xvfb did not take the Xft.dpi resource")
        # A window manager on the display where SAMPLESTAT_E2E_WINDOW_MANAGER names one that sets
        # _NET_SUPPORTING_WM_CHECK (openbox, xfwm4): the tests pass with one as without.
        manager = os.environ.get("SAMPLESTAT_E2E_WINDOW_MANAGER")
        if manager:
            self.start(manager.split(), {}, log_path.with_suffix(".wm.log"), cwd=None)
            try:
                wait_for("the window manager", self._managed, timeout=15)
            except AssertionError:
                self.close()
                raise

    def _managed(self):
        result = self.run("xprop", "-root", "_NET_SUPPORTING_WM_CHECK", check=False)
        return b"window id" in result.stdout

    @staticmethod
    def _read_display_number(read_end, timeout):
        """The number up to its newline. Xvfb writes the number and the newline apart, and
        ends with a fatal error if the pipe is closed between the two writes."""
        deadline = time.monotonic() + timeout
        received = b""
        while not received.endswith(b"\n"):
            remaining = deadline - time.monotonic()
            ready, _, _ = select.select([read_end], [], [], max(remaining, 0))
            if not ready:
                return ""
            chunk = os.read(read_end, 32)
            if not chunk:
                return ""  # the server ended before it was ready
            received += chunk
        return received.decode().strip()

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    def close(self):
        for client in self._clients + [self._server]:
            stop(client)
        self._log.close()

    def start(self, argv, env_changes, log_path, cwd):
        """Starts a program on the display, as a user's desktop starts it."""
        client = start_client(self.env, argv, env_changes, log_path, cwd)
        self._clients.append(client)
        return client

    def run(self, *argv, check=True, timeout=10):
        result = subprocess.run(argv, env=self.env, capture_output=True, timeout=timeout)
        if check and result.returncode != 0:
            raise AssertionError(f"{' '.join(argv)} failed: {result.stderr.decode(errors='replace')}")
        return result

    # Windows -------------------------------------------------------------------------------

    def visible_windows(self, name_pattern):
        result = self.run("xdotool", "search", "--onlyvisible", "--name", name_pattern,
                          check=False)
        return [int(line) for line in result.stdout.split()]

    def wait_for_window(self, name_pattern, timeout=20):
        windows = wait_for(f"a window named {name_pattern}",
                           lambda: self.visible_windows(name_pattern), timeout)
        if len(windows) != 1:
            raise AssertionError(f"{len(windows)} windows named {name_pattern}")
        return windows[0]

    def geometry(self, window):
        """The window's size and its place on the screen, inside any frame a window manager
        gave it."""
        x11 = xlib()
        with self._connection() as connection:
            root, x, y = ctypes.c_ulong(), ctypes.c_int(), ctypes.c_int()
            width, height, border, depth = (ctypes.c_uint() for _ in range(4))
            if not x11.XGetGeometry(connection, window, ctypes.byref(root), ctypes.byref(x),
                                    ctypes.byref(y), ctypes.byref(width), ctypes.byref(height),
                                    ctypes.byref(border), ctypes.byref(depth)):
                raise AssertionError(f"no geometry for window {window}")
            child = ctypes.c_ulong()
            x11.XTranslateCoordinates(connection, window, root, 0, 0, ctypes.byref(x),
                                      ctypes.byref(y), ctypes.byref(child))
            return Geometry(x.value, y.value, width.value, height.value)

    @contextlib.contextmanager
    def _connection(self):
        x11 = xlib()
        connection = x11.XOpenDisplay(self.display.encode())
        if not connection:
            raise AssertionError(f"cannot open display {self.display}")
        try:
            yield connection
        finally:
            x11.XCloseDisplay(connection)

    def request_close(self, window):
        """Asks the window to close, as a window manager's close button does."""
        x11 = xlib()

        class ClientMessage(ctypes.Structure):
            _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong),
                        ("send_event", ctypes.c_int), ("display", ctypes.c_void_p),
                        ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                        ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]

        class Event(ctypes.Union):  # XEvent: 24 longs, whatever the kind
            _fields_ = [("xclient", ClientMessage), ("pad", ctypes.c_long * 24)]

        with self._connection() as connection:
            event = Event()
            event.xclient.type = 33  # ClientMessage
            event.xclient.window = window
            event.xclient.message_type = x11.XInternAtom(connection, b"WM_PROTOCOLS", 0)
            event.xclient.format = 32
            event.xclient.data[0] = x11.XInternAtom(connection, b"WM_DELETE_WINDOW", 0)
            x11.XSendEvent(connection, window, 0, 0, ctypes.byref(event))
            x11.XFlush(connection)

    # Mouse and keyboard --------------------------------------------------------------------

    def click(self, window, x, y, repeat=1, button=1):
        self.run("xdotool", "mousemove", "--window", str(window), str(x), str(y),
                 "click", "--repeat", str(repeat), str(button))

    def focused_window(self):
        """The top-level window with the input focus, or None."""
        result = self.run("xdotool", "getwindowfocus", check=False)
        return int(result.stdout) if result.returncode == 0 and result.stdout.strip() else None

    def keys(self, *names):
        # To the focused window: with no window manager the newest window has the focus.
        self.run("xdotool", "key", *names)

    def type(self, text):
        self.run("xdotool", "type", "--delay", "30", text)

    # Clipboard and screen ------------------------------------------------------------------

    def selection(self, which, timeout=5):
        """The text of the clipboard or the primary selection; None while it has no owner."""
        result = self.run("xclip", "-o", "-selection", which, check=False, timeout=timeout)
        return result.stdout.decode() if result.returncode == 0 else None

    def screenshot(self, path):
        self.run("import", "-window", "root", str(path), timeout=20)

    def pixels(self, area):
        """The RGB bytes of an area of the screen."""
        return self.run("import", "-window", "root", "-crop", repr(area), "+repage",
                        "-depth", "8", "rgb:-", timeout=20).stdout
