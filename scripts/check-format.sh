#!/usr/bin/env bash
# Checks every tracked C++ file against .clang-format, or applies it, and refuses the few names
# that newer Qt deprecates:
#   scripts/check-format.sh          fails, naming the lines, when a file is not formatted
#   scripts/check-format.sh --fix    formats the files in place
# Uses the release's clang-format (scripts/install-deps.sh test): 14 on Debian 12, 19 on
# Debian 13. .clang-format is written so that both lay the code out alike, and CI checks with
# both; another version may disagree on a few lines, which this says.
set -euo pipefail
cd "$(dirname "$0")/.."

format=clang-format
command -v "$format" >/dev/null || {
  echo "check-format: clang-format is missing (scripts/install-deps.sh test installs it)" >&2
  exit 1
}
version=$("$format" --version | sed -n 's/.*clang-format version \([0-9]*\).*/\1/p')
case "$version" in
  14 | 19) ;;
  *) echo "check-format: clang-format $version is neither of the versions CI checks with (14, 19);" \
    "its verdict may differ from theirs" >&2 ;;
esac

mapfile -t files < <(git ls-files '*.cpp' '*.h')

# Two layouts clang-format 14 and 19 disagree on whatever .clang-format says: "TForm1::*button"
# (19: "TForm1::* button") and "struct stat status {};" (19: "status{}"). The code avoids them: a
# member pointer type is named through an alias, and such a struct is initialised with "= {}".
if found=$(grep -nE '::\*[[:alnum:]_]|^[[:space:]]*struct [[:alnum:]_]+ [[:alnum:]_]+ \{\};' \
  "${files[@]}"); then
  echo "$found" >&2
  echo "check-format: clang-format 14 and 19 lay these out differently; name a member pointer" \
    "type through an alias (using Side = const ChildRun Pair::*;), write struct stat s = {};" >&2
  exit 1
fi

# Qt 6.8 (Debian 13) deprecates these, which -Werror makes errors there, while Qt 6.4 (Debian 12)
# builds them without a word: named here, a developer on Debian 12 learns of them before CI.
deprecated='"_qs\b|QApplication::setActiveWindow\b'
if found=$(grep -nE "$deprecated" "${files[@]}"); then
  echo "$found" >&2
  echo "check-format: Qt 6.8 deprecates these; use u\"...\"_s (Qt::StringLiterals) and" \
    "QWidget::activateWindow" >&2
  exit 1
fi
if [ "${1:-}" = "--fix" ]; then
  "$format" -i "${files[@]}"
  echo "check-format: formatted ${#files[@]} files (clang-format $version)"
elif "$format" --dry-run --Werror "${files[@]}"; then
  echo "check-format: ${#files[@]} files formatted (clang-format $version)"
else
  echo "check-format: unformatted files above; scripts/check-format.sh --fix formats them" >&2
  exit 1
fi
