#!/usr/bin/env bash
# Fuzzes the model loader for the given number of seconds (default 60) and
# the soundtrack's score parser for half as long, each from a working copy of
# its seed corpus. Needs the "fuzz" preset's build (cmake --preset fuzz &&
# cmake --build --preset fuzz).
# Usage: scripts/fuzz.sh [seconds] [build-dir]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
build=${2:-build-fuzz}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# fuzz TARGET SECONDS SEED...
fuzz() {
    local target=$1 time=$2
    shift 2
    mkdir -p "$work/$(basename "$target")"
    cp "$@" "$work/$(basename "$target")"/
    echo "Fuzzing $(basename "$target") for ${time} s"
    "$build/$target" -max_total_time="$time" -max_len=8192 -rss_limit_mb=2048 \
        -print_final_stats=1 "$work/$(basename "$target")"
}

fuzz tests/fuzz/fuzz_model_loader "$seconds" tests/fuzz/corpus/* data/model.PXQ
fuzz tests/tools/fuzz_score_parser $((seconds / 2)) data/soundtrack.score
