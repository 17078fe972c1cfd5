#!/usr/bin/python3 -IS
"""The whole job in the window, as a person does it, on the X display of $DISPLAY: start
samplestat, wait until it is shown, click the four buttons in order, each time waiting until the
area it changes (the memo, then the chart) shows something new, ask the window to close and wait
for the program to end. Clicks go through xdotool; the waits read the window's pixels through
libX11 directly, so that they cost a grab (a millisecond) rather than a program's start. The
driver's own start is timed with the window's, so it imports little: no subprocess or signal (whose
imports alone take longer than a command of the window).

Usage: window_job.py <samplestat>
Exits non-zero, saying which step, when a step does not end within its bound."""

import ctypes
import os
import sys
import time

DESIGN_WIDTH = 774  # the window's width at the design's 120 pixels per inch
# Design rectangles (left, top, width, height), as the end-to-end tests know them.
MEMO = (10, 10, 208, 431)
CHART = (226, 10, 535, 431)
BUTTONS = [  # in the order of the job, each with the area its result shows in
    ("calculate", (10, 456, 208, 33), MEMO),
    ("empirical", (224, 456, 145, 33), CHART),
    ("equal-interval", (376, 456, 201, 33), CHART),
    ("equal-probability", (584, 456, 177, 33), CHART),
]
STEP_BOUND = 20.0  # seconds; far beyond any step on a loaded machine
POLL = 0.0005
SIGKILL, SIGTERM = 9, 15  # as on Linux; the signal module would import enum

ZPIXMAP = 2
ALL_PLANES = ctypes.c_ulong(-1).value
CLIENT_MESSAGE = 33


class XImage(ctypes.Structure):  # the leading fields of Xlib's XImage
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.c_void_p),
                ("byte_order", ctypes.c_int), ("bitmap_unit", ctypes.c_int),
                ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int),
                ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int)]


class ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong),
                ("message_type", ctypes.c_ulong), ("format", ctypes.c_int),
                ("data", ctypes.c_long * 5)]


class Event(ctypes.Union):  # XEvent: 24 longs, whatever the kind
    _fields_ = [("xclient", ClientMessage), ("pad", ctypes.c_long * 24)]


def load_x11():
    x11 = ctypes.CDLL("libX11.so.6")  # find_library would start ldconfig: 20 ms or more
    signatures = {
        "XOpenDisplay": (ctypes.c_void_p, [ctypes.c_char_p]),
        "XDefaultRootWindow": (ctypes.c_ulong, [ctypes.c_void_p]),
        "XQueryTree": (ctypes.c_int, [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_void_p,
                                      ctypes.c_void_p, ctypes.c_void_p, ctypes.c_void_p]),
        "XFetchName": (ctypes.c_int, [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_void_p]),
        "XGetImage": (ctypes.POINTER(XImage), [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int,
                                               ctypes.c_int, ctypes.c_uint, ctypes.c_uint,
                                               ctypes.c_ulong, ctypes.c_int]),
        "XGetGeometry": (ctypes.c_int, [ctypes.c_void_p, ctypes.c_ulong] + [ctypes.c_void_p] * 7),
        "XInternAtom": (ctypes.c_ulong, [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]),
        "XSendEvent": (ctypes.c_int, [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int,
                                      ctypes.c_long, ctypes.c_void_p]),
        "XFlush": (ctypes.c_int, [ctypes.c_void_p]),
        "XFree": (ctypes.c_int, [ctypes.c_void_p]),
        "XSync": (ctypes.c_int, [ctypes.c_void_p, ctypes.c_int]),
    }
    for name, (restype, argtypes) in signatures.items():
        getattr(x11, name).restype = restype
        getattr(x11, name).argtypes = argtypes
    # A window that goes away between two calls must not end this program.
    handler_type = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)
    x11.ignore_errors = handler_type(lambda display, error: 0)
    x11.XSetErrorHandler.argtypes = [handler_type]
    x11.XSetErrorHandler(x11.ignore_errors)
    return x11


class Display:
    def __init__(self):
        self.x11 = load_x11()
        self.connection = self.x11.XOpenDisplay(os.environ["DISPLAY"].encode())
        if not self.connection:
            sys.exit("window_job: cannot open the display")

    def children(self, window):
        root, parent = ctypes.c_ulong(), ctypes.c_ulong()
        children, count = ctypes.POINTER(ctypes.c_ulong)(), ctypes.c_uint()
        if not self.x11.XQueryTree(self.connection, window, ctypes.byref(root),
                                   ctypes.byref(parent), ctypes.byref(children),
                                   ctypes.byref(count)):
            return []
        found = [children[i] for i in range(count.value)]
        if children:
            self.x11.XFree(children)
        return found

    def name(self, window):
        text = ctypes.c_char_p()
        if not self.x11.XFetchName(self.connection, window, ctypes.byref(text)) or not text.value:
            return None
        name = text.value.decode(errors="replace")
        self.x11.XFree(text)
        return name

    def top_level(self, name):
        root = self.x11.XDefaultRootWindow(self.connection)
        for window in self.children(root):
            if self.name(window) == name:
                return window
        return None

    def width(self, window):
        values = [ctypes.c_uint() for _ in range(7)]
        if not self.x11.XGetGeometry(self.connection, window,
                                     *(ctypes.byref(v) for v in values)):
            return None
        return values[3].value  # root, x, y, width, height, border, depth

    def pixels(self, window, area):
        """The bytes of an area of the window, or None while it cannot be read (not mapped)."""
        left, top, width, height = area
        image = self.x11.XGetImage(self.connection, window, left, top, width, height,
                                   ALL_PLANES, ZPIXMAP)
        if not image:
            return None
        data = ctypes.string_at(image.contents.data, image.contents.bytes_per_line * height)
        self.x11.XFree(image.contents.data)
        self.x11.XFree(image)
        return data

    def request_close(self, window):
        """Asks the window to close, as a window manager's close button does."""
        event = Event()
        event.xclient.type = CLIENT_MESSAGE
        event.xclient.window = window
        event.xclient.message_type = self.x11.XInternAtom(self.connection, b"WM_PROTOCOLS", 0)
        event.xclient.format = 32
        event.xclient.data[0] = self.x11.XInternAtom(self.connection, b"WM_DELETE_WINDOW", 0)
        self.x11.XSendEvent(self.connection, window, 0, 0, ctypes.byref(event))
        self.x11.XFlush(self.connection)


class Child:
    """A program started from the driver, with the little of subprocess.Popen it needs."""

    def __init__(self, argv):
        quiet = [(os.POSIX_SPAWN_OPEN, 0, os.devnull, os.O_RDONLY, 0)]
        self.pid = os.posix_spawnp(argv[0], argv, os.environ, file_actions=quiet)
        self.returncode = None

    def poll(self):
        if self.returncode is None:
            pid, status = os.waitpid(self.pid, os.WNOHANG)
            if pid:
                self.returncode = os.waitstatus_to_exitcode(status)
        return self.returncode

    def wait(self):
        if self.returncode is None:
            self.returncode = os.waitstatus_to_exitcode(os.waitpid(self.pid, 0)[1])
        return self.returncode

    def kill(self, how=SIGKILL):
        if self.poll() is None:
            os.kill(self.pid, how)


def wait_for(what, probe, program):
    deadline = time.monotonic() + STEP_BOUND
    while True:
        result = probe()
        if result:
            return result
        if program.poll() is not None:
            sys.exit(f"window_job: samplestat ended (status {program.returncode}) waiting for {what}")
        if time.monotonic() > deadline:
            program.kill()
            sys.exit(f"window_job: no {what} within {STEP_BOUND:.0f} s")
        time.sleep(POLL)


def scaled(rect, scale):
    return tuple(round(v * scale) for v in rect)


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    display = Display()
    program = Child([sys.argv[1]])
    window = wait_for("window", lambda: display.top_level("Form1"), program)
    scale = wait_for("window's size", lambda: display.width(window), program) / DESIGN_WIDTH

    # Shown: the memo holds its lines, which the window's first paint puts there with the rest.
    def shown():
        memo = display.pixels(window, scaled(MEMO, scale))
        return memo is not None and len(set(memo)) > 2 and memo

    before = {MEMO: wait_for("first paint", shown, program)}
    before[CHART] = display.pixels(window, scaled(CHART, scale))

    for name, button, result_area in BUTTONS:
        left, top, width, height = scaled(button, scale)
        # xdotool sleeps a tenth of a second after the click it has sent: the wait runs
        # meanwhile, and once the result shows the click is known delivered and the sleep is cut.
        click = Child(["xdotool", "mousemove", "--window", str(window),
                       str(left + width // 2), str(top + height // 2), "click", "1"])
        area = scaled(result_area, scale)

        def changed():
            if click.poll() not in (None, 0):
                sys.exit(f"window_job: xdotool failed clicking {name}")
            now = display.pixels(window, area)
            return now is not None and now != before[result_area] and now

        before[result_area] = wait_for(f"result of {name}", changed, program)
        click.kill(SIGTERM)
        click.wait()

    display.request_close(window)
    wait_for("end after the close request", lambda: program.poll() is not None, program)
    sys.exit(program.returncode)


if __name__ == "__main__":
    main()
