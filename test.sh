#!/usr/bin/env bash
# Installs what is missing, builds every preset the checks need and runs every test:
# the debug build's tests, the same under AddressSanitizer and UndefinedBehaviorSanitizer,
# and a bounded fuzz run (FUZZ_SECONDS, 30 by default).
set -euo pipefail
cd "$(dirname "$0")"
jobs=$(nproc)

# Qt and fontconfig keep runtime files and caches; keep the tests' inside the checkout.
mkdir -p build/xdg/runtime build/xdg/cache
chmod 700 build/xdg/runtime
export XDG_RUNTIME_DIR="$PWD/build/xdg/runtime" XDG_CACHE_HOME="$PWD/build/xdg/cache"

echo "==> Checking the Debian packages the tests need"
scripts/install-deps.sh test

echo "==> Debug build and its tests (build/dev)"
cmake --preset dev >/dev/null
cmake --build --preset dev -j "$jobs"
ctest --preset dev -j "$jobs"

echo "==> Sanitizer build and its tests (build/asan)"
cmake --preset asan >/dev/null
cmake --build --preset asan -j "$jobs"
ctest --preset asan -j "$jobs"

echo "==> Fuzzing number text for ${FUZZ_SECONDS:-30} s (build/fuzz)"
fuzz/run-fuzz.sh "${FUZZ_SECONDS:-30}"

echo "==> All checks passed"
