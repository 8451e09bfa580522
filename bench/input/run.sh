#!/usr/bin/env bash
# What input costs the windowed game against a small GTK puzzle (Debian's
# sgt-puzzles, "sgt-fifteen") given the same input, under a window manager
# (openbox) on an Xvfb of their own, the X server, the window manager and the
# programs on the same cores (PIN), with public tools only (xdotool, xset,
# /proc):
#   - a key held down, repeated by the X server at the rate the benchmark
#     sets (xset r rate: REPEAT_DELAY ms, then REPEAT_RATE a second),
#   - the pointer moved over the window, MOVES moves a second,
#   - nothing at all,
# each for SECONDS seconds, as wake-ups (voluntary context switches of all
# threads) and CPU time (the scheduler's own counters) of the program, and
# the CPU time of the X server. Medians of RUNS runs, the two programs' runs
# interleaved. The game is measured with its board up before the first
# tile, so that its clock does not tick: what it does then is the input's.
# BASELINE=path measures another build of the game the same way, its runs
# interleaved with the others.
# Budgets: a held key costs the game no more wake-ups than the puzzle and
# under 1 % of a core; a move at most 1.1 wake-ups, under 2 % of a core.
# Usage: bench/input/run.sh [path/to/zandorix]   (default build/zandorix)
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
source "$here/../lib/xbench.sh"
RUNS="${RUNS:-7}"
SECONDS_EACH="${SECONDS_EACH:-5}"
MOVES="${MOVES:-60}"
REPEAT_DELAY="${REPEAT_DELAY:-500}"
REPEAT_RATE="${REPEAT_RATE:-30}"

# Runs the rest of the arguments while measuring process PID and the X
# server; prints "WAKEUPS CPU_NS XSERVER_CPU_NS ELAPSED_NS".
measured() {
    local pid=$1 w0 c0 x0 t0
    shift
    w0=$(wakeups "$pid"); c0=$(cpu_ns "$pid"); x0=$(cpu_ns "$xvfb_pid"); t0=$(now_ns)
    "$@"
    echo "$(($(wakeups "$pid") - w0)) $(($(cpu_ns "$pid") - c0)) $(($(cpu_ns "$xvfb_pid") - x0)) $(($(now_ns) - t0))"
}

hold_key() { sleep "$SECONDS_EACH"; }

# One xdotool run moving the pointer to and fro across the middle of the
# window, MOVES times a second.
move_pointer() {
    local X Y WIDTH HEIGHT SCREEN WINDOW args=() i n step
    eval "$(xdotool getwindowgeometry --shell "$1")"
    n=$((MOVES * SECONDS_EACH))
    step=$(awk -v m="$MOVES" 'BEGIN { printf "%.4f", 1 / m }')
    for ((i = 0; i < n; i++)); do
        args+=(mousemove $((X + WIDTH / 4 + (i % 40) * WIDTH / 80)) $((Y + HEIGHT / 2)) sleep "$step")
    done
    xdotool "${args[@]}"
}

# The figures of one program, started anew: lines "key ...", "move ...",
# "idle ...", each with the four numbers of measured().
run_one() {
    local pid ms window
    read -r pid ms window < <(start_and_wait "$@")
    if [ "$1" != "$theirs" ]; then
        window=$(close_about "$pid")
    else
        xdotool windowactivate --sync "$window" 2>/dev/null || true
    fi
    eval "$(xdotool getwindowgeometry --shell "$window")"
    xdotool mousemove --sync $((X + WIDTH / 2)) $((Y + HEIGHT / 2))
    sleep 1
    xdotool keydown a
    sleep 1 # past the delay before the key repeats
    echo "key $(measured "$pid" hold_key)"
    xdotool keyup a
    sleep 0.5
    echo "move $(measured "$pid" move_pointer "$window")"
    sleep 0.5
    echo "idle $(measured "$pid" sleep "$SECONDS_EACH")"
    stop "$pid"
}

start_x
start_wm
xset r rate "$REPEAT_DELAY" "$REPEAT_RATE"
echo "Input: zandorix ($ours${baseline:+, against the baseline $baseline}) against $theirs under openbox"
echo "display $DISPLAY, $RUNS runs each, interleaved, $SECONDS_EACH s each, $MOVES moves a second"
echo "key repeat: after $REPEAT_DELAY ms, $REPEAT_RATE a second (xset r rate); $(conditions)"

programs=("$ours" ${baseline:+"$baseline"} "$theirs")
file_of() { [ "$1" = "$ours" ] && echo "$work/ours" || { [ "$1" = "$theirs" ] && echo "$work/theirs" || echo "$work/baseline"; }; }
for p in "${programs[@]}"; do : > "$(file_of "$p")"; done
for ((r = 0; r < RUNS; r++)); do
    for p in "${programs[@]}"; do run_one "$p" >> "$(file_of "$p")"; done
    programs=("${programs[@]:1}" "${programs[0]}")
done
echo "after the runs: $(conditions)"

# The median over the runs of a figure computed from one line of measured().
figure() { # file what awk-expression-of-w,c,x,t
    awk -v what="$2" '$1 == what { w = $2; c = $3; x = $4; t = $5; print '"$3"' }' "$1" | median
}
per_s='w / (t / 1e9)'
cpu='100 * c / t'
xcpu='100 * x / t'
moves_done=$((MOVES * SECONDS_EACH))

report() { # name file
    printf '%-12s key held: %7.1f wake-ups/s  CPU %5.2f %%  X server %5.2f %%\n' "$1" \
        "$(figure "$2" key "$per_s")" "$(figure "$2" key "$cpu")" "$(figure "$2" key "$xcpu")"
    printf '%-12s pointer:  %7.1f wake-ups/s  CPU %5.2f %%  X server %5.2f %%  (%.2f a move, %.0f moves/s)\n' "" \
        "$(figure "$2" move "$per_s")" "$(figure "$2" move "$cpu")" "$(figure "$2" move "$xcpu")" \
        "$(figure "$2" move "w / $moves_done")" "$(figure "$2" move "$moves_done / (t / 1e9)")"
    printf '%-12s idle:     %7.1f wake-ups/s  CPU %5.2f %%\n' "" \
        "$(figure "$2" idle "$per_s")" "$(figure "$2" idle "$cpu")"
}
report zandorix "$work/ours"
[ -n "$baseline" ] && report baseline "$work/baseline"
report sgt-fifteen "$work/theirs"

status=0
check() { # description condition
    if awk "BEGIN { exit !($2) }"; then echo "ok:   $1"; else echo "FAIL: $1"; status=1; fi
}
our_key=$(figure "$work/ours" key "$per_s")
their_key=$(figure "$work/theirs" key "$per_s")
our_key_cpu=$(figure "$work/ours" key "$cpu")
our_move=$(figure "$work/ours" move "w / $moves_done")
our_move_cpu=$(figure "$work/ours" move "$cpu")
check "a held key: no more wake-ups than theirs ($our_key against $their_key a second)" "$our_key <= $their_key"
check "a held key: under 1 % CPU ($our_key_cpu %)" "$our_key_cpu < 1"
check "the pointer: at most 1.1 wake-ups a move ($our_move)" "$our_move <= 1.1"
check "the pointer: under 2 % CPU ($our_move_cpu %)" "$our_move_cpu < 2"
exit $status
