#!/usr/bin/env bash
# Installs what is missing, builds samplestat and starts it.
set -euo pipefail
cd "$(dirname "$0")"

echo "==> Checking the Debian packages samplestat needs"
scripts/install-deps.sh build

echo "==> Configuring (build/app)"
scripts/configure.sh app

echo "==> Building"
cmake --build --preset app -j "$(nproc)"

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "samplestat is built (build/app/bin/samplestat), but there is no display to show its window:" >&2
  echo "neither DISPLAY nor WAYLAND_DISPLAY is set. Run ./run.sh from a desktop session." >&2
  exit 1
fi

echo "==> Starting build/app/bin/samplestat"
exec build/app/bin/samplestat
