#!/usr/bin/env bash
# One end-to-end case of a demo program, run on the X server that DISPLAY
# names (with_xvfb.sh provides one), with Mesa's software GL and, unless the
# case says otherwise, SDL's silent dummy audio driver.
#
# Usage: demo_case.sh CASE PROGRAM WIDTH HEIGHT MAKE_SOUNDTRACK SEND_CLOSE_REQUEST
#
# Every case runs the program in a fresh working directory whose data/ holds a
# small model of its own and a short soundtrack made with MAKE_SOUNDTRACK, and
# checks its exit status, what it printed and how long it ran.
set -uo pipefail
set -m # background jobs keep SIGINT at its default, as a program started from a shell does

if [ "$#" -lt 6 ]; then
    echo "usage: demo_case.sh CASE PROGRAM WIDTH HEIGHT MAKE_SOUNDTRACK SEND_CLOSE_REQUEST" >&2
    exit 2
fi
case_name=$1 program=$2 width=$3 height=$4 make_soundtrack=$5 send_close_request=$6

work=$(mktemp -d "${TMPDIR:-/tmp}/quillmere-e2e.XXXXXX") || exit 1
demo_pid=
cleanup() {
    if [ -n "$demo_pid" ] && kill -0 "$demo_pid" 2>/dev/null; then
        kill -KILL "$demo_pid" 2>/dev/null
        wait "$demo_pid" 2>/dev/null
    fi
    rm -rf "$work"
}
trap cleanup EXIT
# A test runner's timeout or Ctrl-C still cleans up.
trap 'exit 1' TERM INT

fail() {
    echo "FAIL ($case_name): $*" >&2
    for f in out err; do
        if [ -s "$work/$f" ]; then
            echo "--- program's std$f:" >&2
            head -c 4000 "$work/$f" >&2
        fi
    done
    exit 1
}

mkdir -p "$work/run/data"
cat >"$work/run/data/model.PXQ" <<'MODEL'
M 2 0
F 0 3
V 100 100 700 100
V 700 100 400 500
V 400 500 100 100
F 1 1
V 0 0 800 600
MODEL

# make_track MILLISECONDS: the soundtrack the program plays.
make_track() {
    "$make_soundtrack" --length-ms "$1" "$work/run/data/the.vantiline.ogg" >"$work/track.log" 2>&1 ||
        { cat "$work/track.log" >&2; fail "the soundtrack tool failed"; }
}

export LIBGL_ALWAYS_SOFTWARE=1
export SDL_AUDIODRIVER=dummy
# SDL is to find the X server that DISPLAY names alone, never a desktop
# session's Wayland display or a driver chosen by the caller.
unset WAYLAND_DISPLAY SDL_VIDEODRIVER

now_ms() { date +%s%3N; }

# start_demo [WRAPPER...]: starts the program in the working directory.
start_demo() {
    started_ms=$(now_ms)
    (cd "$work/run" && exec "$@" "$program" >"$work/out" 2>"$work/err") &
    demo_pid=$!
}

# start_demo_closing STREAM: starts the program with standard output
# ("stdout") or standard error ("stderr") closed.
start_demo_closing() {
    started_ms=$(now_ms)
    case "$1" in
    stdout) (cd "$work/run" && exec "$program" >&- 2>"$work/err") & ;;
    stderr) (cd "$work/run" && exec "$program" >"$work/out" 2>&-) & ;;
    *) fail "start_demo_closing: unknown stream $1" ;;
    esac
    demo_pid=$!
}

# wait_demo SECONDS: waits for the program to end by itself; sets status and
# ran_ms (milliseconds since start_demo).
wait_demo() {
    local deadline=$(($(now_ms) + $1 * 1000))
    while kill -0 "$demo_pid" 2>/dev/null; do
        if [ "$(now_ms)" -gt "$deadline" ]; then
            fail "the program was still running after $1 s"
        fi
        sleep 0.05
    done
    wait "$demo_pid"
    status=$?
    ran_ms=$(($(now_ms) - started_ms))
    demo_pid=
}

# wait_window: waits for the program's visible window titled "Quillmere";
# sets window.
wait_window() {
    window=$(timeout 60 xdotool search --sync --onlyvisible --name '^Quillmere$' 2>/dev/null | head -n 1)
    [ -n "$window" ] || fail "no visible window titled \"Quillmere\" appeared within 60 s"
    kill -0 "$demo_pid" 2>/dev/null || fail "the program ended while its window was looked for"
}

focus_window() {
    timeout 20 xdotool windowfocus --sync "$window" || fail "cannot focus the window $window"
}

# press KEY: one key press and release in the focused window.
press() {
    xdotool key "$1" || fail "xdotool cannot press $1"
}

# wait_lines N SECONDS: waits until the program has printed N lines.
wait_lines() {
    local deadline=$(($(now_ms) + $2 * 1000))
    while [ "$(wc -l <"$work/out")" -lt "$1" ]; do
        [ "$(now_ms)" -le "$deadline" ] || fail "expected $1 lines on standard output within $2 s"
        kill -0 "$demo_pid" 2>/dev/null || fail "the program ended before printing $1 lines"
        sleep 0.05
    done
}

expect_status() {
    [ "$status" -eq "$1" ] || fail "exit status $status, expected $1"
}

expect_stdout() {
    local actual
    actual=$(cat "$work/out")
    [ "$actual" = "$1" ] || fail "standard output was '$actual', expected '$1'"
}

# expect_ran_at_least MS: the run lasted at least MS milliseconds.
expect_ran_at_least() {
    [ "$ran_ms" -ge "$1" ] || fail "ran $ran_ms ms, expected at least $1 ms"
}

terminate() { kill -TERM "$demo_pid"; }
interrupt() { kill -INT "$demo_pid"; }
request_close() { "$send_close_request" "$window" || fail "cannot send the close request"; }

# ends_cleanly_after ACTION: runs ACTION on the running program, which must
# then end by itself with status 0 long before its 30 s track would.
ends_cleanly_after() {
    make_track 30000
    start_demo
    wait_window
    "$1"
    wait_demo 20
    expect_status 0
    expect_stdout ""
}

case "$case_name" in
music_end)
    # Opens its window of its size, draws frames (each Space prints a frame's
    # elapsed time, so a positive one proves frames ran) and ends with the music.
    make_track 3000
    start_demo
    wait_window
    geometry=$(xdotool getwindowgeometry "$window" | sed -n 's/^ *Geometry: *//p')
    [ "$geometry" = "${width}x${height}" ] || fail "window is $geometry, expected ${width}x${height}"
    focus_window
    printed=0
    until grep -qE '^[1-9][0-9]*$' "$work/out"; do
        press space
        printed=$((printed + 1))
        wait_lines "$printed" 20
        [ "$printed" -lt 50 ] || fail "no frame computed an elapsed time"
    done
    wait_demo 30
    expect_status 0
    expect_ran_at_least 2900
    grep -qvE '^[0-9]+$' "$work/out" && fail "standard output holds more than elapsed times"
    ;;
keys)
    # Space prints one growing elapsed time per press; Escape then ends the run
    # long before its 30 s track does.
    make_track 30000
    start_demo
    wait_window
    focus_window
    for n in 1 2 3 4; do
        sleep 0.2
        press space
        wait_lines "$n" 20
    done
    press Escape
    wait_demo 20
    expect_status 0
    [ "$ran_ms" -lt 25000 ] || fail "Escape did not end the run early (ran $ran_ms ms)"
    [ "$(wc -l <"$work/out")" -eq 4 ] || fail "expected exactly 4 lines for 4 presses of Space"
    previous=-1
    while read -r value; do
        [[ "$value" =~ ^[0-9]+$ ]] || fail "'$value' is not a count of milliseconds"
        [ "$value" -gt "$previous" ] || fail "elapsed times do not grow: $value after $previous"
        previous=$value
    done <"$work/out"
    ;;
sigterm) ends_cleanly_after terminate ;;
sigint) ends_cleanly_after interrupt ;;
close_request) ends_cleanly_after request_close ;;
missing_model)
    rm "$work/run/data/model.PXQ"
    make_track 2500
    start_demo
    wait_demo 30
    expect_status 0
    expect_stdout "Error!"
    expect_ran_at_least 2400
    ;;
missing_music)
    # Nothing to play: the first loop test ends the run, with no input at all.
    start_demo
    wait_demo 20
    expect_status 0
    expect_stdout ""
    ;;
no_display | no_gl)
    # No display at all, or an X server without OpenGL (with_xvfb.sh --no-glx):
    # a message naming what failed with SDL's reason, and a failure status.
    if [ "$case_name" = no_display ]; then
        unset DISPLAY
        message='^Quillmere: (no display to show the demo on|cannot start SDL video): .+'
    else
        message="^Quillmere: cannot set the ${width}x${height} OpenGL video mode .*: .+"
    fi
    make_track 2500
    start_demo
    wait_demo 20
    [ "$status" -ne 0 ] && [ "$status" -lt 128 ] || fail "exit status $status, expected a failure status"
    grep -qE "$message" "$work/err" || fail "no message matching '$message' on standard error"
    expect_stdout ""
    ;;
no_audio_device)
    # A driver that does not exist: the demo says so and runs silently by the
    # music's clock to the music's end.
    export SDL_AUDIODRIVER=no-such-driver
    make_track 2500
    start_demo
    wait_demo 30
    expect_status 0
    expect_ran_at_least 2400
    grep -q 'there will be no sound' "$work/err" || fail "no message saying there will be no sound"
    expect_stdout ""
    ;;
closed_stdout | closed_stderr)
    # Started with standard output or standard error closed, and something to
    # say on it at once ("Error!" for a missing model; the missing sound
    # device's message): the demo still runs to the music's end and exits 0.
    if [ "$case_name" = closed_stdout ]; then
        rm "$work/run/data/model.PXQ"
    else
        export SDL_AUDIODRIVER=no-such-driver
    fi
    make_track 1500
    start_demo_closing "${case_name#closed_}"
    wait_demo 60
    expect_status 0
    expect_ran_at_least 1400
    ;;
closed_stdout_space)
    # Standard output closed and Space pressed mid-run: the print goes nowhere,
    # and Escape still ends the demo.
    make_track 30000
    start_demo_closing stdout
    wait_window
    focus_window
    press space
    press Escape
    wait_demo 20
    expect_status 0
    ;;
broken_pipe)
    # Standard output is a pipe whose reader has gone before the program
    # starts, and the model is missing: "Error!" cannot be written, and the
    # demo runs on to the music's end and exits 0 (a SIGPIPE would kill it
    # with status 141 and skip the shutdown).
    rm "$work/run/data/model.PXQ"
    make_track 1500
    started_ms=$(now_ms)
    (
        cd "$work/run" || exit 1
        {
            # The program starts only once the reader has closed its end.
            until [ -e "$work/reader-gone" ]; do sleep 0.05; done
            "$program" 2>"$work/err"
            echo "$?" >"$work/status"
        } | {
            exec 0<&-
            : >"$work/reader-gone"
            until [ -e "$work/status" ]; do sleep 0.05; done
        }
    ) &
    demo_pid=$!
    wait_demo 60
    status=$(cat "$work/status" 2>/dev/null) || fail "the program's status was not recorded"
    expect_status 0
    expect_ran_at_least 1400
    ;;
model_fifo | model_device)
    # The model's path names a FIFO nobody writes to, or a link to a device
    # that never ends: the load is refused at once, as for a missing file, and
    # the demo plays on to the music's end.
    rm "$work/run/data/model.PXQ"
    if [ "$case_name" = model_fifo ]; then
        mkfifo "$work/run/data/model.PXQ" || fail "cannot make a FIFO"
    else
        ln -s /dev/zero "$work/run/data/model.PXQ" || fail "cannot link to /dev/zero"
    fi
    make_track 1500
    start_demo
    wait_demo 60
    expect_status 0
    expect_stdout "Error!"
    expect_ran_at_least 1400
    ;;
valgrind)
    # One short run under memcheck. It fails on an invalid read or write
    # anywhere; on any other error (an uninitialised value, a mismatched or
    # invalid free, overlapping copies, a bad system-call argument) whose
    # stack, or the stack where its uninitialised value was made, passes
    # through a source file of the project; and on a definite leak allocated by
    # the project's own code (the first frame above the allocator lies in a
    # source file of the project). System libraries' own reports, which do
    # not pass through the project's code or are no doing of it, are in
    # memcheck.supp.
    make_track 1500
    source_dir=$(cd "$(dirname "$0")/../.." && pwd)
    log="$work/memcheck.log"
    start_demo valgrind --tool=memcheck --leak-check=full --show-leak-kinds=definite \
        --errors-for-leak-kinds=none --track-origins=yes --num-callers=40 \
        --child-silent-after-fork=yes --fullpath-after= \
        --suppressions="$(dirname "$0")/memcheck.supp" --log-file="$log"
    wait_demo 240
    expect_status 0
    grep -q 'ERROR SUMMARY' "$log" || fail "memcheck wrote no summary"
    grep -qE 'Invalid (read|write)' "$log" && { cat "$log" >&2; fail "memcheck saw an invalid access"; }
    # Reports are blocks of lines that end with an empty "==PID== " line.
    awk -v own="($source_dir/" '
        function finish() {
            if (leak ? leak_own : (frames && own_frame)) { printf "%s", text; found = 1 }
            text = ""; frames = 0; own_frame = 0; leak = -1; leak_own = 0; site = 0
        }
        BEGIN { leak = -1 }
        /^==[0-9]+== $/ { finish(); next }
        { text = text $0 "\n" }
        leak == -1 { leak = /are definitely lost in loss record/ }
        /^==[0-9]+== +(at|by) 0x/ {
            frames = 1
            if (index($0, own) > 0) { own_frame = 1 }
            if (leak && !site && !/(malloc|calloc|realloc|operator new|strdup)/) {
                site = 1
                leak_own = index($0, own) > 0
            }
        }
        END { finish(); exit found ? 1 : 0 }' "$log" ||
        fail "memcheck found an error in the project's code or a definite leak allocated by it"
    ;;
*)
    echo "demo_case.sh: unknown case $case_name" >&2
    exit 2
    ;;
esac
exit 0
