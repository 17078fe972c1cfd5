#!/usr/bin/env python3
"""samplestat in a real X server with one line as long as the memo holds, pasted as a person
pastes it: right after the paste, with no pause, clicks in the line, Shift with the arrows and
the line's ends are each answered within 0.2 s, the answer seen in the primary selection that
the program owns once it has handled the key.

Usage: long_line.py <samplestat> <memo_bounds.json> <output dir>
The output dir receives the logs e2e-long-line-*.log and the screenshot e2e-long-line.png."""

import sys
import time

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
from script_main import run_script  # noqa: E402
from x_session import XSession, wait_for  # noqa: E402
from use_window import MEMO, USER_LOCALE, Form, check  # noqa: E402
from hostile_text import memo_limit, set_clipboard  # noqa: E402

ANSWER = 0.2  # seconds from a key or click sent to its answer
ATTEMPTS = 3  # a probe slowed by other work on the machine is tried again


def run(samplestat, bounds, out_dir):
    limit = memo_limit(bounds)
    line = ("0123456789" * (limit // 10 + 1))[:limit]
    with XSession(out_dir / "e2e-long-line-xvfb.log") as x:
        app = x.start([str(samplestat)], USER_LOCALE, out_dir / "e2e-long-line-samplestat.log",
                      cwd=out_dir)
        form = Form(x, x.wait_for_window("^Form1$"))
        owner = set_clipboard(x, line)
        x.click(form.window, *form.centre(MEMO))
        x.keys("ctrl+a", "ctrl+v")

        def selected():
            return x.selection("primary", timeout=60)

        # The paste has landed once the line's last character can be selected.
        wait_for("the pasted line", lambda: (x.keys("ctrl+End", "shift+Left"),
                                             selected() == line[-1])[1], timeout=120,
                 interval=0.2)
        print("ok: a line of the memo's whole length pasted")

        centre_x, centre_y = form.centre(MEMO)
        probes = [(f"a click at row {row} and Shift+Left",
                   lambda row=row: (x.click(form.window, centre_x, centre_y - 150 + 60 * row),
                                    x.keys("shift+Left")),
                   lambda text: text is not None and len(text) == 1)
                  for row in range(5)]
        probes += [
            ("Shift+Left again", lambda: x.keys("shift+Left"),
             lambda text: text is not None and len(text) == 2),
            ("Shift+Right", lambda: x.keys("shift+Right"),
             lambda text: text is not None and len(text) == 1),
            ("Ctrl+Home and Shift+Right", lambda: x.keys("ctrl+Home", "shift+Right"),
             lambda text: text == line[0]),
            ("Ctrl+End and Shift+Left", lambda: x.keys("ctrl+End", "shift+Left"),
             lambda text: text == line[-1]),
        ]
        slowest = 0.0
        for what, act, answered in probes:
            taken = []
            for _ in range(ATTEMPTS):
                start = time.monotonic()
                act()
                wait_for(what, lambda: answered(selected()), timeout=120, interval=0.01)
                taken.append(time.monotonic() - start)
                if taken[-1] <= ANSWER:
                    break
            check(min(taken) <= ANSWER,
                  f"{what} was answered after {', '.join(f'{t:.2f}' for t in taken)} s")
            slowest = max(slowest, min(taken))
        print(f"ok: {len(probes)} keys and clicks in the line, each answered within "
              f"{slowest:.2f} s")
        x.screenshot(out_dir / "e2e-long-line.png")
        owner.kill()
        x.request_close(form.window)
        code = app.wait(20)
        check(code == 0, f"samplestat ended with {code}")


if __name__ == "__main__":
    run_script(run, __doc__, 3, ("e2e-long-line-*.log",))
