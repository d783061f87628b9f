#!/usr/bin/env bash
# Builds the demo and runs it: installs what the build needs (Debian 12),
# configures build/ (the "default" preset) and builds the three programs and
# their data, then starts demo-window-800 in build/demo, where the build laid
# out its data/ folder (the demo reads its files relative to its working
# directory). Escape ends it early; Space prints the elapsed milliseconds.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
cd "$root"
cmake --preset default
cmake --build --preset default -j"$(nproc)" --target demo-fullscreen demo-window-640 demo-window-800
cd "$root/build/demo"
exec ./demo-window-800
