#!/usr/bin/env bash
# Configures a preset's build folder (cmake --preset PRESET), afresh when a build program other
# than the presets' Ninja made it: cmake refuses to switch the generator of an existing folder,
# and the presets used make before.
# Usage: scripts/configure.sh PRESET
set -euo pipefail
cd "$(dirname "$0")/.."

preset=${1:?usage: scripts/configure.sh PRESET}
cache=build/$preset/CMakeCache.txt
fresh=()
if [ -f "$cache" ] && ! grep -qx 'CMAKE_GENERATOR:INTERNAL=Ninja' "$cache"; then
  fresh=(--fresh)
fi
cmake --preset "$preset" "${fresh[@]}" >/dev/null
