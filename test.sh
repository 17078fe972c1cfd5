#!/usr/bin/env bash
# Installs what is missing, checks the formatting, builds the window as ./run.sh does and every
# preset the checks need, and runs every test: the debug build's tests (each with a label), the
# same under AddressSanitizer and UndefinedBehaviorSanitizer, and a bounded run of each fuzz
# target (FUZZ_SECONDS each, 15 by default). JOBS sets the parallel build and test jobs (default: all cores).
set -euo pipefail
cd "$(dirname "$0")"
jobs=${JOBS:-$(nproc)}

# Qt and fontconfig keep runtime files and caches; keep the tests' inside the checkout.
mkdir -p build/xdg/runtime build/xdg/cache
chmod 700 build/xdg/runtime
export XDG_RUNTIME_DIR="$PWD/build/xdg/runtime" XDG_CACHE_HOME="$PWD/build/xdg/cache"

echo "==> Checking the Debian packages the tests need"
scripts/install-deps.sh test

echo "==> Checking the formatting of every C++ file"
scripts/check-format.sh

echo "==> Checking that no include gets past the link graph"
scripts/check-includes.sh

# The optimised build finds warnings the debug build does not (g++ 12's -Wrestrict among them).
echo "==> The window's optimised build, as ./run.sh makes it (build/app)"
scripts/configure.sh app
cmake --build --preset app -j "$jobs"

echo "==> Debug build and its tests (build/dev)"
scripts/configure.sh dev
cmake --build --preset dev -j "$jobs"
scripts/check-test-labels.sh dev
ctest --preset dev -j "$jobs"

echo "==> Sanitizer build and its tests (build/asan)"
scripts/configure.sh asan
cmake --build --preset asan -j "$jobs"
ctest --preset asan -j "$jobs"

echo "==> Fuzzing number text and the commands, ${FUZZ_SECONDS:-15} s each (build/fuzz)"
FUZZ_JOBS="$jobs" fuzz/run-fuzz.sh "${FUZZ_SECONDS:-15}"

echo "==> All checks passed"
