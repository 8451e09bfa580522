#!/usr/bin/env bash
# Start-up and idle figures of the windowed game against a small GTK puzzle
# (Debian's sgt-puzzles, "sgt-fifteen") and against the floor (bench-floor:
# the least an SDL2 program does to show a window as large as the About box,
# SDL opened as the game's host opens it), on an Xvfb of their own, the X
# server, the window manager and the programs on the same cores (PIN), with
# public tools (Xvfb, openbox, xdotool, /proc) and bench-xpaint:
#   - start to the first window viewable and to its pixels (bench-xpaint's
#     "painted": the first moment the window showed the picture it then
#     kept), and how many pictures it showed on the way (1: it showed no
#     black or unfinished one first); without a window manager and under
#     openbox, medians (and spread) of RUNS starts of each, the programs'
#     starts interleaved, each round in another order. BASELINE=path adds
#     another build of the game to every round (a build before a change,
#     measured side by side with the one after it). Budgets: ours to its
#     pixels at most 1.2 times the floor's and 0.4 times the puzzle's, in
#     both; its first picture is its last;
#   - resident memory once the first window is up (ours under 16 MB);
#   - under openbox, wake-ups a second (voluntary context switches of all
#     threads) and CPU time (the scheduler's own counters) over IDLE_SECONDS
#     in each state the game idles in: its About box up, the board up before
#     the first tile, in play with the clock running, paused, and minimised
#     in play; medians of IDLE_RUNS runs, interleaved with the puzzle's.
#     Budgets: none with the About box up, at most one a second in play.
# Usage: bench/startup/run.sh [path/to/zandorix]   (default build/zandorix)
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
source "$here/../lib/xbench.sh"
RUNS="${RUNS:-11}"
IDLE_RUNS="${IDLE_RUNS:-5}"
IDLE_SECONDS="${IDLE_SECONDS:-8}"

rss_kb() { awk '/^VmRSS:/ { print $2 }' "/proc/$1/status"; }

# The programs of a round, by name, and how each is started.
names=(zandorix)
[ -n "$baseline" ] && names+=(baseline)
names+=(floor sgt-fifteen)
command_of() {
    case "$1" in
    zandorix) echo "$ours" ;;
    baseline) echo "$baseline" ;;
    floor) echo "$floor $floor_size" ;;
    sgt-fifteen) echo "$theirs" ;;
    esac
}

# Appends "NAME MAPPED_MS PAINTED_MS PICTURES RSS_KB" of one start of each
# program to FILE, starting with the program at OFFSET of the list.
round() { # file offset
    local i n=${#names[@]} name pid mapped painted window pictures rss
    for ((i = 0; i < n; i++)); do
        name=${names[$(((i + $2) % n))]}
        # shellcheck disable=SC2046
        read -r pid mapped painted window pictures < <(start_and_paint $(command_of "$name"))
        rss=$(rss_kb "$pid")
        stop "$pid"
        echo "$name $mapped $painted $pictures $rss" >> "$1"
    done
}

startups() { # file
    : > "$1"
    for ((r = 0; r < RUNS; r++)); do round "$1" "$r"; done
}

# The figures of one program in a file of rounds.
values() { awk -v n="$2" -v c="$3" '$1 == n { print $c }' "$1"; }
spread() { # file name column: "median ms (min to max)"
    local v
    v=$(values "$1" "$2" "$3" | sort -g)
    printf '%.1f ms (%.1f to %.1f)' "$(echo "$v" | median)" "$(echo "$v" | head -1)" "$(echo "$v" | tail -1)"
}

# Prints "WAKEUPS CPU_NS" of PID over IDLE_SECONDS.
idle() {
    local w0 c0
    w0=$(wakeups "$1"); c0=$(cpu_ns "$1")
    sleep "$IDLE_SECONDS"
    echo "$(($(wakeups "$1") - w0)) $(($(cpu_ns "$1") - c0))"
}

# One start of the game through its idle states; lines "STATE WAKEUPS CPU_NS".
# Each state is left a second to settle before it is measured.
game_states() {
    local pid ms window main
    read -r pid ms window < <(start_and_wait "$ours")
    sleep 1
    echo "about $(idle "$pid")"
    main=$(close_about "$pid")
    sleep 1
    echo "before-first-tile $(idle "$pid")"
    click $(game_point 88 16 "$main") # the first tile: the clock starts
    sleep 1
    echo "in-play $(idle "$pid")"
    click $(game_point "$pause_x" "$pause_y" "$main")
    sleep 1
    echo "paused $(idle "$pid")"
    click $(game_point "$pause_x" "$pause_y" "$main") # Go
    xdotool windowminimize --sync "$main"
    sleep 1
    echo "minimised $(idle "$pid")"
    stop "$pid"
}

peer_idle() {
    local pid ms window
    read -r pid ms window < <(start_and_wait "$theirs")
    sleep 1
    echo "idle $(idle "$pid")"
    stop "$pid"
}

echo "Start-up and idle: zandorix ($ours${baseline:+, against the baseline $baseline}) against $theirs and the floor (bench-floor ${floor_size/ /x})"
start_x
echo "display $DISPLAY, $RUNS starts each, interleaved; $(conditions)"
echo "painted: the first moment the window showed the picture it then kept for $SETTLE_MS ms"
startups "$work/bare"
start_wm
startups "$work/wm"
echo "after the starts: $(conditions)"

label_of() {
    case "$1" in
    zandorix) echo "zandorix" ;;
    baseline) echo "zandorix, baseline" ;;
    floor) echo "floor (bench-floor)" ;;
    *) echo "$1" ;;
    esac
}
printf '%-24s %-26s %-26s %s\n' "" "start to window viewable" "start to its pixels" "pictures"
for mode in bare wm; do
    [ "$mode" = bare ] && echo "no window manager" || echo "under openbox"
    for name in "${names[@]}"; do
        printf '  %-22s %-26s %-26s %s\n' "$(label_of "$name")" "$(spread "$work/$mode" "$name" 2)" \
            "$(spread "$work/$mode" "$name" 3)" "$(values "$work/$mode" "$name" 4 | sort -n | uniq -c |
                awk '{ printf "%s%d x %d", (NR > 1 ? ", " : ""), $1, $2 }')"
    done
done
for name in "${names[@]}"; do
    printf '%-46s %.1f MB\n' "resident memory after start, $(label_of "$name")" \
        "$(values "$work/bare" "$name" 5 | median | awk '{ print $1 / 1024 }')"
done

: > "$work/idle-ours"
: > "$work/idle-theirs"
for ((r = 0; r < IDLE_RUNS; r++)); do
    game_states >> "$work/idle-ours"
    peer_idle >> "$work/idle-theirs"
done
rate() { # file state: median wake-ups a second
    awk -v s="$2" -v t="$IDLE_SECONDS" '$1 == s { print $2 / t }' "$1" | median
}
cpu() { # file state: median CPU %
    awk -v s="$2" -v t="$IDLE_SECONDS" '$1 == s { print 100 * $3 / (t * 1e9) }' "$1" | median
}
echo "idle under openbox, $IDLE_RUNS runs of $IDLE_SECONDS s; $(conditions)"
printf '%-46s %-26s %-26s\n' "" zandorix sgt-fifteen
idle_line() { # label state
    printf '%-46s %-26s %-26s\n' "idle, $1" \
        "$(printf '%.2f wake-ups/s, %.3f %%' "$(rate "$work/idle-ours" "$2")" "$(cpu "$work/idle-ours" "$2")")" \
        "$(printf '%.2f wake-ups/s, %.3f %%' "$(rate "$work/idle-theirs" idle)" "$(cpu "$work/idle-theirs" idle)")"
}
idle_line "About box up" about
idle_line "before the first tile" before-first-tile
idle_line "in play, the clock running" in-play
idle_line "paused" paused
idle_line "minimised in play" minimised

status=0
check() { # description condition
    if awk "BEGIN { exit !($2) }"; then echo "ok:   $1"; else echo "FAIL: $1"; status=1; fi
}
for mode in bare wm; do
    o=$(values "$work/$mode" zandorix 3 | median)
    f=$(values "$work/$mode" floor 3 | median)
    t=$(values "$work/$mode" sgt-fifteen 3 | median)
    p=$(values "$work/$mode" zandorix 4 | sort -n | tail -1)
    label="no window manager"
    [ "$mode" = wm ] && label="under openbox"
    check "to the pixels at most 1.2 x the floor, $label ($o ms against $f ms: $(awk -v o="$o" -v f="$f" 'BEGIN { printf "%.2f", o / f }'))" "$o <= 1.2 * $f"
    check "to the pixels at most 0.4 x sgt-fifteen, $label ($o ms against $t ms: $(awk -v o="$o" -v t="$t" 'BEGIN { printf "%.2f", o / t }'))" "$o <= 0.4 * $t"
    check "the About box's first picture is its last, $label (at most $p pictures)" "$p == 1"
done
our_rss=$(values "$work/bare" zandorix 5 | median)
check "resident memory under 16 MB ($our_rss kB)" "$our_rss < 16384"
about=$(rate "$work/idle-ours" about)
in_play=$(rate "$work/idle-ours" in-play)
check "no wake-ups with the About box up ($about a second)" "$about == 0"
check "at most one wake-up a second in play ($in_play)" "$in_play <= 1"
exit $status
