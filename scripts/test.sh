#!/usr/bin/env bash
# Installs what is needed, builds everything with warnings as errors, and runs
# every test. Usage: scripts/test.sh [build-dir]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}

./scripts/install-deps.sh
cmake -S . -B "$build" -DQUILLMERE_WERROR=ON
cmake --build "$build" -j"$(nproc)"
ctest --test-dir "$build" --output-on-failure -j"$(nproc)"
