#!/usr/bin/env python3
"""samplestat's files in a real X server, used as a person uses them: open a sample through
Ctrl+O and Qt's file dialog (the path typed, then Return), save it through Ctrl+S, draw a plot
and save the chart through its context menu as PNG, SVG and PDF. Nothing may be written but
the files picked: the dialogs keep no state for the next run.

Usage: use_files.py <samplestat> <output dir>
The output dir receives the screenshots e2e-files-*.png, the logs and a home folder."""

import re
import shutil
import sys
import time
import xml.etree.ElementTree as ElementTree

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
from script_main import run_script  # noqa: E402
from x_session import XSession, wait_for  # noqa: E402
from use_window import CHART, MEMO, USER_LOCALE, Form, check  # noqa: E402

# The sample on disk as an older Windows program wrote it: Windows-1251, CR LF line breaks;
# a note after the 100 values, which the commands do not read.
SAMPLE_LINES = [f"{(i * 37 % 101) / 20:g}".replace(".", ",") for i in range(100)] + [
    "выборка из файла"]


def png_size(path):
    header = path.read_bytes()[:24]
    check(header[:8] == b"\x89PNG\r\n\x1a\n", f"{path.name} is not a PNG")
    return int.from_bytes(header[16:20], "big"), int.from_bytes(header[20:24], "big")


def visible_windows(x):
    """The program's visible windows, its menus among them."""
    result = x.run("xdotool", "search", "--onlyvisible", "--class", "samplestat", check=False)
    return set(result.stdout.split())


def titled(x, title):
    """The visible windows with the title. (xdotool's search by name misses Cyrillic titles,
    which Qt gives as UTF-8 only.)"""
    return [window for window in visible_windows(x)
            if x.run("xdotool", "getwindowname", window, check=False).stdout.decode()
            .rstrip("\n") == title]


class Session:
    def __init__(self, x, form):
        self.x = x
        self.form = form

    def through_dialog(self, keys, title, path, screenshot=None):
        """Opens a file dialog with the keys, types the path into it and presses Return once
        the dialog's name box holds the whole path."""
        self.x.keys(*keys)
        dialog = wait_for(f"the dialog {title}", lambda: titled(self.x, title), timeout=20)
        # Keys go to the window with the input focus, which the dialog gets some time after it
        # shows: typed before, the first characters would go to the main window.
        wait_for(f"the dialog {title} to have the input focus",
                 lambda: self.x.focused_window() in map(int, dialog), timeout=20)
        if screenshot:
            time.sleep(0.3)  # the dialog's first paint
            self.x.screenshot(screenshot)
        self.x.type(str(path))
        self.x.keys("ctrl+a", "ctrl+c")  # the name box's text, read back through the clipboard
        try:
            wait_for(f"the dialog {title} to hold the typed path",
                     lambda: self.x.selection("clipboard") == str(path))
        except AssertionError as error:
            raise AssertionError(f"{error}; it holds {self.x.selection('clipboard')!r}") from None
        self.x.keys("Return")
        wait_for(f"the dialog {title} to close",
                 lambda: not titled(self.x, title))
        return dialog

    def context_menu(self, rect, screenshot=None):
        """Right-clicks the middle of a control and waits for its menu."""
        before = visible_windows(self.x)
        self.x.click(self.form.window, *self.form.centre(rect), button=3)
        wait_for("the context menu", lambda: visible_windows(self.x) - before)
        if screenshot:
            time.sleep(0.3)
            self.x.screenshot(screenshot)

    def save_chart(self, typed, written=None):
        self.context_menu(CHART)
        self.x.keys("Down", "Down")  # past "Копировать изображение"
        self.through_dialog(["Return"], "Сохранить изображение", typed)
        written = written or typed
        wait_for(f"{written.name} to be written", written.exists)


def run(samplestat, out_dir):
    home = out_dir / "e2e-files-home"
    shutil.rmtree(home, ignore_errors=True)
    for folder in ("samples", "saved", "images"):
        (home / folder).mkdir(parents=True)
    sample = home / "samples" / "sample.txt"
    sample.write_bytes("\r\n".join(SAMPLE_LINES).encode("cp1251") + b"\r\n")
    expected_memo = "\n".join(SAMPLE_LINES) + "\n"

    env = dict(USER_LOCALE, HOME=str(home), XDG_CONFIG_HOME=None)
    with XSession(out_dir / "e2e-files-xvfb.log") as x:
        app = x.start([str(samplestat)], env, out_dir / "e2e-files-samplestat.log", cwd=out_dir)
        form = Form(x, x.wait_for_window("^Form1$"))
        session = Session(x, form)
        x.click(form.window, *form.centre(MEMO))  # no window manager: a click gives the focus

        session.through_dialog(["ctrl+o"], "Открыть выборку", sample,
                               screenshot=out_dir / "e2e-files-open-dialog.png")
        memo = form.wait_for_memo("the opened sample", lambda text: text == expected_memo)
        print("ok: Ctrl+O opened a Windows-1251 sample through the dialog")

        session.context_menu(MEMO, screenshot=out_dir / "e2e-files-memo-menu.png")
        x.keys("Escape")

        saved = home / "saved" / "copy"  # no suffix: the text filter's is added
        session.through_dialog(["ctrl+s"], "Сохранить выборку", saved)
        copy = saved.with_suffix(".txt")
        wait_for("copy.txt to be written", copy.exists)
        check(copy.read_bytes() == memo.encode("utf-8"),
              f"copy.txt holds {copy.read_bytes()[:80]!r}")
        print("ok: Ctrl+S saved the memo as UTF-8 lines through the dialog")

        # The sample's empirical distribution function. The closed dialog took the focus along.
        empty_chart = form.chart()
        x.click(form.window, *form.centre(MEMO))
        x.keys("F5", "F6")
        form.wait_for_new_chart(empty_chart, out_dir / "e2e-files-plot.png")
        session.context_menu(CHART, screenshot=out_dir / "e2e-files-chart-menu.png")
        x.keys("Escape")

        images = home / "images"
        chart = form.on_screen(CHART)
        session.save_chart(images / "chart.png")
        width, height = png_size(images / "chart.png")
        check(abs(width - 2 * chart.width) <= 2 and abs(height - 2 * chart.height) <= 2,
              f"the PNG is {width}x{height}, the chart {chart.width}x{chart.height}")
        # A bare name: the chosen filter, PNG, gives the type and the suffix.
        session.save_chart(images / "bare", images / "bare.png")
        png_size(images / "bare.png")
        print(f"ok: the chart saved as a {width}x{height} PNG")

        session.save_chart(images / "chart.svg")  # the suffix gives the type
        svg = ElementTree.parse(images / "chart.svg").getroot()
        lines = [p.get("d") for p in svg.iter("{http://www.w3.org/2000/svg}path")
                 if p.get("d", "").startswith("M") and p.get("d").count("L") >= 20]
        texts = [t.text.strip() for t in svg.iter("{http://www.w3.org/2000/svg}text") if t.text]
        check(len(lines) == 1, f"the SVG holds {len(lines)} long line paths")
        check("TChart" in texts and "0,01" in texts, f"the SVG's texts: {texts[:20]}")
        print("ok: the chart saved as an SVG with the line as one path")

        session.save_chart(images / "chart.pdf")
        pdf = (images / "chart.pdf").read_bytes()
        pages = len(re.findall(rb"/Type\s*/Page[^s]", pdf))
        check(pdf.startswith(b"%PDF-") and pages == 1, f"the PDF has {pages} pages")
        print("ok: the chart saved as a one-page PDF")
        x.screenshot(out_dir / "e2e-files-end.png")

        x.request_close(form.window)
        code = app.wait(10)
        check(code == 0, f"samplestat ended with {code}")

    written = sorted(str(p.relative_to(home)) for p in home.rglob("*")
                     if p.is_file() and ".cache" not in p.parts)
    check(written == ["images/bare.png", "images/chart.pdf", "images/chart.png",
                      "images/chart.svg", "samples/sample.txt", "saved/copy.txt"],
          f"the run left these files in its home: {written}")
    print("ok: nothing written but the picked files")


if __name__ == "__main__":
    run_script(run, __doc__, 2, ("e2e-files-*.log",))
