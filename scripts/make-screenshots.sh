#!/usr/bin/env bash
# Remakes the pictures of the window and of the report's first page in docs/ from the real
# program (offscreen, decimal comma).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh test
scripts/configure.sh release
cmake --build --preset release --target samplestat_screenshots -j "$(nproc)"
env -u LC_ALL QT_QPA_PLATFORM=offscreen LANG=C.UTF-8 LC_NUMERIC=ru_RU.UTF-8 \
  build/release/tools/samplestat_screenshots docs
# The report's first page, as the README shows it.
pdftoppm -png -r 60 -f 1 -l 1 -singlefile docs/report.pdf docs/report
rm docs/report.pdf
