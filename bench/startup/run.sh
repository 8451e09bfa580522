#!/usr/bin/env bash
# Start-up and idle figures of the windowed game against a small GTK puzzle
# (Debian's sgt-puzzles, "sgt-fifteen") in the same run, on an Xvfb of its own:
#   - start to first window mapped (median of RUNS starts; ours must take at
#     most 0.4 times theirs),
#   - resident memory once the first window is up (ours under 16 MB),
#   - wake-ups (voluntary context switches of all threads) and CPU time over
#     IDLE_SECONDS idle seconds with the game's clock running (ours: one
#     wake-up a second, for the game's timer, at most).
# Usage: bench/startup/run.sh [path/to/zandorix]   (default build/zandorix)
# Needs Xvfb, xdotool, xev and sgt-puzzles; installs what is missing with apt-get.
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
ours="$(readlink -f "${1:-$here/../../build/zandorix}")"
theirs=/usr/games/sgt-fifteen
RUNS="${RUNS:-9}"
IDLE_SECONDS="${IDLE_SECONDS:-60}"
export ZANDORIX_SCALE="${ZANDORIX_SCALE:-2}"

need=""
command -v Xvfb >/dev/null || need="$need xvfb"
command -v xdotool >/dev/null || need="$need xdotool"
command -v xev >/dev/null || need="$need x11-utils"
[ -x "$theirs" ] || need="$need sgt-puzzles"
if [ -n "$need" ]; then
    sudo=""; [ "$(id -u)" -eq 0 ] || sudo=sudo
    $sudo apt-get update -q
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends $need
fi
[ -x "$ours" ] || { echo "no program at $ours: build it first (make build)" >&2; exit 1; }

work="$(mktemp -d)"
xvfb_pid=""
watcher=""
cleanup() {
    [ -n "$watcher" ] && kill "$watcher" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# Xvfb tells the display it took on the descriptor it is given.
exec 3> "$work/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 2>/dev/null &
xvfb_pid=$!
exec 3>&-
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
export DISPLAY=":$(head -1 "$work/display")"

now_ns() { date +%s%N; }

# Every window mapped on the display, with the moment it was mapped: xev
# reports the root window's MapNotify events as they come, the mapped window
# on the line after the first.
: > "$work/maps"
(stdbuf -oL xev -root -event substructure 2>/dev/null | while IFS= read -r line; do
    case "$line" in
    MapNotify*)
        t=$(now_ns)
        IFS= read -r next
        w=${next#*window }
        echo "$t $((${w%%,*}))" >> "$work/maps"
        ;;
    esac
done) &
watcher=$!
sleep 0.5

# Starts a program in $work and waits for its first visible window; prints
# "PID MILLISECONDS WINDOW", the time from the start to that window's mapping.
start_and_wait() {
    local start pid window="" mapped=""
    : > "$work/maps" # window numbers come again with each new client
    start=$(now_ns)
    (cd "$work" && exec "$@") >/dev/null 2>&1 &
    pid=$!
    while [ -z "$window" ]; do
        kill -0 "$pid" 2>/dev/null || { echo "$1 ended before it showed a window" >&2; exit 1; }
        window=$(xdotool search --all --onlyvisible --pid "$pid" --name '' 2>/dev/null | head -1 || true)
    done
    while [ -z "$mapped" ]; do
        mapped=$(awk -v w="$window" '$2 == w { print $1; exit }' "$work/maps")
        [ -n "$mapped" ] || sleep 0.01
    done
    echo "$pid $(( (mapped - start) / 1000000 )) $window"
}

stop() { kill "$1" 2>/dev/null || true; wait "$1" 2>/dev/null || true; }

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

# Resident memory of a process, kB.
rss_kb() { awk '/^VmRSS:/ { print $2 }' "/proc/$1/status"; }

# Voluntary context switches of all the process's threads.
wakeups() { cat /proc/"$1"/task/*/status | awk '/^voluntary_ctxt_switches:/ { n += $2 } END { print n }'; }

# User and system CPU time of the process, in clock ticks.
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }

startup_ms() {
    local times=() pid ms window
    for _ in $(seq "$RUNS"); do
        read -r pid ms window < <(start_and_wait "$@")
        times+=("$ms")
        stop "$pid"
    done
    printf '%s\n' "${times[@]}" | median
}

# Memory and idle figures of one start; the game's About box is closed
# first, so that its clock runs as in play.
idle_figures() {
    local pid ms window rss w0 c0 w1 c1
    read -r pid ms window < <(start_and_wait "$@")
    sleep 1
    rss=$(rss_kb "$pid")
    if [ "$1" = "$ours" ]; then
        xdotool windowfocus --sync "$window" key Return
        sleep 1
    fi
    w0=$(wakeups "$pid"); c0=$(cpu_ticks "$pid")
    sleep "$IDLE_SECONDS"
    w1=$(wakeups "$pid"); c1=$(cpu_ticks "$pid")
    stop "$pid"
    echo "$rss $((w1 - w0)) $((c1 - c0))"
}

ticks_per_second=$(getconf CLK_TCK)
echo "Start-up and idle: zandorix ($ours, scale $ZANDORIX_SCALE) against $theirs"
echo "display $DISPLAY, $RUNS starts each, $IDLE_SECONDS idle seconds"

our_start=$(startup_ms "$ours")
their_start=$(startup_ms "$theirs")
read -r our_rss our_wake our_cpu < <(idle_figures "$ours")
read -r their_rss their_wake their_cpu < <(idle_figures "$theirs")

report() { # name start rss wakeups cpu
    awk -v n="$1" -v s="$2" -v r="$3" -v w="$4" -v c="$5" -v t="$IDLE_SECONDS" -v hz="$ticks_per_second" \
        'BEGIN { printf "%-14s start %5d ms   resident %6.1f MB   idle %5.2f wake-ups/s   CPU %6.3f %%\n",
                 n, s, r / 1024, w / t, 100 * c / hz / t }'
}
report zandorix "$our_start" "$our_rss" "$our_wake" "$our_cpu"
report sgt-fifteen "$their_start" "$their_rss" "$their_wake" "$their_cpu"

status=0
check() { # description condition
    if awk "BEGIN { exit !($2) }"; then echo "ok:   $1"; else echo "FAIL: $1"; status=1; fi
}
check "start at most 0.4 x theirs ($our_start ms against $their_start ms)" "$our_start <= 0.4 * $their_start"
check "resident memory under 16 MB ($our_rss kB)" "$our_rss < 16384"
check "at most one wake-up a second idle ($our_wake in $IDLE_SECONDS s)" "$our_wake <= $IDLE_SECONDS"
exit $status
