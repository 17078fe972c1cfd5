#!/usr/bin/env python3
"""samplestat.exe under Wine in a real X server, used from outside as a person uses it: a sample
pasted into the memo, "Рассчёт", the report read back through the clipboard and compared with
the expected one under the separator of the user's regional settings (sDecimal), the three
plots drawn without an error box, and a save onto a full drive refused with the old file left
whole. Then the window is closed.

Usage: wine_e2e.py <samplestat.exe> <expected report> <separator> <dpi> <full drive> <output dir>
  separator   point or comma: the user's sDecimal; the expected report is written with a comma
  dpi         96 or 120: the desktop's pixels per inch (Wine's LogPixels)
  full drive  a folder on a small full file system, which the prefix has as drive F:
WINEPREFIX names the Wine prefix (made beforehand under this display's settings); the
screenshots wine-*.png and the logs wine-*.log land in the output dir."""

import os
import pathlib
import subprocess
import sys
import time

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent / "e2e"))
from script_main import run_script  # noqa: E402
from use_window import DESIGN_WIDTH, MEMO, Form, check, lines_of  # noqa: E402
from x_session import XSession, wait_for  # noqa: E402

PLOTS = ["empirical", "equal-interval", "equal-probability"]
WINE_RUN = pathlib.Path(__file__).resolve().parent.parent.parent / "scripts" / "wine-run.sh"


def wine(x, *argv, timeout=60):
    """A Windows command in the prefix, on the session's display."""
    subprocess.run([str(WINE_RUN), *argv], env=x.env, check=True, timeout=timeout,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def set_user_settings(x, separator, dpi):
    """The separator as a Windows user sets it in the regional settings, and the desktop's
    pixels per inch; the wineserver is restarted, so the program starts with both."""
    wine(x, "reg", "add", r"HKCU\Control Panel\International", "/v", "sDecimal", "/d",
         separator, "/f")
    wine(x, "reg", "add", r"HKCU\Control Panel\Desktop", "/v", "LogPixels", "/t", "REG_DWORD",
         "/d", str(dpi), "/f")
    subprocess.run(["wineserver", "-w"], env=x.env, timeout=60)


def paste(x, form, text):
    """The text into the clipboard, as another program puts it there, and pasted over the memo."""
    subprocess.run(["xclip", "-selection", "clipboard", "-i"], input=text.encode(), env=x.env,
                   check=True, timeout=10)
    x.click(form.window, *form.centre(MEMO))
    x.keys("ctrl+a", "ctrl+v")


def error_box_text(x):
    """The text of the shown error box: Ctrl+C copies a Windows message box's text."""
    box = x.wait_for_window("^samplestat$")
    x.run("xdotool", "windowfocus", "--sync", str(box), check=False)
    time.sleep(0.3)
    x.keys("ctrl+c")
    return box, wait_for("the box's text on the clipboard",
                         lambda: (x.selection("clipboard") or "").strip() or None, timeout=10)


def titled(x, title):
    """The visible windows with the title (xdotool's search by name misses Cyrillic ones)."""
    return [w for w in x.visible_windows(".")
            if x.run("xdotool", "getwindowname", str(w), check=False).stdout.decode().strip()
            == title]


def save_over(x, path_text, dpi):
    """Ctrl+S, the path of an existing file typed into the name box of Qt's dialog (checked
    through the clipboard), Return, and "Да" to its question whether to replace the file."""
    title = "Сохранить выборку"
    x.keys("ctrl+s")
    dialog = wait_for("the save dialog", lambda: titled(x, title), timeout=20)[0]
    time.sleep(1)  # its first paint
    # Without a window manager Wine gives a new window no focus: a click into the name box
    # (above the file types and the buttons, at the dialog's foot) gives it.
    geometry = x.geometry(dialog)
    x.click(dialog, geometry.width // 2, geometry.height - round(51 * dpi / 96))
    x.type(path_text)
    x.keys("ctrl+a", "ctrl+c")
    wait_for("the name box to hold the path", lambda: x.selection("clipboard") == path_text)
    x.keys("Return")
    question = wait_for("the question whether to replace the file",
                        lambda: [w for w in titled(x, title) if w != dialog], timeout=20)[0]
    x.run("xdotool", "windowfocus", "--sync", str(question), check=False)
    time.sleep(0.3)
    x.keys("shift+Tab", "space")  # from "Нет", where the focus starts, to "Да"


def run(samplestat, expected_path, separator, dpi, full_drive, out_dir):
    separator, dpi = {"point": ".", "comma": ","}[separator.name], int(dpi.name)
    expected = expected_path.read_text(encoding="utf-8")
    if separator == ".":
        expected = expected.replace(",", ".")
    expected_lines = lines_of(expected)
    sample = "\n".join(expected_lines[:100]) + "\n"
    tag = f"{dpi}dpi-{'point' if separator == '.' else 'comma'}"

    with XSession(out_dir / f"wine-xvfb-{tag}.log") as x:
        x.env["WINEPREFIX"] = os.environ["WINEPREFIX"]
        set_user_settings(x, separator, dpi)
        app = x.start([str(WINE_RUN), str(samplestat)], {}, out_dir / f"wine-samplestat-{tag}.log",
                      cwd=out_dir)
        form = Form(x, x.wait_for_window("^Form1$", timeout=60))
        print(f"window {form.geometry} at {dpi} dpi, design scale {form.scale:.3f}")
        check(abs(form.scale - dpi / 120) < 0.05,
              f"the window is {form.geometry.width} wide at {dpi} dpi, not about "
              f"{round(DESIGN_WIDTH * dpi / 120)}")

        paste(x, form, sample)
        form.wait_for_memo("the pasted sample", lambda text: text == sample)
        form.click("calculate")
        report = form.wait_for_memo("the 209 lines of the report",
                                    lambda text: len(lines_of(text)) >= 209)
        check(report == expected, "the memo after the calculation differs from the expected "
              "report:\n" + "\n".join(f"{i}: {a!r} != {b!r}" for i, (a, b) in
                                      enumerate(zip(lines_of(report), expected_lines)) if a != b))
        x.screenshot(out_dir / f"wine-report-{tag}.png")
        print(f"ok: the pasted sample's report under sDecimal {separator!r}")

        previous = form.chart()
        for plot in PLOTS:
            form.click(plot)
            previous = form.wait_for_new_chart(previous, out_dir / f"wine-{plot}-{tag}.png")
            check(not x.visible_windows("^samplestat$"), f"{plot} showed an error box")
            print(f"ok: {plot} drawn")

        old = (full_drive / "old.txt").read_bytes()
        before = sorted(p.name for p in full_drive.iterdir())
        x.click(form.window, *form.centre(MEMO))
        save_over(x, r"F:\old.txt", dpi)
        box, text = error_box_text(x)
        x.screenshot(out_dir / f"wine-full-drive-{tag}.png")
        check("на диске нет места" in text, f"the box after a save onto a full drive says {text!r}")
        check((full_drive / "old.txt").read_bytes() == old, "the save changed the old file")
        after = sorted(p.name for p in full_drive.iterdir())
        check(after == before, f"the save left {set(after) - set(before)} on the drive")
        print(f"ok: the save onto a full drive was refused: {text!r}; the old file is whole")
        x.keys("Return")
        wait_for("the box to close", lambda: not x.visible_windows("^samplestat$"))

        check(app.poll() is None, "samplestat ended unasked")
        x.request_close(form.window)
        try:
            code = app.wait(30)
        except Exception:
            raise AssertionError("samplestat did not end within 30 s of closing its window")
        check(code == 0, f"samplestat ended with {code} on closing its window")
        print("ok: closing the window ended samplestat")


if __name__ == "__main__":
    run_script(run, __doc__, 6, ("wine-samplestat-*.log", "wine-xvfb-*.log"))
