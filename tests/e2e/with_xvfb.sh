#!/usr/bin/env bash
# Runs a command against a private Xvfb server: starts Xvfb on a free display
# (it reports the number it took through -displayfd), points DISPLAY at it,
# runs the command, stops the server, and exits with the command's status.
# With --no-glx the server offers no OpenGL at all.
# Usage: with_xvfb.sh [--no-glx] COMMAND [ARGS...]
set -uo pipefail

server_args=(-screen 0 1024x768x24 -nolisten tcp)
if [ "${1:-}" = "--no-glx" ]; then
    server_args+=(-extension GLX)
    shift
fi
if [ "$#" -lt 1 ]; then
    echo "usage: with_xvfb.sh [--no-glx] COMMAND [ARGS...]" >&2
    exit 2
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/quillmere-xvfb.XXXXXX") || exit 1
display_file="$work/display"
xvfb_pid=

stop_server() {
    if [ -n "$xvfb_pid" ] && kill -0 "$xvfb_pid" 2>/dev/null; then
        kill "$xvfb_pid" 2>/dev/null
        wait "$xvfb_pid" 2>/dev/null
    fi
    rm -rf "$work"
}
trap stop_server EXIT
# A test runner's timeout or Ctrl-C still cleans up.
trap 'exit 1' TERM INT

exec 8>"$display_file"
Xvfb -displayfd 8 "${server_args[@]}" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
exec 8>&-

# The number arrives once the server accepts connections.
for _ in $(seq 1 300); do
    if [ -s "$display_file" ]; then
        break
    fi
    if ! kill -0 "$xvfb_pid" 2>/dev/null; then
        echo "with_xvfb.sh: Xvfb did not start:" >&2
        cat "$work/xvfb.log" >&2
        exit 1
    fi
    sleep 0.1
done
if [ ! -s "$display_file" ]; then
    echo "with_xvfb.sh: Xvfb reported no display number within 30 s" >&2
    exit 1
fi

export DISPLAY=":$(tr -d '[:space:]' <"$display_file")"
"$@"
status=$?
exit "$status"
