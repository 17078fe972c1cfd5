#!/usr/bin/env bash
# Remakes the pictures of the window in docs/ from the real program (offscreen, decimal comma).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh test
scripts/configure.sh release
cmake --build --preset release --target samplestat_screenshots -j "$(nproc)"
env -u LC_ALL QT_QPA_PLATFORM=offscreen LANG=C.UTF-8 LC_NUMERIC=ru_RU.UTF-8 \
  build/release/tools/samplestat_screenshots docs
