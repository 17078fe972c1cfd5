#!/usr/bin/env bash
# Fails when a file reaches another library's or program's header through its own folder. The
# build lets each target see only the include folders of what it links, so a header of a
# library it does not link fails to build, but a quoted include is looked for in the including
# file's folder first: "chart/chart_view.h" from ui/ or "../plots/plot_series.h" from stats/
# would get past the link graph that way.
# The folders come from the tree: a folder whose CMakeLists.txt defines a library (add_library)
# or a program (add_executable) owns its C++ files and those of its subfolders without a
# CMakeLists.txt of their own. A C++ file in no such folder fails the check, so a new folder is
# never silently left out.
# The number text's stages (stats/number_text/) are internal to the core: only the core, the
# tests and the fuzzers include them; everything else includes stats/number_text.h.
#   scripts/check-includes.sh
set -euo pipefail
cd "$(dirname "$0")/.."
{ git ls-files -- '*CMakeLists.txt'; echo; git ls-files -- '*.cpp' '*.h'; } | python3 -c '
import os, re, sys
listed, sources = sys.stdin.read().split("\n\n")
target = re.compile(r"^\s*add_(library|executable)\s*\(", re.MULTILINE)
folders = set()
for cmake in listed.split():
    folder = os.path.dirname(cmake)
    with open(cmake, encoding="utf-8") as text:
        if folder and target.search(text.read()):
            folders.add(folder)

def owner(path):
    above = [f for f in folders if path.startswith(f + "/")]
    return max(above, key=len) if above else None

include = re.compile(r"^\s*#\s*include\s+\"([^\"]+)\"")
internal = re.compile(r"(^|/)number_text/")
internal_users = ("stats/", "tests/", "fuzz/")
wrong = checked = 0
for source in sources.split():
    own = owner(source)
    if own is None:
        print(f"check-includes: {source} is in no folder whose CMakeLists.txt defines a library "
              "or a program; give its folder one, or list it in the folder above", file=sys.stderr)
        wrong += 1
        continue
    checked += 1
    with open(source, encoding="utf-8") as text:
        for number, line in enumerate(text, 1):
            match = include.match(line)
            if not match:
                continue
            if internal.search(match.group(1)) and not source.startswith(internal_users):
                print(f"check-includes: {source}:{number}: {match.group(1)} is a stage of the "
                      "number text, internal to stats/; include number_text.h", file=sys.stderr)
                wrong += 1
            beside = os.path.normpath(os.path.join(os.path.dirname(source), match.group(1)))
            if os.path.exists(beside) and owner(beside) != own:
                print(f"check-includes: {source}:{number}: {match.group(1)} is {beside}, "
                      f"outside {own}/, reached through the including folder; include a header "
                      "of a library this one links by its own name", file=sys.stderr)
                wrong += 1
print(f"check-includes: {checked} files in {len(folders)} folders, {wrong} faults")
sys.exit(1 if wrong else 0)
'
