#!/usr/bin/env python3
"""The lab report in a real X server, made as a person makes it: "Рассчёт" (F5), then
Ctrl+Shift+S and a name typed into the save dialog; the PDF is read back with poppler's tools and
its first page rendered to e2e-report-page1.png for a person to look at. Ctrl+Shift+C then puts
the results on the clipboard as an HTML table and as tab-separated text.

Usage: use_report.py <samplestat> <output dir>
The output dir receives the screenshots e2e-report-*.png, the logs and a home folder."""

import re
import shutil
import subprocess
import sys

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
from script_main import run_script  # noqa: E402
from x_session import XSession, wait_for  # noqa: E402
from use_files import Session  # noqa: E402
from use_window import MEMO, USER_LOCALE, Form, check  # noqa: E402

ESTIMATES = ["1,135", "1,41396666666667", "1,399827", "1,18910330361439"]


def poppler(*argv):
    return subprocess.run(argv, check=True, capture_output=True, timeout=60).stdout.decode()


def run(samplestat, out_dir):
    home = out_dir / "e2e-report-home"
    shutil.rmtree(home, ignore_errors=True)
    home.mkdir(parents=True)
    env = dict(USER_LOCALE, HOME=str(home), XDG_CONFIG_HOME=None)
    with XSession(out_dir / "e2e-report-xvfb.log") as x:
        app = x.start([str(samplestat)], env, out_dir / "e2e-report-samplestat.log", cwd=out_dir)
        form = Form(x, x.wait_for_window("^Form1$"))
        session = Session(x, form)
        x.click(form.window, *form.centre(MEMO))  # no window manager: a click gives the focus
        x.keys("F5")
        form.wait_for_memo("the report lines", lambda text: ESTIMATES[-1] in text)

        # A bare name: the dialog adds the PDF suffix.
        session.through_dialog(["ctrl+shift+s"], "Сохранить отчёт", home / "report",
                               screenshot=out_dir / "e2e-report-dialog.png")
        pdf = home / "report.pdf"
        wait_for("report.pdf to be written", pdf.exists)
        info = poppler("pdfinfo", str(pdf))
        check(re.search(r"^Pages:\s+3$", info, re.MULTILINE), f"pdfinfo says {info}")
        text = poppler("pdftotext", "-enc", "UTF-8", str(pdf), "-").split()
        for number in ESTIMATES + ["0,792452830188679", "0,0390625", "Итого"]:
            check(number in text, f"the report's text lacks {number}")
        poppler("pdftoppm", "-png", "-r", "50", "-f", "1", "-l", "1", "-singlefile", str(pdf),
                str(out_dir / "e2e-report-page1"))
        mean = float(subprocess.run(
            ["convert", str(out_dir / "e2e-report-page1.png"), "-colorspace", "Gray", "-format",
             "%[fx:mean]", "info:"], check=True, capture_output=True, timeout=60).stdout)
        check(0.7 < mean < 0.99, f"the first page's mean brightness is {mean}: blank or black")
        print("ok: the report saved through the dialog, three pages, its numbers as written")

        x.click(form.window, *form.centre(MEMO))  # the closed dialog took the focus along
        x.keys("ctrl+shift+c")
        wait_for("the results on the clipboard",
                 lambda: ESTIMATES[0] in (x.selection("clipboard") or ""))
        html = x.run("xclip", "-o", "-selection", "clipboard", "-t", "text/html").stdout.decode()
        check("<table>" in html and "<td>1,135</td>" in html, f"the HTML is {html[:200]!r}")
        check("\t1,135\t" in x.selection("clipboard"), "the text is not tab-separated")
        print("ok: the results copied as an HTML table and as tab-separated text")

        x.request_close(form.window)
        code = app.wait(10)
        check(code == 0, f"samplestat ended with {code}")


if __name__ == "__main__":
    run_script(run, __doc__, 2, ("e2e-report-*.log",))
