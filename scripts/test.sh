#!/usr/bin/env bash
# Installs what is needed, builds everything with warnings as errors in build/
# (the "default" preset), and runs every test.
# Usage: scripts/test.sh
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/install-deps.sh
cmake --preset default -DQUILLMERE_WERROR=ON
cmake --build --preset default -j"$(nproc)"
ctest --preset default -j"$(nproc)"
