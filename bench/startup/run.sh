#!/usr/bin/env bash
# Start-up and idle figures of the windowed game against a small GTK puzzle
# (Debian's sgt-puzzles, "sgt-fifteen") on an Xvfb of their own, with public
# tools only (Xvfb, openbox, xdotool, /proc):
#   - start to the first window mapped, without a window manager and under
#     openbox: medians (and spread) of RUNS starts each, the two programs'
#     starts interleaved; ours must take at most 0.4 times theirs in both;
#   - resident memory once the first window is up (ours under 16 MB);
#   - under openbox, wake-ups a second (voluntary context switches of all
#     threads) and CPU time (the scheduler's own counters) over IDLE_SECONDS
#     in each state the game idles in: its About box up, the board up before
#     the first tile, in play with the clock running, paused, and minimised
#     in play; medians of IDLE_RUNS runs, interleaved with the puzzle's.
#     Budgets: none with the About box up, at most two a second in play.
# Usage: bench/startup/run.sh [path/to/zandorix]   (default build/zandorix)
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
source "$here/../lib/xbench.sh"
RUNS="${RUNS:-7}"
IDLE_RUNS="${IDLE_RUNS:-7}"
IDLE_SECONDS="${IDLE_SECONDS:-8}"

rss_kb() { awk '/^VmRSS:/ { print $2 }' "/proc/$1/status"; }

# Appends "OURS_MS THEIRS_MS OUR_RSS_KB THEIR_RSS_KB" of one start of each,
# in turn, to FILE.
start_pair() { # file order
    local pid ms w rss ours_ms theirs_ms ours_rss theirs_rss p
    for p in $2; do
        read -r pid ms w < <(start_and_wait "$p")
        sleep 0.5
        rss=$(rss_kb "$pid")
        stop "$pid"
        if [ "$p" = "$ours" ]; then ours_ms=$ms ours_rss=$rss; else theirs_ms=$ms theirs_rss=$rss; fi
    done
    echo "$ours_ms $theirs_ms $ours_rss $theirs_rss" >> "$1"
}

startups() { # file
    : > "$1"
    for ((r = 0; r < RUNS; r++)); do
        if ((r % 2 == 0)); then start_pair "$1" "$ours $theirs"; else start_pair "$1" "$theirs $ours"; fi
    done
}

column() { awk -v c="$2" '{ print $c }' "$1"; }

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

echo "Start-up and idle: zandorix ($ours, scale $ZANDORIX_SCALE) against $theirs"
start_x
echo "display $DISPLAY, $RUNS starts each, interleaved; idle: $IDLE_RUNS runs of $IDLE_SECONDS s under openbox"
startups "$work/bare"
start_wm
startups "$work/wm"
: > "$work/idle-ours"
: > "$work/idle-theirs"
for ((r = 0; r < IDLE_RUNS; r++)); do
    game_states >> "$work/idle-ours"
    peer_idle >> "$work/idle-theirs"
done

spread() { # file column: "median ms (min to max)"
    local values
    values=$(column "$1" "$2" | sort -n)
    echo "$(echo "$values" | median) ms ($(echo "$values" | head -1) to $(echo "$values" | tail -1))"
}
printf '%-46s %-26s %-26s\n' "" zandorix sgt-fifteen
printf '%-46s %-26s %-26s\n' "start to the first window, no window manager" \
    "$(spread "$work/bare" 1)" "$(spread "$work/bare" 2)"
printf '%-46s %-26s %-26s\n' "start to the first window, under openbox" \
    "$(spread "$work/wm" 1)" "$(spread "$work/wm" 2)"
our_rss=$(column "$work/bare" 3 | median)
their_rss=$(column "$work/bare" 4 | median)
printf '%-46s %-26s %-26s\n' "resident memory after start" \
    "$(awk -v r="$our_rss" 'BEGIN { printf "%.1f MB", r / 1024 }')" \
    "$(awk -v r="$their_rss" 'BEGIN { printf "%.1f MB", r / 1024 }')"

rate() { # file state: median wake-ups a second
    awk -v s="$2" -v t="$IDLE_SECONDS" '$1 == s { print $2 / t }' "$1" | median
}
cpu() { # file state: median CPU %
    awk -v s="$2" -v t="$IDLE_SECONDS" '$1 == s { print 100 * $3 / (t * 1e9) }' "$1" | median
}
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
    o=$(column "$work/$mode" 1 | median)
    t=$(column "$work/$mode" 2 | median)
    label="no window manager"
    [ "$mode" = wm ] && label="under openbox"
    check "start at most 0.4 x theirs, $label ($o ms against $t ms)" "$o <= 0.4 * $t"
done
check "resident memory under 16 MB ($our_rss kB)" "$our_rss < 16384"
about=$(rate "$work/idle-ours" about)
in_play=$(rate "$work/idle-ours" in-play)
check "no wake-ups with the About box up ($about a second)" "$about == 0"
check "at most two wake-ups a second in play ($in_play)" "$in_play <= 2"
exit $status
