#!/usr/bin/env python3
"""samplestat as a screen reader meets it, through AT-SPI on an accessibility bus of its own:
the window, the memo, the chart and the buttons have names; the chart's description tells
what each plot drew (F5 to F8 run the commands); the legend's values can be read; the memo's
and the chart's context menus speak Russian; an error box reads its hint with its message.

Usage: accessibility.py <samplestat> <output dir>   (Debian's python3, for pyatspi)
The output dir receives the screenshots e2e-a11y-*.png and the logs e2e-a11y-*.log."""

import re
import sys
import time

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
from script_main import run_script  # noqa: E402
from x_session import XSession, wait_for  # noqa: E402
from accessibility_bus import AccessibilityBus, atspi_role, find  # noqa: E402
from use_window import CHART, MEMO, USER_LOCALE, Form, check  # noqa: E402

CAPTIONS = ["Рассчёт", "Эмпир. ф. распред.", "Равноинтер. гистограмма", "Равновер. гистограмма"]
PLOTS = [("F6", "Эмпирическая функция распределения"),
         ("F7", "Равноинтервальная гистограмма"),
         ("F8", "Равновероятностная гистограмма")]


def only(found, what):
    check(len(found) == 1, f"{len(found)} objects for {what}")
    return found[0]


def is_russian(text):
    return re.search("[А-Яа-яЁё]", text) is not None


def menu_items(x, form, bus, rect, screenshot):
    """The item names of the control's context menu, opened with a right click; the first
    Down moves the focus into it."""
    x.click(form.window, *form.centre(rect), button=3)
    time.sleep(0.3)  # the menu takes the keyboard once it shows
    x.keys("Down")
    menu = bus.next_focused("MENU_ITEM").parent
    x.screenshot(screenshot)
    names = [menu.getChildAtIndex(i).name for i in range(menu.childCount)
             if menu.getChildAtIndex(i).getRole() != atspi_role("SEPARATOR")]
    x.keys("Escape")
    # A standard item's name carries its shortcut after a tab.
    return [name.split("\t")[0] for name in names]


def run(samplestat, out_dir):
    with XSession(out_dir / "e2e-a11y-xvfb.log") as x, \
            AccessibilityBus(x, out_dir / "e2e-a11y-bus.log") as bus:
        program = x.start([str(samplestat)], dict(USER_LOCALE, **bus.env),
                          out_dir / "e2e-a11y-samplestat.log", cwd=out_dir)
        form = Form(x, x.wait_for_window("^Form1$"))
        app = bus.application("samplestat")

        frame = only(find(app, "FRAME", "Form1"), "the window Form1")
        only(find(frame, "TEXT", "Выборка"), "the memo")
        chart = only(find(frame, "CHART", "График"), "the chart")
        buttons = find(frame, "PUSH_BUTTON")
        check([b.name for b in buttons] == CAPTIONS, f"buttons {[b.name for b in buttons]}")
        keys = [re.search(r"\((F\d)\)$", b.description) for b in buttons]
        check([k and k.group(1) for k in keys] == ["F5", "F6", "F7", "F8"],
              f"the buttons' descriptions {[b.description for b in buttons]}")
        check(chart.description == "Нет точек", f"the empty chart says {chart.description!r}")
        print("ok: the window, the memo, the chart and the buttons are named")

        x.click(form.window, *form.centre(MEMO))  # no window manager: a click gives the focus
        memo_menu = menu_items(x, form, bus, MEMO, out_dir / "e2e-a11y-memo-menu.png")
        check(memo_menu[:6] == ["Открыть…", "Сохранить как…", "Вставить как выборку",
                                "Сохранить отчёт…", "Печать…", "Копировать результаты"] and
              len(memo_menu) > 4 and all(map(is_russian, memo_menu)),
              f"the memo's menu: {memo_menu}")
        print(f"ok: the memo's menu says {memo_menu}")

        x.keys("F5")
        for key, name in PLOTS:
            before = chart.description
            x.keys(key)
            said = wait_for(f"the description after {key}", lambda: (
                chart.description if chart.description != before else None), timeout=10)
            # What the plot draws (bars or jumps), then its points and ranges.
            match = re.fullmatch(name + r": \d+ (?:столб|скач)\w+, (\d+) точ(?:ка|ки|ек), "
                                 r"x от (\S+) до (\S+), y от (\S+) до (\S+)", said)
            check(match is not None, f"after {key} the chart says {said!r}")
            print(f"ok: {key}: {said}")
            legend = only(find(chart, "LIST", "Значения точек"), "the legend")
            check(legend.childCount == int(match.group(1)),
                  f"the legend lists {legend.childCount} values for {match.group(1)} points")
        check(match.group(2) == "0" and match.group(3) == "5,3",
              f"the x range of the initial sample: {match.group(2)} to {match.group(3)}")
        values = [legend.getChildAtIndex(i).name for i in range(legend.childCount)]
        check(all(re.fullmatch(r"-?\d+(,\d+)?(E-?\d+)?", v) for v in values),
              f"the legend's values {values[:10]}")
        print(f"ok: the legend reads {values[:4]}…")
        x.screenshot(out_dir / "e2e-a11y-plots.png")

        chart_menu = menu_items(x, form, bus, CHART, out_dir / "e2e-a11y-chart-menu.png")
        check(chart_menu == ["Копировать изображение", "Сохранить изображение…",
                             "Сохранить отчёт…", "Печать…", "Копировать результаты"],
              f"the chart's menu: {chart_menu}")
        print(f"ok: the chart's menu says {chart_menu}")

        # A line with a point under a comma user: the box's hint is read with its message.
        x.click(form.window, *form.centre(MEMO))
        x.keys("ctrl+Home", "shift+End")
        x.type("4.29")
        x.keys("F5")
        box = wait_for("the error box", lambda: next(iter(
            find(app, "DIALOG") + find(app, "ALERT")), None), timeout=10)
        x.screenshot(out_dir / "e2e-a11y-error-box.png")
        labels = [label.name for label in find(box, "LABEL")]
        said = [box.name, box.description] + labels
        hint = "Строка 1 записана с десятичной точкой, а десятичный разделитель системы — запятая."
        check(any("4.29" in text and "is not a valid floating point value." in text
                  for text in said), f"the box reads {said}")
        check(any(hint in text for text in said), f"the box reads {said}, without the hint")
        check(hint in box.description, f"the box's description {box.description!r} lacks the hint")
        print(f"ok: the error box reads {said}")
        x.keys("Return")
        wait_for("the box to close", lambda: not x.visible_windows("^samplestat$"))

        x.request_close(form.window)
        code = program.wait(10)
        check(code == 0, f"samplestat ended with {code}")


if __name__ == "__main__":
    run_script(run, __doc__, 2, ("e2e-a11y-*.log",))
