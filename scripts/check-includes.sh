#!/usr/bin/env bash
# Fails when a file of a library reaches another library's header through its own folder. The
# build lets each library see only the include folders of what it links, so a header of a
# library it does not link fails to build, but a quoted include is looked for in the including
# file's folder first: "chart/chart_view.h" from ui/ or "../plots/plot_series.h" from stats/
# would get past the link graph that way.
#   scripts/check-includes.sh
set -euo pipefail
cd "$(dirname "$0")/.."
git ls-files -- '*.cpp' '*.h' | python3 -c '
import os, re, sys
libraries = ["app", "plots", "stats", "ui", "ui/chart", "ui/error_box", "ui/files"]

def library(path):
    folders = [l for l in libraries if path == l or path.startswith(l + "/")]
    return max(folders, key=len) if folders else None

include = re.compile(r"^\s*#\s*include\s+\"([^\"]+)\"")
wrong = checked = 0
for source in sys.stdin.read().split():
    own = library(source)
    if own is None:
        continue
    checked += 1
    with open(source, encoding="utf-8") as text:
        for number, line in enumerate(text, 1):
            match = include.match(line)
            if not match:
                continue
            beside = os.path.normpath(os.path.join(os.path.dirname(source), match.group(1)))
            other = library(beside)
            if os.path.exists(beside) and other != own:
                print(f"check-includes: {source}:{number}: {match.group(1)} is {beside}, "
                      f"outside {own}/, reached through the including folder; include a header "
                      "of a library this one links by its own name", file=sys.stderr)
                wrong += 1
print(f"check-includes: {checked} files of the libraries, {wrong} includes past the link graph")
sys.exit(1 if wrong else 0)
'
