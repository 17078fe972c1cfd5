#!/usr/bin/env python3
"""samplestat in a real X server, used from outside as a person uses it: calculate the initial
sample, type a key where the caret waits after the report, read the report back through the
clipboard, draw the three plots, type a line that is
not a number under a decimal comma, meet the error box, close it with Return, retype the line
it selected and go on.

Usage: use_window.py <samplestat> <expected report> <output dir>
The output dir receives the screenshots e2e-*.png and the logs e2e-*.log."""

import sys
import time

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
from script_main import run_script  # noqa: E402
from x_session import Geometry, XSession, wait_for  # noqa: E402

DESIGN_WIDTH = 774  # the window's width at the design's 120 pixels per inch

# Design rectangles (left, top, width, height).
MEMO = (10, 10, 208, 431)
CHART = (226, 10, 535, 431)
BUTTONS = {
    "calculate": (10, 456, 208, 33),
    "empirical": (224, 456, 145, 33),
    "equal-interval": (376, 456, 201, 33),
    "equal-probability": (584, 456, 177, 33),
}
PLOTS = ["empirical", "equal-interval", "equal-probability"]

# A comma user: Qt takes the separator from LC_NUMERIC; LOCPATH (from ctest) holds a compiled
# ru_RU.UTF-8, so the C library agrees with Qt as on a real Russian desktop.
USER_LOCALE = {"LC_ALL": None, "LANG": "C.UTF-8", "LC_NUMERIC": "ru_RU.UTF-8"}


def check(condition, message):
    if not condition:
        raise AssertionError(message)


def lines_of(text):
    return text.split("\n")[:-1] if text.endswith("\n") else text.split("\n")


class Form:
    """The main window as seen from outside: its design scaled to the size it shows at."""

    def __init__(self, x, window):
        self.x = x
        self.window = window
        self.geometry = x.geometry(window)
        self.scale = self.geometry.width / DESIGN_WIDTH

    def centre(self, rect):
        left, top, width, height = rect
        return round((left + width / 2) * self.scale), round((top + height / 2) * self.scale)

    def on_screen(self, rect):
        left, top, width, height = (round(v * self.scale) for v in rect)
        return Geometry(self.geometry.x + left, self.geometry.y + top, width, height)

    def click(self, button):
        self.x.click(self.window, *self.centre(BUTTONS[button]))

    def memo_text(self, timeout=5):
        """The whole memo, copied the way a person copies it; timeout bounds its crossing."""
        self.x.click(self.window, *self.centre(MEMO))
        self.x.keys("ctrl+a", "ctrl+c", "ctrl+Home")  # the last key drops the selection again
        return self.x.selection("clipboard", timeout)

    def wait_for_memo(self, what, accept):
        texts = []

        def probe():
            texts.append(self.memo_text())
            return texts[-1] is not None and accept(texts[-1])

        try:
            wait_for(what, probe, timeout=15, interval=0.2)
        except AssertionError:
            shown = texts[-1] if texts else None
            raise AssertionError(f"memo never showed {what}; last copy held "
                                 f"{len(lines_of(shown)) if shown else 'nothing'} lines")
        return texts[-1]

    def chart(self):
        return self.x.pixels(self.on_screen(CHART))

    def wait_for_new_chart(self, before, screenshot):
        """The chart once it differs from before and has stopped changing; the whole screen
        is saved then."""
        last = [before]

        def settled():
            now = self.chart()
            done = now != before and now == last[-1]
            last.append(now)
            return done

        wait_for("the chart to change", settled, timeout=15, interval=0.1)
        self.x.screenshot(screenshot)
        return last[-1]


def first_text_row(x, geometry):
    """The first row of the box's area with a dark pixel right of the icon: the top of the
    message's first line, above the hint and the button whatever their size. None while the
    box shows no text yet: it can be mapped a while before it is drawn, when the window is
    busy."""
    data = x.pixels(geometry)
    width = geometry.width
    for row in range(geometry.height):
        for column in range(width * 35 // 100, width * 95 // 100):
            at = 3 * (row * width + column)
            if data[at] + data[at + 1] + data[at + 2] < 200:
                return row
    return None


def box_text(x, box, starts=("\u200e'",)):
    """The error box's text: a triple click selects its label, which X keeps as the primary
    selection (Qt's box copies nothing on ctrl+c under X11). Until the label's text, the
    selection may still hold the memo's, so only a text that starts as the box's is taken."""
    geometry = x.geometry(box)
    wait_for(f"text in the box at {geometry}",
             lambda: first_text_row(x, geometry) is not None, timeout=20)
    x.click(box, geometry.width // 2, first_text_row(x, geometry) + 3, repeat=3)

    def probe():
        text = x.selection("primary") or ""
        return text if text.startswith(starts) else None

    return wait_for("the box text in the primary selection", probe, timeout=5)


def run(samplestat, expected_path, out_dir):
    expected = expected_path.read_text(encoding="utf-8")
    expected_lines = lines_of(expected)
    check(len(expected_lines) == 209, "the expected report should have 209 lines")

    with XSession(out_dir / "e2e-xvfb.log") as x:
        app = x.start([str(samplestat)], USER_LOCALE, out_dir / "e2e-samplestat.log",
                      cwd=out_dir)
        form = Form(x, x.wait_for_window("^Form1$"))
        print(f"window {form.geometry}, design scale {form.scale:.3f}")
        x.screenshot(out_dir / "e2e-start.png")

        start = form.memo_text()
        check(lines_of(start) == expected_lines[:100] and start.endswith("\n"),
              "the memo should start with the 100 initial lines, each ending with a line break")

        form.click("calculate")
        # The caret waits at the end of the report: back from the button into the memo by the
        # keyboard, a key typed lands after the last line. The keys queue behind the click.
        x.keys("shift+Tab")
        x.type("7")
        typed = form.wait_for_memo("the report and a 7", lambda text: text.endswith("7"))
        check(typed == expected + "7", "after the calculation a 7 typed should follow the "
              f"report, but the memo ends {typed[-40:]!r}")
        print("ok: the caret was at the end of the report")
        x.keys("ctrl+End", "BackSpace")
        report = form.wait_for_memo("the 209 lines of the report",
                                    lambda text: not text.endswith("7"))
        check(report == expected, "the memo after the calculation differs from the expected "
              "report:\n" + "\n".join(f"{i}: {a!r} != {b!r}" for i, (a, b) in
                                      enumerate(zip(lines_of(report), expected_lines)) if a != b))
        print("ok: the calculation appended the expected 109 lines")

        charts = {}
        previous = form.chart()
        for plot in PLOTS:
            form.click(plot)
            previous = charts[plot] = form.wait_for_new_chart(previous, out_dir / f"e2e-{plot}.png")
            print(f"ok: {plot} drawn")

        # The first line typed as a person types it, with a point under a comma user.
        x.click(form.window, *form.centre(MEMO))
        x.keys("ctrl+Home", "shift+End")
        x.type("4.29")
        form.wait_for_memo("4.29 on the first line", lambda text: text.startswith("4.29\n"))

        form.click("calculate")
        box = x.wait_for_window("^samplestat$")
        x.screenshot(out_dir / "e2e-error-box.png")
        form.click("empirical")  # the window is disabled: this click must do nothing
        text = box_text(x, box)
        # A left-to-right mark and the isolates (U+2068, U+2069) around the line show as nothing.
        check(text == "\u200e'\u20684.29\u2069' is not a valid floating point value.",
              f"the box says {text!r}")
        print(f"ok: the error box says {text}")
        x.keys("Return")
        wait_for("the box to close", lambda: not x.visible_windows("^samplestat$"))

        wait_for("the chart to show the equal-probability plot again",
                 lambda: form.chart() == charts["equal-probability"], timeout=10, interval=0.1)
        # The line the calculation stopped at is selected in the memo, which has the focus
        # back: what is typed at once replaces it.
        x.type("4,29")
        after_error = form.memo_text()
        check(lines_of(after_error) == expected_lines,
              "the failed calculation should append nothing, and the line typed after the box "
              f"should replace the first one: the memo starts {lines_of(after_error)[:2]}")
        print("ok: nothing appended, nothing drawn while the box showed; the failing line was "
              "selected for retyping")

        form.click("empirical")
        after = form.wait_for_new_chart(charts["equal-probability"],
                                        out_dir / "e2e-after-error.png")
        # The plot of a store whose last calculation failed says so inside the plot, until a
        # calculation succeeds: then it is the plot from before the error.
        check(after != charts["empirical"], "the plot after the failed calculation says nothing")
        form.click("calculate")
        wait_for("the same empirical plot as before the error",
                 lambda: form.chart() == charts["empirical"], timeout=5, interval=0.1)
        time.sleep(0.5)  # a box would show within this; none may
        check(not x.visible_windows("^samplestat$"), "a plot after the error showed a box")
        check(app.poll() is None, "samplestat ended unasked")
        print("ok: the window works on after the error")

        x.request_close(form.window)
        try:
            code = app.wait(10)
        except Exception:
            raise AssertionError("samplestat did not end within 10 s of closing its window")
        check(code == 0, f"samplestat ended with {code} on closing its window")
        print("ok: closing the window ended samplestat")


if __name__ == "__main__":
    run_script(run, __doc__, 3, ("e2e-samplestat.log", "e2e-xvfb.log"))
