# Shared by the benchmarks that run the windowed game against a small GTK
# puzzle (Debian's sgt-puzzles, "sgt-fifteen") on an X server of their own.
# Sourced, with `here` set to the benchmark's folder; it defines:
#   ours, theirs          the two programs
#   need_packages PKG...  installs what is missing (apt-get, sudo when not root)
#   start_x               an Xvfb of its own (DISPLAY is set; stopped at exit)
#   start_wm              openbox on it (stopped at exit); stop_wm
#   start_and_wait PROG   "PID MILLISECONDS WINDOW": the time to its first window mapped
#   stop PID
#   wakeups PID           voluntary context switches of all its threads
#   cpu_ns PID            CPU time of all its threads, from the scheduler's counters
#   median                of the numbers on standard input
#   close_about PID       closes the game's About box; prints the main window
#   game_point X Y WINDOW the screen point of client pixel X, Y of the game's main window
#   click X Y             a click of the left button at that screen point
# Each program runs in a directory of its own, so the game's score file is new.

ours="$(readlink -f "${1:-$here/../../build/zandorix}")"
theirs=/usr/games/sgt-fifteen
export ZANDORIX_SCALE="${ZANDORIX_SCALE:-2}"

need_packages() {
    local need="" p
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || need="$need $p"
    done
    [ -n "$need" ] || return 0
    local sudo=""
    [ "$(id -u)" -eq 0 ] || sudo=sudo
    $sudo apt-get update -q
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends $need
}
need_packages xvfb xdotool x11-utils openbox wmctrl sgt-puzzles python3
[ -x "$ours" ] || { echo "no program at $ours: build it first (make build)" >&2; exit 1; }

work="$(mktemp -d)"
xvfb_pid=""
wm_pid=""
watcher=""
cleanup() {
    [ -n "$watcher" ] && kill "$watcher" 2>/dev/null || true
    [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

now_ns() { date +%s%N; }

start_x() {
    # Xvfb tells the display it took on the descriptor it is given.
    exec 3> "$work/display"
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 2>/dev/null &
    xvfb_pid=$!
    exec 3>&-
    for _ in $(seq 200); do [ -s "$work/display" ] && break; sleep 0.05; done
    [ -s "$work/display" ] || { echo "Xvfb did not start" >&2; exit 1; }
    export DISPLAY=":$(head -1 "$work/display")"
    # Every window mapped on the display, with the moment it was mapped: xev
    # reports the root window's MapNotify events as they come, the mapped
    # window on the line after the first.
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
    until xdpyinfo >/dev/null 2>&1; do sleep 0.05; done
}

start_wm() {
    openbox --sm-disable >/dev/null 2>&1 &
    wm_pid=$!
    # It is up once it names itself on the root window.
    for _ in $(seq 200); do wmctrl -m >/dev/null 2>&1 && return 0; sleep 0.05; done
    echo "openbox did not start" >&2
    exit 1
}

stop_wm() {
    [ -n "$wm_pid" ] || return 0
    kill "$wm_pid" 2>/dev/null || true
    wait "$wm_pid" 2>/dev/null || true
    wm_pid=""
}

# The window that holds WINDOW among the root window's children: the window
# itself, or the frame a window manager put around it.
top_level() {
    local w=$1 parent root
    for _ in $(seq 10); do
        read -r root parent < <(xwininfo -tree -id "$w" 2>/dev/null |
            awk '/Root window id:/ { r = $4 } /Parent window id:/ { p = $4 } END { print r, p }')
        [ -n "$parent" ] && [ "$parent" != "$root" ] || break
        w=$parent
    done
    echo $((w))
}

# Starts a program and waits for its first visible window; prints "PID
# MILLISECONDS WINDOW", the time from the start to that window's mapping
# (under a window manager, the mapping of the frame it is shown in).
start_and_wait() {
    local start pid window="" top mapped="" dir
    dir=$(mktemp -d "$work/run.XXXXXX")
    : > "$work/maps" # window numbers come again with each new client
    start=$(now_ns)
    (cd "$dir" && exec "$@") >/dev/null 2>&1 &
    pid=$!
    while [ -z "$window" ]; do
        kill -0 "$pid" 2>/dev/null || { echo "$1 ended before it showed a window" >&2; exit 1; }
        window=$(xdotool search --all --onlyvisible --pid "$pid" --name '' 2>/dev/null | head -1 || true)
    done
    top=$(top_level "$window")
    while [ -z "$mapped" ]; do
        mapped=$(awk -v w="$top" '$2 == w { print $1; exit }' "$work/maps")
        [ -n "$mapped" ] || sleep 0.01
    done
    echo "$pid $(((mapped - start) / 1000000)) $window"
}

stop() { kill "$1" 2>/dev/null || true; wait "$1" 2>/dev/null || true; }

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

wakeups() { cat /proc/"$1"/task/*/status | awk '/^voluntary_ctxt_switches:/ { n += $2 } END { print n }'; }

cpu_ns() { cat /proc/"$1"/task/*/schedstat | awk '{ n += $1 } END { printf "%d\n", n }'; }

# The game's layout on the desktop it draws (client area and the Pause
# button, in the program's own pixels), from the headless driver beside it.
game_layout() {
    local headless
    headless="$(dirname "$ours")/zandorix-headless"
    [ -x "$headless" ] || { echo "no $headless: build it first (make build)" >&2; exit 1; }
    (cd "$work" && printf 'key Enter\ndump\n' | "$headless") | python3 -c '
import json, sys
d = json.loads(sys.stdin.readline())
w = next(w for w in d["windows"] if w["class"] == "Zandorix 2.1  ")
c = w["client"]
b = next(k for k in w["controls"] if k["id"] == 401)["rect"]
print(c[2] - c[0], c[3] - c[1], (b[0] + b[2]) // 2 - c[0], (b[1] + b[3]) // 2 - c[1])'
}
read -r client_w client_h pause_x pause_y < <(game_layout)

# Closes the About box of game PID with Enter; prints the main window.
close_about() {
    local about main=""
    about=$(xdotool search --all --onlyvisible --pid "$1" --name '^About Zandorix$' | head -1)
    xdotool windowactivate --sync "$about" 2>/dev/null || xdotool windowfocus --sync "$about"
    xdotool key Return
    while [ -z "$main" ]; do
        main=$(xdotool search --all --onlyvisible --pid "$1" --name '^Zandorix 2\.1 *$' 2>/dev/null | head -1 || true)
    done
    xdotool windowactivate --sync "$main" 2>/dev/null || xdotool windowfocus --sync "$main"
    echo "$main"
}

# The screen point of pixel X, Y of the game's client area, which fills the
# bottom of its window.
game_point() {
    local X Y WIDTH HEIGHT SCREEN WINDOW
    eval "$(xdotool getwindowgeometry --shell "$3")"
    echo "$((X + $1 * ZANDORIX_SCALE)) $((Y + HEIGHT - (client_h - $2) * ZANDORIX_SCALE))"
}

# A synchronous move waits for the pointer to arrive; where it is already
# there and a grab holds it (a window manager's menu), no motion ever comes,
# so the move is made only when the pointer is elsewhere.
click() { # x y
    case "$(xdotool getmouselocation)" in
    "x:$1 y:$2 "*) ;;
    *) xdotool mousemove --sync "$1" "$2" ;;
    esac
    xdotool click 1
}
