#!/usr/bin/env python3
"""samplestat in a real X server under an address-space limit (prlimit --as) of twice what it
takes with a full memo, a limit a desktop could set. For each shape of a full memo (one line of
the limit's length, and short lines "1,5"), a first run without a limit measures the program's
address space at rest and with the memo at its limit just pasted; the limit is twice the latter.
The peak of the whole use is reported beside it: it counts the file dialog's threads and their
stacks. A second run under that limit pastes the memo at its limit, selects it all (Ctrl+A,
which on X11 also copies it to the primary selection), copies it back, runs each of the four
commands and saves through Ctrl+S. Each step either works or shows "Out of memory.", and the
window goes on: it still answers, and it ends with status 0 when closed.

Usage: memory_limit.py <samplestat> <memo_bounds.json> <output dir>
SAMPLESTAT_AS_LIMIT=<bytes> runs only the limited runs, at that limit (to try another limit).
SAMPLESTAT_MEMORY_SHAPES=one-line,short-lines picks the shapes (both unless told).
The output dir receives the logs e2e-memory-*.log and the figures e2e-memory-limit.txt."""

import os
import pathlib
import shutil
import subprocess
import sys
import time

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
from hostile_text import memo_limit, set_clipboard  # noqa: E402
from script_main import run_script  # noqa: E402
from use_files import Session  # noqa: E402
from use_window import BUTTONS, MEMO, USER_LOCALE, Form, box_text, check  # noqa: E402
from x_session import XSession, wait_for  # noqa: E402

OUT_OF_MEMORY = "Out of memory."
COMMAND_ERRORS = ("\u200e", "Floating point", "Invalid floating point")
MIB = 1 << 20


def status_bytes(pid, field):
    """VmSize, VmPeak and the like from /proc, in bytes."""
    for line in pathlib.Path(f"/proc/{pid}/status").read_text().splitlines():
        if line.startswith(field + ":"):
            return int(line.split()[1]) * 1024
    raise AssertionError(f"no {field} for process {pid}")


class Run:
    """One program under the session, with the steps of the use and what each one did."""

    def __init__(self, x, argv, env, log, pid_of):
        self.x = x
        self.app = x.start(argv, env, log, cwd=log.parent)
        self.form = Form(x, x.wait_for_window("^Form1$", timeout=40))
        self.pid = pid_of(self.app)
        self.outcomes = []
        self.selected = 2  # the length of the memo's selection the last probe asked for

    def alive(self):
        return self.app.poll() is None

    def size(self):
        return status_bytes(self.pid, "VmSize")

    def settled_size(self):
        """The size once it has not changed for a second: the memo laid out and painted."""
        sizes = [self.size()]

        def settled():
            time.sleep(1)
            sizes.append(self.size())
            return sizes[-1] == sizes[-2]

        wait_for("the size to settle", settled, timeout=60, interval=0)
        return sizes[-1]

    def peak(self):
        return status_bytes(self.pid, "VmPeak")

    def boxes(self):
        return self.x.visible_windows("^samplestat$")

    def close_boxes(self, step):
        """A box that shows must say it ran out of memory, or after a command give the
        command's own error (a line of a million digits overflows); it is closed."""
        for box in self.boxes():
            text = box_text(self.x, box, starts=COMMAND_ERRORS + (OUT_OF_MEMORY[:3],))
            said = text.lstrip("\u200e").split("\n")[0]
            check(said == OUT_OF_MEMORY or
                  (step.startswith("the command") and text.startswith(COMMAND_ERRORS)),
                  f"after {step} a box says {text!r}")
            self.x.keys("Return")
            wait_for("the box to close", lambda: box not in self.boxes())
            self.outcomes.append(f"{step}: {said}")
            return True
        return False

    def answers(self, step, timeout=120):
        """Waits until the window answers: a selection in the memo of one or two characters,
        in turn, served as X's primary selection; the length a probe asks for is never the one
        the probe before it left, so a window blocked by a box that has not shown yet cannot
        answer with the old selection. A box that shows meanwhile is read and closed."""
        check(self.alive(), f"samplestat ended at {step} with status {self.app.poll()}")
        said = False

        def probe():
            # A box shows within the step, before the keys below are handled; its own loop
            # answers for the selection as well, so a box is looked for after the answer.
            nonlocal said
            check(self.alive(), f"samplestat ended at {step} with status {self.app.poll()}")
            if self.close_boxes(step):
                said = True
                return False
            self.selected = 3 - self.selected
            self.x.click(self.form.window, *self.form.centre(MEMO))
            self.x.keys("ctrl+Home", *["shift+Right"] * self.selected)
            try:
                text = self.x.selection("primary", timeout=30)
            except subprocess.TimeoutExpired:  # busy yet: asked again while the wait lasts
                return False
            return text is not None and len(text) == self.selected and not self.boxes()

        wait_for(f"the window to answer after {step}", probe, timeout=timeout, interval=0.5)
        if not said:
            self.outcomes.append(f"{step}: done")

    def memo_length(self):
        """The memo's length through Ctrl+A and Ctrl+C, None when no copy came in a minute."""
        def copy():
            self.x.click(self.form.window, *self.form.centre(MEMO))
            self.x.keys("ctrl+a", "ctrl+c")
            return self.x.selection("clipboard", timeout=60)

        try:
            return len(wait_for("the memo's copy", copy, timeout=60, interval=1))
        except AssertionError:
            return None

    def use(self, memo_text, save_path):
        """The use: paste at the limit, select all and copy, the four commands, a save."""
        owner = set_clipboard(self.x, memo_text)
        self.x.click(self.form.window, *self.form.centre(MEMO))
        self.x.keys("ctrl+a", "ctrl+v")
        self.answers("the paste at the limit")
        owner.terminate()
        self.full_size = self.settled_size()
        length = self.memo_length()
        self.answers("Ctrl+A and Ctrl+C")
        self.outcomes.append(f"the memo copied back: {length} characters")
        for button in BUTTONS:
            self.form.click(button)
            self.answers(f"the command {button}")
        self.x.click(self.form.window, *self.form.centre(MEMO))
        session = Session(self.x, self.form)
        try:
            session.through_dialog(["ctrl+s"], "Сохранить выборку", save_path)
        except AssertionError:
            check(self.alive(), f"samplestat ended while saving with status {self.app.poll()}")
            if not self.close_boxes("the save dialog"):
                raise
        self.answers("the save")
        saved = save_path.stat().st_size if save_path.exists() else None
        self.outcomes.append(f"saved: {saved} bytes")
        self.peak_size = self.peak()

    def close(self):
        self.x.request_close(self.form.window)
        status = self.app.wait(30)
        check(status == 0, f"samplestat ended with status {status} when closed")


def program_pid(launcher):
    """The program's own process: prlimit execs it, so it is the launcher's pid."""
    return launcher.pid


SHAPES = {
    "one-line": lambda limit: "7" * limit,
    "short-lines": lambda limit: ("1,5\n" * (limit // 4 + 1))[:limit],
}


def run(samplestat, bounds, out_dir):
    limit = memo_limit(bounds)
    home = out_dir / "e2e-memory-home"
    shutil.rmtree(home, ignore_errors=True)
    home.mkdir()
    env = dict(USER_LOCALE, HOME=str(home), XDG_CONFIG_HOME=None)
    figures = []
    fixed = os.environ.get("SAMPLESTAT_AS_LIMIT")
    with XSession(out_dir / "e2e-memory-xvfb.log") as x:
        for shape in os.environ.get("SAMPLESTAT_MEMORY_SHAPES", "one-line,short-lines").split(","):
            text = SHAPES[shape](limit)
            if fixed:
                as_limit = int(fixed)
            else:
                free = Run(x, [str(samplestat)], env, out_dir / f"e2e-memory-{shape}-free.log",
                           program_pid)
                at_rest = free.settled_size()
                free.use(text, home / f"{shape}-free.txt")
                free.close()
                memo = free.full_size - at_rest
                as_limit = 2 * free.full_size
                figures.append(
                    f"{shape}: at rest {at_rest / MIB:.0f} MiB, with the full memo "
                    f"{free.full_size / MIB:.0f} MiB (the memo {memo / MIB:.0f} MiB), peak "
                    f"{free.peak_size / MIB:.0f} MiB; limit {as_limit / MIB:.0f} MiB"
                    f" ({as_limit} bytes); without a limit: " + "; ".join(free.outcomes))
                print("ok: " + figures[-1])
            limited = Run(x, ["prlimit", f"--as={as_limit}", str(samplestat)], env,
                          out_dir / f"e2e-memory-{shape}-limited.log", program_pid)
            limited.use(text, home / f"{shape}-limited.txt")
            limited.close()
            figures.append(f"{shape} under {as_limit / MIB:.0f} MiB: " +
                           "; ".join(limited.outcomes))
            print("ok: " + figures[-1])
    (out_dir / "e2e-memory-limit.txt").write_text("\n".join(figures) + "\n")


if __name__ == "__main__":
    run_script(run, __doc__, 3, ("e2e-memory-*.log",))
