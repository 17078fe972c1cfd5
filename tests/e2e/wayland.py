#!/usr/bin/env python3
"""samplestat on a Wayland desktop, where Debian's desktops run by default: weston with no screen
and no input devices, Qt's Wayland platform. The window shows, each command runs through its
button's accessible action as a screen reader presses it (there is no keyboard to press F5), the
memo then holds the report and the chart says what each plot drew, and nothing is warned of.

Usage: wayland.py <samplestat> <expected report> <output dir>   (Debian's python3, for pyatspi)
The output dir receives the logs e2e-wayland-*.log."""

import re
import signal
import sys

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
from script_main import run_script  # noqa: E402
from x_session import wait_for  # noqa: E402
from wayland_session import WaylandSession  # noqa: E402
from accessibility_bus import AccessibilityBus, find  # noqa: E402
from accessibility import CAPTIONS, PLOTS, only  # noqa: E402
from use_window import USER_LOCALE, check  # noqa: E402


def press(button):
    action = button.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    check("Press" in names, f"the button {button.name} offers {names}")
    action.doAction(names.index("Press"))


def run(samplestat, expected_path, out_dir):
    expected = expected_path.read_text(encoding="utf-8")
    log = out_dir / "e2e-wayland-samplestat.log"
    with WaylandSession(out_dir / "e2e-wayland-weston.log") as desktop, \
            AccessibilityBus(desktop, out_dir / "e2e-wayland-bus.log") as bus:
        program = desktop.start([str(samplestat)], dict(USER_LOCALE, **bus.env), log,
                                cwd=out_dir)
        app = bus.application("samplestat")
        frame = only(find(app, "FRAME", "Form1"), "the window Form1")
        import pyatspi  # once the bus is there, as pyatspi reads its address on import
        wait_for("the window to show",
                 lambda: frame.getState().contains(pyatspi.STATE_SHOWING), timeout=20)
        extents = frame.queryComponent().getExtents(0)
        check(extents.width > 0 and extents.height > 0, f"the window's size {extents}")
        memo = only(find(frame, "TEXT", "Выборка"), "the memo")
        chart = only(find(frame, "CHART", "График"), "the chart")
        buttons = find(frame, "PUSH_BUTTON")
        check([b.name for b in buttons] == CAPTIONS, f"buttons {[b.name for b in buttons]}")
        print(f"ok: the window shows on Wayland, {extents.width}x{extents.height}")

        text = memo.queryText()
        press(buttons[0])
        try:
            wait_for("the report in the memo", lambda: text.getText(0, -1) == expected,
                     timeout=20)
        except AssertionError as failure:
            raise AssertionError(f"{failure}; it ends {text.getText(0, -1)[-80:]!r}") from None
        print("ok: the calculation appended the expected report")

        for button, (_, name) in zip(buttons[1:], PLOTS):
            before = chart.description
            press(button)
            said = wait_for(f"the description after {button.name}", lambda: (
                chart.description if chart.description != before else None), timeout=20)
            check(re.fullmatch(name + r": \d+ (?:столб|скач)\w+, \d+ точ(?:ка|ки|ек), "
                               r"x от \S+ до \S+, y от \S+ до \S+",
                               said) is not None, f"after {button.name} the chart says {said!r}")
            print(f"ok: {button.name}: {said}")

        # With no input devices nothing can close the window as a person would; the end of the
        # session's programs is a SIGTERM, which the window must still be running to receive.
        check(program.poll() is None, f"samplestat ended by itself with {program.returncode}")
        program.terminate()
        code = program.wait(10)
        check(code == -signal.SIGTERM, f"samplestat ended with {code} on SIGTERM")
    said = log.read_text(errors="replace").strip()
    check(said == "", f"samplestat said on Wayland:\n{said[:2000]}")
    print("ok: no warning")


if __name__ == "__main__":
    run_script(run, __doc__, 3, ("e2e-wayland-*.log",))
