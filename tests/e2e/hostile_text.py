#!/usr/bin/env python3
"""samplestat in a real X server, given hostile text as a person would paste it: a first line
holding a picture tag must show literally in the error box without the program opening the
file (seen through strace); a paste at the memo's limit goes in, one character more is
refused in a box, and the window goes on calculating. Then the box with long right-to-left
and control-laden lines is pictured at 96 and at 120 dots per inch.

Usage: hostile_text.py <samplestat> <memo_bounds.json> <output dir>
The output dir receives the screenshots e2e-hostile-*.png, the logs e2e-hostile-*.log and the
program's calls that open files, e2e-hostile-open-calls.trace."""

import json
import pathlib
import subprocess
import sys
import tempfile
import time

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
from script_main import run_script  # noqa: E402
from x_session import XSession, wait_for  # noqa: E402
from use_window import MEMO, USER_LOCALE, Form, box_text, check, lines_of  # noqa: E402

LEFT_TO_RIGHT, ISOLATE, END_ISOLATE = "\u200e", "\u2068", "\u2069"
INVALID = "' is not a valid floating point value."


def memo_limit(bounds):
    """The most characters the memo holds, from the bounds file the build wrote."""
    return json.loads(bounds.read_text())["max_text_length"]


def set_clipboard(x, text):
    """Owns the clipboard with the text, as a browser does after a copy."""
    owner = subprocess.Popen(["xclip", "-selection", "clipboard", "-i", "-quiet"], env=x.env,
                             stdin=subprocess.PIPE, stdout=subprocess.DEVNULL,
                             stderr=subprocess.DEVNULL)
    owner.stdin.write(text.encode())
    owner.stdin.close()
    wait_for("the clipboard to hold the text", lambda: x.selection("clipboard") == text,
             timeout=20, interval=0.2)
    return owner


def paste_over_memo(x, form, text):
    owner = set_clipboard(x, text)
    x.click(form.window, *form.centre(MEMO))
    x.keys("ctrl+a", "ctrl+v")
    return owner


def memo_copy(form):
    """The whole memo through the clipboard, given time for a mebibyte to cross."""
    return wait_for("the memo in the clipboard", lambda: form.memo_text(timeout=60), timeout=60,
                    interval=0.3)


def hostile_box_text(x, box):
    """The text of an error box or of the paste's refusal."""
    return box_text(x, box, starts=(LEFT_TO_RIGHT, "Вставленный "))


def close_box(x):
    x.keys("Return")
    wait_for("the box to close", lambda: not x.visible_windows("^samplestat$"))


def check_picture_tag(x, samplestat, out_dir):
    probe_dir = pathlib.Path(tempfile.mkdtemp(prefix="samplestat-probe-"))
    picture = probe_dir / "picture.png"
    picture.write_bytes(b"")  # there to be opened, if anything would open it
    trace = out_dir / "e2e-hostile-open-calls.trace"
    app = x.start(["strace", "-f", "-e", "trace=open,openat,stat,newfstatat,statx,access",
                   "-o", str(trace), str(samplestat)], USER_LOCALE,
                  out_dir / "e2e-hostile-samplestat.log", cwd=out_dir)
    form = Form(x, x.wait_for_window("^Form1$", timeout=40))
    line = f'<img src="{picture}">'
    owner = paste_over_memo(x, form, line + "\n")
    form.wait_for_memo("the picture tag as the only line", lambda text: text == line + "\n")
    form.click("calculate")
    box = x.wait_for_window("^samplestat$", timeout=20)
    text = hostile_box_text(x, box)
    check(text == LEFT_TO_RIGHT + "'" + ISOLATE + line + END_ISOLATE + INVALID,
          f"the box says {text!r}")
    x.screenshot(out_dir / "e2e-hostile-picture-tag.png")
    close_box(x)
    owner.terminate()
    x.request_close(form.window)
    app.wait(20)
    opened = [entry for entry in trace.read_text(errors="replace").splitlines()
              if str(probe_dir) in entry and "picture.png" in entry and "execve" not in entry]
    check(not opened, "samplestat looked up the picture:\n" + "\n".join(opened))
    picture.unlink()
    probe_dir.rmdir()
    print(f"ok: the picture tag shows as text, and {picture} was never opened")


def check_paste_limit(x, samplestat, limit, out_dir):
    app = x.start([str(samplestat)], USER_LOCALE, out_dir / "e2e-hostile-limit.log", cwd=out_dir)
    form = Form(x, x.wait_for_window("^Form1$"))
    at_limit = ("1,5\n" * (limit // 4 + 1))[:limit]
    start = form.memo_text()

    owner = paste_over_memo(x, form, at_limit + "1")
    box = x.wait_for_window("^samplestat$", timeout=30)
    text = hostile_box_text(x, box)
    check(f"не принят: в выборке было бы {limit + 1} знаков" in text,
          f"the refusal says {text!r}")
    x.screenshot(out_dir / "e2e-hostile-refusal.png")
    close_box(x)
    owner.terminate()
    check(app.poll() is None, "samplestat ended after the refused paste")
    check(form.memo_text() == start, "the refused paste changed the memo")
    print(f"ok: one character over the limit is refused, the memo unchanged: {text}")

    owner = paste_over_memo(x, form, at_limit)
    time.sleep(1)  # a box would show within this
    owner.terminate()
    check(not x.visible_windows("^samplestat$"), "a paste at the limit showed a box")
    pasted = memo_copy(form)
    check(pasted == at_limit, f"the memo holds {len(pasted)} characters after the paste")
    print(f"ok: {limit} characters pasted")

    form.click("calculate")
    report = wait_for("the report after the paste", lambda: (lambda text: text if len(
        lines_of(text)) == limit // 4 + 109 else None)(memo_copy(form)), timeout=90,
        interval=1)
    check(lines_of(report)[-2] == "оценка среднеквадратичного отклонения:" and
          lines_of(report)[-109] == "Вариационный ряд:",
          f"the report is not that of 100 times 1,5: {lines_of(report)[-110:-100]} … {lines_of(report)[-9:]}")
    check(app.poll() is None, "samplestat ended unasked")
    print("ok: the window calculates on the memo at its limit")
    x.request_close(form.window)
    app.wait(20)


def picture_long_lines(x, samplestat, dpi, out_dir):
    # The screen's logical resolution as a desktop set to that many dots per inch gives it.
    app = x.start([str(samplestat)], dict(USER_LOCALE, QT_FONT_DPI=str(dpi)),
                  out_dir / f"e2e-hostile-{dpi}.log", cwd=out_dir)
    form = Form(x, x.wait_for_window("^Form1$"))
    hostile = "\u202eשלום <b>5</b>\t" + "x" * 4000 + "\x1b[2J end"
    owner = paste_over_memo(x, form, hostile + "\n")
    form.wait_for_memo("the hostile line", lambda text: text.startswith("\u202e"))
    form.click("calculate")
    box = x.wait_for_window("^samplestat$", timeout=20)
    geometry = x.geometry(box)
    check(geometry.x >= 0 and geometry.y >= 0 and geometry.x + geometry.width <= 1280 and
          geometry.y + geometry.height <= 1024, f"the box {geometry} leaves the screen")
    time.sleep(0.3)  # painted
    x.screenshot(out_dir / f"e2e-hostile-box-{dpi}dpi.png")
    close_box(x)
    owner.terminate()
    x.request_close(form.window)
    app.wait(20)
    print(f"ok: at {dpi} dpi (window {form.geometry}) the box for a 4000-character hostile "
          f"line is {geometry}")


def run(samplestat, bounds, out_dir):
    limit = memo_limit(bounds)
    with XSession(out_dir / "e2e-hostile-xvfb.log") as x:
        check_picture_tag(x, samplestat, out_dir)
        check_paste_limit(x, samplestat, limit, out_dir)
        for dpi in (96, 120):
            picture_long_lines(x, samplestat, dpi, out_dir)


if __name__ == "__main__":
    run_script(run, __doc__, 3, ("e2e-hostile-*.log",))
