#!/usr/bin/env python3
"""samplestat on a desktop set to 120 dots per inch, the design's own resolution: the window
shows at its design size, and the empirical distribution of the initial sample is drawn up to
its top step, 0,99 from 4,59 to 5,3. Then two samples opened from files, the chart saved as SVG
each time: 99 zeros and 1E13, whose first bar is 9,9E-13 high, get a y axis labelled up to that
height; 25 each of 2, 3, 4 and 5 draw their distribution as a staircase, no segment slanted;
1,00E-5 to 1,99E-5 get whole x labels under their distribution and whole heights in the legend
of their histogram. Last the window is made half as large again: the chart takes the room.

Usage: plot_at_120_dpi.py <samplestat> <output dir>
The output dir receives the screenshots e2e-120dpi-*.png, the logs e2e-120dpi-*.log and a home
folder with the samples and the SVG files."""

import re
import shutil
import sys
import xml.etree.ElementTree as ElementTree

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
from use_window import CHART, DESIGN_WIDTH, USER_LOCALE, Form, check  # noqa: E402
from script_main import run_script  # noqa: E402
from x_session import XSession  # noqa: E402
from use_files import Session  # noqa: E402
from use_window import MEMO  # noqa: E402
from x_session import Geometry, wait_for  # noqa: E402

SVG = "{http://www.w3.org/2000/svg}"
TINY_HEIGHT = ["1E13"] + ["0"] * 99
TIES = [str(v) for v in (2, 3, 4, 5) for _ in range(25)]
SMALL = [f"1,{k:02d}E-5" for k in range(100)]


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


def number(label):
    """A label's value as the program writes it with a decimal comma."""
    check(re.fullmatch(r"-?\d+(,\d+)?(E-?\d+)?", label) is not None, f"the label {label!r}")
    return float(label.replace(",", "."))


def saved_chart(session, path, screenshot):
    """The chart saved as SVG: its texts and the points of its longest line."""
    session.save_chart(path)
    session.x.screenshot(screenshot)
    svg = ElementTree.parse(path).getroot()
    texts = [t.text.strip() for t in svg.iter(SVG + "text") if t.text and t.text.strip()]
    paths = [p.get("d", "") for p in svg.iter(SVG + "path") if p.get("d", "").startswith("M")]
    longest = max(paths, key=lambda d: d.count("L"))
    points = [tuple(map(float, pair)) for pair in
              re.findall(r"(-?[\d.]+(?:e-?\d+)?)[ ,](-?[\d.]+(?:e-?\d+)?)", longest)]
    return texts, points


def plot_opened(session, home, name, lines, button):
    """Opens the sample from a file, calculates and draws the plot."""
    path = home / f"{name}.txt"
    path.write_text("\n".join(lines) + "\n")
    session.x.click(session.form.window, *session.form.centre(MEMO))
    session.through_dialog(["ctrl+o"], "Открыть выборку", path)
    session.form.wait_for_memo(f"the sample {name}", lambda text: text.startswith(lines[0]))
    session.form.click("calculate")
    before = session.form.chart()
    session.form.click(button)
    session.form.wait_for_new_chart(before, home / f"{name}-drawn.png")


def check_tiny_height(session, home, out_dir):
    plot_opened(session, home, "tiny-height", TINY_HEIGHT, "equal-interval")
    texts, _ = saved_chart(session, home / "tiny-height.svg", out_dir / "e2e-120dpi-tiny.png")
    check(not any("…" in t or "..." in t for t in texts), f"a label cut short: {texts}")
    # The texts are the title, the labels of both axes and the legend's values (the heights,
    # 0 and 9,9E-13). The bar is 0,99 / (100 * 1E12) high, and the y axis reaches it by the
    # margin: its labels are at 1E-12 and below, and not all zero.
    heights = [number(t) for t in texts if t not in ("TChart", "9,9E-13")]
    labels = [v for v in heights if v < 1]
    top = max(labels, default=0)
    check(4e-13 <= top <= 1.1e-12 and max(heights) > 1,
          f"the y labels of a 9,9E-13 bar end at {top}: {texts}")
    print(f"ok: the first bar, 9,9E-13 high, under labels up to {top:g}")


def check_ties(session, home, out_dir):
    plot_opened(session, home, "ties", TIES, "empirical")
    texts, points = saved_chart(session, home / "ties.svg", out_dir / "e2e-120dpi-ties.png")
    slanted = [(a, b) for a, b in zip(points, points[1:])
               if abs(a[0] - b[0]) > 0.01 and abs(a[1] - b[1]) > 0.01]
    check(len(points) >= 8 and not slanted,
          f"the distribution of ties: {len(points)} points, slanted segments {slanted}")
    print(f"ok: the distribution of 2, 3, 4 and 5, each 25 times, a staircase of {len(points)} "
          "points")


def check_small_values(session, home, out_dir):
    plot_opened(session, home, "small", SMALL, "empirical")
    texts, _ = saved_chart(session, home / "small.svg", out_dir / "e2e-120dpi-small.png")
    check(not any("…" in t or "..." in t for t in texts), f"a label cut short: {texts}")
    labels = [t for t in texts if t.endswith("E-5")]
    check(len(labels) >= 2 and all(9e-6 <= number(t) <= 2.1e-5 for t in labels),
          f"the x labels of 1,00E-5 ... 1,99E-5: {labels}")
    before = session.form.chart()
    session.form.click("equal-interval")
    session.form.wait_for_new_chart(before, home / "small-histogram-drawn.png")
    texts, _ = saved_chart(session, home / "small-histogram.svg",
                           out_dir / "e2e-120dpi-small-histogram.png")
    # A bar of 10 values is 10 / (100 * 9,9E-7) high: 15 digits.
    heights = [t for t in texts if re.fullmatch(r"\d{5,6},\d{9,10}", t)]
    check(heights, f"no height of the histogram written whole: {texts}")
    print(f"ok: 1,00E-5 ... 1,99E-5 labelled {' '.join(labels)}; heights such as {heights[0]}")


def check_enlarged(session, home, out_dir):
    """Half as large again: the chart's white panel fills the window's new room to the right
    and below, and a picture of it has the chart's new size."""
    form = session.form
    width, height = round(form.geometry.width * 1.5), round(form.geometry.height * 1.5)
    session.x.run("xdotool", "windowsize", str(form.window), str(width), str(height))
    wait_for("the window to grow", lambda: session.x.geometry(form.window).width == width)
    grown = session.x.geometry(form.window)
    # Right of the design's chart and below it, inside the grown chart: white panel.
    left, top, chart_width, chart_height = (round(v * form.scale) for v in CHART)
    probes = [(left + chart_width + 40, top + chart_height // 2),
              (left + chart_width // 2, top + chart_height + 40),
              (grown.width - 30, grown.height - 100)]

    def white():
        for px, py in probes:
            pixel = session.x.pixels(Geometry(grown.x + px, grown.y + py, 1, 1))
            if pixel != b"\xff\xff\xff":
                return False
        return True

    wait_for("the chart to fill the grown window", white)
    session.x.screenshot(out_dir / "e2e-120dpi-enlarged.png")
    session.save_chart(home / "enlarged.svg")
    svg = ElementTree.parse(home / "enlarged.svg").getroot()
    # Its size is the chart's in millimetres at the screen's 120 dots per inch.
    svg_width = float(re.match(r"[\d.]+", svg.get("width")).group()) / 25.4 * 120
    check(svg_width > chart_width + (grown.width - form.geometry.width) * 0.9,
          f"the picture of the grown chart is {svg_width:.0f} pixels wide")
    print(f"ok: the window grown to {grown.width}x{grown.height}, the chart with it")


def run(samplestat, out_dir):
    home = out_dir / "e2e-120dpi-home"
    shutil.rmtree(home, ignore_errors=True)
    home.mkdir(parents=True)
    env = dict(USER_LOCALE, HOME=str(home), XDG_CONFIG_HOME=None)
    with XSession(out_dir / "e2e-120dpi-xvfb.log", xft_dpi=120) as x:
        x.start([str(samplestat)], env, out_dir / "e2e-120dpi-samplestat.log", cwd=out_dir)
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

        session = Session(x, form)
        check_tiny_height(session, home, out_dir)
        check_ties(session, home, out_dir)
        check_small_values(session, home, out_dir)
        check_enlarged(session, home, out_dir)


if __name__ == "__main__":
    run_script(run, __doc__, 2, ("e2e-120dpi-*.log",))
