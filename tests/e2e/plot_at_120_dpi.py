#!/usr/bin/env python3
"""samplestat on a desktop set to 120 dots per inch, the design's own resolution: the window
shows at its design size, and the empirical distribution of the initial sample is drawn up to
its top step, 0,99 from 4,59 to 5,3, along the plot area's top edge.

Usage: plot_at_120_dpi.py <samplestat> <output dir>
The output dir receives the screenshot e2e-120dpi-empirical.png and the logs e2e-120dpi-*.log."""

import sys

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
from use_window import CHART, DESIGN_WIDTH, USER_LOCALE, Form, check  # noqa: E402
from script_main import run_script  # noqa: E402
from x_session import XSession  # noqa: E402


def dark_runs(pixels, width, height):
    """For each row of an RGB area, its longest run of dark pixels."""
    runs = []
    for row in range(height):
        longest = current = 0
        for column in range(width):
            offset = 3 * (row * width + column)
            dark = sum(pixels[offset:offset + 3]) < 3 * 96
            current = current + 1 if dark else 0
            longest = max(longest, current)
        runs.append(longest)
    return runs


def run(samplestat, out_dir):
    with XSession(out_dir / "e2e-120dpi-xvfb.log", xft_dpi=120) as x:
        x.start([str(samplestat)], USER_LOCALE, out_dir / "e2e-120dpi-samplestat.log",
                cwd=out_dir)
        form = Form(x, x.wait_for_window("^Form1$"))
        check(form.geometry.width == DESIGN_WIDTH,
              f"the window should show at its design width, not {form.geometry.width}")
        form.click("calculate")
        before = form.chart()
        form.click("empirical")
        pixels = form.wait_for_new_chart(before, out_dir / "e2e-120dpi-empirical.png")

        # The topmost long dark line of the chart is the top step. The plot area takes half
        # the chart or more, so the step (0,71 of 5,3) spans at least 6 % of the chart's
        # width; the step below it (0,3 of 5,3), which shows first when the top one is cut
        # off, at most 5 %.
        area = form.on_screen(CHART)
        runs = dark_runs(pixels, area.width, area.height)
        lines = [(row, run) for row, run in enumerate(runs) if run >= 0.03 * area.width]
        check(lines, "no line drawn in the chart")
        row, length = lines[0]
        check(length >= 0.06 * area.width,
              f"the topmost line, at row {row}, is {length} pixels long: the top step is cut off")
        print(f"ok: the top step drawn at row {row} of the chart, {length} pixels long")


if __name__ == "__main__":
    run_script(run, __doc__, 2, ("e2e-120dpi-*.log",))
