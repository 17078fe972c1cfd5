#!/usr/bin/env bash
# Builds the fuzz targets (fuzz preset) and fuzzes each for a while, on every core:
#   fuzz/run-fuzz.sh [seconds per target] [target...]
#     seconds: default $FUZZ_SECONDS, else 15; targets: number_text commands (default both)
#     FUZZ_JOBS: parallel fuzzing processes, default the machine's cores (nproc)
#     FUZZ_RUNS: stop each target after this many executions instead (then seconds is a cap)
# The seeds in fuzz/corpus/<target> are copied into a working corpus under build/fuzz/<target>,
# which keeps what the fuzzer finds between runs; crash artifacts land beside it. Exits
# non-zero on a finding.
set -euo pipefail

seconds=${1:-${FUZZ_SECONDS:-15}}
shift || true
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(number_text commands)
jobs=${FUZZ_JOBS:-$(nproc)}
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"

scripts/configure.sh fuzz
cmake --build build/fuzz --target "${targets[@]/%/_fuzz}" -j "$jobs"

for target in "${targets[@]}"; do
  work=build/fuzz/$target
  mkdir -p "$work/corpus" "$work/artifacts"
  cp "fuzz/corpus/$target/"* "$work/corpus/"
  limit=(-max_total_time="$seconds")
  [ -n "${FUZZ_RUNS:-}" ] && limit+=(-runs="$FUZZ_RUNS")
  echo "Fuzzing $target for ${seconds} s with $jobs processes (corpus $work/corpus, artifacts $work/artifacts)"
  # Fork mode spreads the work over the processes and stops at the first finding; a line no
  # longer than a sample list gives keeps the inputs to 4096 bytes.
  "build/fuzz/fuzz/${target}_fuzz" \
    -fork="$jobs" \
    -max_len=4096 \
    "${limit[@]}" \
    -dict=fuzz/number_text.dict \
    -artifact_prefix="$work/artifacts/" \
    -print_final_stats=1 \
    "$work/corpus"
done
