#!/usr/bin/env bash
# Builds the number text fuzzer (fuzz preset) and fuzzes for a while:
#   fuzz/run-fuzz.sh [seconds]      (default: $FUZZ_SECONDS, else 30)
# The seeds in fuzz/corpus are copied into a working corpus under build/fuzz, which keeps what
# the fuzzer finds between runs; crash artifacts land beside it. Exits non-zero on a finding.
set -euo pipefail

seconds=${1:-${FUZZ_SECONDS:-30}}
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"

cmake --preset fuzz >/dev/null
cmake --build build/fuzz --target number_text_fuzz -j8

work=build/fuzz/number_text
mkdir -p "$work/corpus" "$work/artifacts"
cp fuzz/corpus/* "$work/corpus/"

echo "Fuzzing number text for ${seconds} s (corpus $work/corpus, artifacts $work/artifacts)"
build/fuzz/fuzz/number_text_fuzz \
  -max_len=256 \
  -max_total_time="$seconds" \
  -dict=fuzz/number_text.dict \
  -artifact_prefix="$work/artifacts/" \
  -print_final_stats=1 \
  "$work/corpus"
