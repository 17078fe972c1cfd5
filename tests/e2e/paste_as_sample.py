#!/usr/bin/env python3
"""samplestat in a real X server: the 100 numbers of the initial sample as a block of 10 x 10
cells copied from a spreadsheet (a header line, tabs, decimal points under a comma user, CR LF)
go into the memo with "Вставить как выборку" (Ctrl+Shift+V), one number a line in the user's
separator, and "Рассчёт" then appends the report those numbers give typed one a line.

Usage: paste_as_sample.py <samplestat> <expected report> <output dir>
The output dir receives the screenshot e2e-paste-as-sample.png and the logs e2e-paste-*.log."""

import sys

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
from script_main import run_script  # noqa: E402
from x_session import XSession  # noqa: E402
from use_window import MEMO, USER_LOCALE, Form, check, lines_of  # noqa: E402
from hostile_text import set_clipboard  # noqa: E402


def spreadsheet_block(values):
    rows = ["\t".join(f"Замер {c}" for c in range(1, 11))]
    for r in range(0, 100, 10):
        rows.append("\t".join(value.replace(",", ".") for value in values[r:r + 10]))
    return "\r\n".join(rows) + "\r\n"


def run(samplestat, expected_path, out_dir):
    expected = expected_path.read_text(encoding="utf-8")
    typed = "".join(line + "\n" for line in lines_of(expected)[:100])

    with XSession(out_dir / "e2e-paste-xvfb.log") as x:
        app = x.start([str(samplestat)], USER_LOCALE, out_dir / "e2e-paste-samplestat.log",
                      cwd=out_dir)
        form = Form(x, x.wait_for_window("^Form1$"))
        # Another sample first, so that what the paste puts in is the block's alone.
        x.click(form.window, *form.centre(MEMO))
        x.keys("ctrl+a")
        x.type("1")
        form.wait_for_memo("the memo holding 1", lambda text: text == "1")

        owner = set_clipboard(x, spreadsheet_block(lines_of(typed)))
        x.click(form.window, *form.centre(MEMO))
        x.keys("ctrl+shift+v")
        pasted = form.wait_for_memo("the block one number a line", lambda text: text != "1")
        owner.terminate()
        check(pasted == typed, "the block pasted as a sample should read as the initial lines "
              f"typed one a line, but the memo starts {lines_of(pasted)[:3]}")
        print("ok: the block went in one number a line, with decimal commas")

        form.click("calculate")
        report = form.wait_for_memo("the 209 lines of the report",
                                    lambda text: len(lines_of(text)) == 209)
        x.screenshot(out_dir / "e2e-paste-as-sample.png")
        check(report == expected, "the report of the pasted block differs from that of the "
              "typed lines:\n" + "\n".join(f"{i}: {a!r} != {b!r}" for i, (a, b) in
                                           enumerate(zip(lines_of(report), lines_of(expected)))
                                           if a != b))
        print("ok: the calculation gave the report of the typed lines")

        x.request_close(form.window)
        check(app.wait(10) == 0, "samplestat did not end cleanly on closing its window")


if __name__ == "__main__":
    run_script(run, __doc__, 3, ("e2e-paste-samplestat.log", "e2e-paste-xvfb.log"))
