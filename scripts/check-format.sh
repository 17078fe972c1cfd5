#!/usr/bin/env bash
# Checks every tracked C++ file against .clang-format, or applies it:
#   scripts/check-format.sh          fails, naming the lines, when a file is not formatted
#   scripts/check-format.sh --fix    formats the files in place
# Needs clang-format-14 (scripts/install-deps.sh test).
set -euo pipefail
cd "$(dirname "$0")/.."

mapfile -t files < <(git ls-files '*.cpp' '*.h')
if [ "${1:-}" = "--fix" ]; then
  clang-format-14 -i "${files[@]}"
  echo "check-format: formatted ${#files[@]} files"
elif clang-format-14 --dry-run --Werror "${files[@]}"; then
  echo "check-format: ${#files[@]} files formatted"
else
  echo "check-format: unformatted files above; scripts/check-format.sh --fix formats them" >&2
  exit 1
fi
