#!/usr/bin/env bash
# One end-to-end case of a demo program, run on the X server that DISPLAY
# names (with_xvfb.sh provides one), with Mesa's software GL and, unless the
# case says otherwise, SDL's silent dummy audio driver.
#
# Usage: demo_case.sh CASE PROGRAM WIDTH HEIGHT MAKE_SOUNDTRACK SEND_CLOSE_REQUEST HOLD_MUSIC
#
# Every case runs the program in a fresh working directory whose data/ holds a
# small model of its own and a short soundtrack made with MAKE_SOUNDTRACK, and
# checks its exit status, what it printed, byte for byte, and how long it ran.
# The cases that drive a running program preload HOLD_MUSIC, which holds the
# music until the case releases it: the track cannot run out while the case
# looks for the window or presses keys, however slowly the machine runs.
set -uo pipefail
set -m # background jobs keep SIGINT at its default, as a program started from a shell does

if [ "$#" -lt 7 ]; then
    echo "usage: demo_case.sh CASE PROGRAM WIDTH HEIGHT MAKE_SOUNDTRACK SEND_CLOSE_REQUEST" \
        "HOLD_MUSIC" >&2
    exit 2
fi
case_name=$1 program=$2 width=$3 height=$4 make_soundtrack=$5 send_close_request=$6
hold_music=$7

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

# start_demo_closing STREAM [WRAPPER...]: starts the program with standard
# output ("stdout") or standard error ("stderr") closed.
start_demo_closing() {
    local stream=$1
    shift
    started_ms=$(now_ms)
    case "$stream" in
    stdout) (cd "$work/run" && exec "$@" "$program" >&- 2>"$work/err") & ;;
    stderr) (cd "$work/run" && exec "$@" "$program" >"$work/out" 2>&-) & ;;
    *) fail "start_demo_closing: unknown stream $stream" ;;
    esac
    demo_pid=$!
}

# start_held_demo: starts the program with its music held (HOLD_MUSIC) until
# release_music.
held_music=(env "LD_PRELOAD=$hold_music${LD_PRELOAD:+:$LD_PRELOAD}"
    "QUILLMERE_HOLD_MUSIC_UNTIL=$work/release")
start_held_demo() {
    start_demo "${held_music[@]}"
}

# release_music: lets the held music play on from the program's next loop
# test; sets released_ms.
release_music() {
    kill -0 "$demo_pid" 2>/dev/null || fail "the program ended while its music was held"
    released_ms=$(now_ms)
    : >"$work/release"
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

# expect_stdout BYTES: standard output holds exactly BYTES.
expect_stdout() {
    printf '%s' "$1" >"$work/expected"
    cmp -s "$work/expected" "$work/out" ||
        fail "standard output was [$(od -An -c "$work/out" | tr -s ' ')]," \
            "expected [$(od -An -c "$work/expected" | tr -s ' ')]"
}

# expect_printed_times: standard output is whole lines, each an elapsed time
# as Space prints it (a count of milliseconds, no sign, no leading zero).
expect_printed_times() {
    local lines=()
    mapfile -t lines <"$work/out"
    [ "${#lines[@]}" -gt 0 ] || fail "nothing on standard output"
    local line
    for line in "${lines[@]}"; do
        [[ "$line" =~ ^(0|[1-9][0-9]*)$ ]] || fail "'$line' is not a count of milliseconds"
    done
    expect_stdout "$(printf '%s\n' "${lines[@]}")"$'\n'
}

# expect_ran_at_least MS [SINCE_MS]: the run lasted at least MS milliseconds,
# from its start or from the moment SINCE_MS.
expect_ran_at_least() {
    local ran=$((ran_ms + started_ms - ${2:-$started_ms}))
    [ "$ran" -ge "$1" ] || fail "ran $ran ms, expected at least $1 ms"
}

terminate() { kill -TERM "$demo_pid"; }
interrupt() { kill -INT "$demo_pid"; }
request_close() { "$send_close_request" "$window" || fail "cannot send the close request"; }

# ends_cleanly_after ACTION: runs ACTION on the running program, whose music
# is held, so that nothing but ACTION ends the run; the program must then end
# by itself with status 0.
ends_cleanly_after() {
    make_track 2000
    start_held_demo
    wait_window
    "$1"
    wait_demo 20
    expect_status 0
    expect_stdout ""
}

case "$case_name" in
music_end)
    # Opens its window of its size and draws frames (each Space prints a
    # frame's elapsed time, so a positive one proves frames ran) while its
    # music is held; once released, the real track plays on to its real end
    # and the program ends by itself with the music. Of the 2000 ms track at
    # most one 186 ms audio buffer plays before the hold, and the dummy driver
    # sleeps a buffer's time after each: more than 1500 ms are left.
    make_track 2000
    start_held_demo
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
    release_music
    wait_demo 30
    expect_status 0
    expect_ran_at_least 1500 "$released_ms"
    expect_printed_times
    ;;
keys)
    # Each press of Space prints one line, an elapsed time, and the times
    # never go back; the presses go on until the time has grown three times,
    # however many frames the machine draws between two presses. The music is
    # held, so Escape alone ends the run.
    make_track 2000
    start_held_demo
    wait_window
    focus_window
    presses=0 growths=0 previous=
    while [ "$growths" -lt 3 ]; do
        [ "$presses" -lt 100 ] || fail "the elapsed time grew only $growths times in $presses presses"
        press space
        presses=$((presses + 1))
        wait_lines "$presses" 20
        value=$(tail -n 1 "$work/out")
        [[ "$value" =~ ^(0|[1-9][0-9]*)$ ]] || fail "'$value' is not a count of milliseconds"
        if [ -n "$previous" ]; then
            [ "$value" -ge "$previous" ] || fail "the elapsed time went back: $value after $previous"
            [ "$value" -gt "$previous" ] && growths=$((growths + 1))
        fi
        previous=$value
    done
    press Escape
    wait_demo 20
    expect_status 0
    [ "$(wc -l <"$work/out")" -eq "$presses" ] ||
        fail "expected exactly $presses lines for $presses presses of Space"
    expect_printed_times
    ;;
sigterm) ends_cleanly_after terminate ;;
sigint) ends_cleanly_after interrupt ;;
close_request) ends_cleanly_after request_close ;;
missing_model)
    # "Error!" and its newline, and the run goes on to the music's end. The
    # dummy driver sleeps a buffer's time (4096 frames at 22050 Hz, 185 ms)
    # after each buffer it plays, so the 2500 ms track's 14 buffers last at
    # least 13 x 185 = 2405 ms, on any machine.
    rm "$work/run/data/model.PXQ"
    make_track 2500
    start_demo
    wait_demo 30
    expect_status 0
    expect_stdout $'Error!\n'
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
    # music's clock to the music's end (at least 2405 ms, as with the missing
    # model).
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
    # and Escape still ends the demo, whose music is held until then.
    make_track 2000
    start_demo_closing stdout "${held_music[@]}"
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
    expect_stdout $'Error!\n'
    expect_ran_at_least 1400
    ;;
valgrind)
    # One short run under memcheck. It fails on an invalid read or write
    # anywhere; on any other error (an uninitialised value, a mismatched or
    # invalid free, overlapping copies, a bad system-call argument) whose
    # stack, or the stack where its uninitialised value was made, passes
    # through a source file of the project; and on a definite leak allocated by
    # the project's own code (the first frame above the allocator lies in a
    # source file of the project). Reports of system libraries that pass
    # through the project's code but are no doing of it are suppressed in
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
