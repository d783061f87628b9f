#!/usr/bin/env bash
# Fuzzes the model loader for the given number of seconds (default 60), from a
# working copy of the seed corpus. Needs a build made with QUILLMERE_FUZZ.
# Usage: scripts/fuzz.sh [seconds] [build-dir]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
build=${2:-build-san}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp tests/fuzz/corpus/* "$work"/
[ -f data/model.PXQ ] && cp data/model.PXQ "$work"/
"$build"/tests/fuzz/fuzz_model_loader -max_total_time="$seconds" -max_len=8192 \
    -rss_limit_mb=2048 -print_final_stats=1 "$work"
