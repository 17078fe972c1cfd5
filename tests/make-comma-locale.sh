#!/bin/sh
# Compiles the ru_RU.UTF-8 locale (decimal comma) into a folder of the build tree, so tests
# can run under a comma locale through LOCPATH without changing the system.
set -eu
dir=$1
[ -f "$dir/ru_RU.UTF-8/LC_NUMERIC" ] && exit 0
mkdir -p "$dir"
# localedef exits 1 for mere warnings; the compiled files are what counts.
localedef -i ru_RU -f UTF-8 "$dir/ru_RU.UTF-8" || true
test -f "$dir/ru_RU.UTF-8/LC_NUMERIC"
