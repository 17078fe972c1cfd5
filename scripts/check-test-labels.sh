#!/usr/bin/env bash
# Fails when a test of a configured build has no label, so that `ctest -L <layer>` runs every
# test of that layer:
#   scripts/check-test-labels.sh [preset]     (default: dev; the build must exist)
set -euo pipefail
cd "$(dirname "$0")/.."
ctest --preset "${1:-dev}" --show-only=json-v1 | python3 -c '
import json, sys
tests = json.load(sys.stdin)["tests"]
unlabelled = [t["name"] for t in tests
              if not any(p["name"] == "LABELS" and p["value"] for p in t.get("properties", []))]
for name in unlabelled:
    print("check-test-labels: no label:", name, file=sys.stderr)
print(f"check-test-labels: {len(tests) - len(unlabelled)} of {len(tests)} tests labelled")
sys.exit(1 if unlabelled else 0)
'
