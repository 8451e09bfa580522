# Shared by the benchmarks that run the windowed game against a small GTK
# puzzle (Debian's sgt-puzzles, "sgt-fifteen") on an X server of their own.
# Sourced, with `here` set to the benchmark's folder; it defines:
#   ours, theirs          the two programs; floor, the least an SDL2 program
#                         does to show a window (bench-floor), and baseline,
#                         another build of the game to hold ours against
#                         (BASELINE=path, none by default)
#   pinned CMD...         runs CMD on the cores PIN names (taskset execs it:
#                         its process is CMD's), where the X server, the
#                         window manager and every program run
#   need_packages PKG...  installs what is missing (apt-get, sudo when not root)
#   start_x               an Xvfb of its own (DISPLAY is set; stopped at exit)
#   start_wm              openbox on it (stopped at exit); stop_wm
#   start_and_paint PROG  "PID MAPPED_MS PAINTED_MS WINDOW PICTURES", from
#                         bench-xpaint: the times from the start to its first
#                         window viewable and to its final picture shown
#   start_and_wait PROG   "PID MILLISECONDS WINDOW": the same, to the picture
#   stop PID
#   wakeups PID           voluntary context switches of all its threads
#   cpu_ns PID            CPU time of all its threads, from the scheduler's counters
#   median                of the numbers on standard input
#   conditions            one line: scale, cores, load average
#   close_about PID       closes the game's About box; prints the main window
#   game_point X Y WINDOW the screen point of client pixel X, Y of the game's main window
#   click X Y             a click of the left button at that screen point
# Each program runs in a directory of its own, so the game's score file is new.
# "Painted" is bench-xpaint's: the first moment the window showed the picture
# it then kept for SETTLE_MS (300) ms, read off the X server (DAMAGE reports
# each drawing, the window is read back at each one); a black or unfinished
# picture before it counts as a picture more, and the time goes on to the last.

ours="$(readlink -f "${1:-$here/../../build/zandorix}")"
theirs=/usr/games/sgt-fifteen
baseline="${BASELINE:+$(readlink -f "$BASELINE")}"
bench_bin="$(dirname "$ours")/bench"
xpaint="$bench_bin/bench-xpaint"
floor="$bench_bin/bench-floor"
export ZANDORIX_SCALE="${ZANDORIX_SCALE:-2}"
SETTLE_MS="${SETTLE_MS:-300}"
# Two cores by default: the last two this process may use.
PIN="${PIN:-$(taskset -cp $$ | awk -F': ' '{ print $2 }' | tr ',' '\n' |
    awk -F- '{ for (c = $1; c <= ($2 == "" ? $1 : $2); c++) print c }' | tail -2 | paste -sd,)}"
pinned() { exec taskset -c "$PIN" "$@"; }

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
need_packages xvfb xdotool x11-utils x11-xserver-utils openbox wmctrl sgt-puzzles python3
for program in "$ours" "$xpaint" "$floor"; do
    [ -x "$program" ] || { echo "no program at $program: build it first (make build)" >&2; exit 1; }
done

work="$(mktemp -d)"
xvfb_pid=""
wm_pid=""
cleanup() {
    [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

now_ns() { date +%s%N; }

start_x() {
    # Xvfb tells the display it took on the descriptor it is given.
    exec 3> "$work/display"
    (pinned Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 2>/dev/null) &
    xvfb_pid=$!
    exec 3>&-
    for _ in $(seq 200); do [ -s "$work/display" ] && break; sleep 0.05; done
    [ -s "$work/display" ] || { echo "Xvfb did not start" >&2; exit 1; }
    export DISPLAY=":$(head -1 "$work/display")"
    until xdpyinfo >/dev/null 2>&1; do sleep 0.05; done
}

start_wm() {
    (pinned openbox --sm-disable >/dev/null 2>&1) &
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

# Starts a program and waits for its first window to show its final
# picture; prints "PID MAPPED_MS PAINTED_MS WINDOW PICTURES".
start_and_paint() {
    local dir out pid window mapped painted pictures
    dir=$(mktemp -d "$work/run.XXXXXX")
    out=$(cd "$dir" && pinned "$xpaint" start --settle "$SETTLE_MS" "$@" 2>/dev/null </dev/null) ||
        { echo "$1 showed no window" >&2; exit 1; }
    read -r pid window mapped painted pictures <<< "$out"
    echo "$pid $mapped $painted $window $pictures"
}

# Starts a program and waits for its first window's picture; prints "PID
# MILLISECONDS WINDOW".
start_and_wait() {
    local pid mapped painted window pictures
    read -r pid mapped painted window pictures < <(start_and_paint "$@")
    echo "$pid ${painted%.*} $window"
}

stop() { kill "$1" 2>/dev/null || true; wait "$1" 2>/dev/null || true; }

median() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

conditions() {
    echo "scale $ZANDORIX_SCALE, X server, window manager and programs on cores $PIN, load average $(cut -d' ' -f1-3 /proc/loadavg)"
}

wakeups() { cat /proc/"$1"/task/*/status | awk '/^voluntary_ctxt_switches:/ { n += $2 } END { print n }'; }

cpu_ns() { cat /proc/"$1"/task/*/schedstat | awk '{ n += $1 } END { printf "%d\n", n }'; }

# The game's layout on the desktop it draws, in the program's own pixels,
# from the headless driver beside it: the About box's client area, the main
# window's client area and the centre of its Pause button.
game_layout() {
    local headless
    headless="$(dirname "$ours")/zandorix-headless"
    [ -x "$headless" ] || { echo "no $headless: build it first (make build)" >&2; exit 1; }
    (cd "$work" && printf 'dump\nkey Enter\ndump\n' | "$headless") | python3 -c '
import json, sys
about = json.loads(sys.stdin.readline())
d = json.loads(sys.stdin.readline())
a = next(w for w in about["windows"] if w["text"] == "About Zandorix")["client"]
w = next(w for w in d["windows"] if w["class"] == "Zandorix 2.1  ")
c = w["client"]
b = next(k for k in w["controls"] if k["id"] == 401)["rect"]
print(a[2] - a[0], a[3] - a[1],
      c[2] - c[0], c[3] - c[1], (b[0] + b[2]) // 2 - c[0], (b[1] + b[3]) // 2 - c[1])'
}
read -r about_w about_h client_w client_h pause_x pause_y < <(game_layout)
# The floor's window is the About box's, as large on the screen.
floor_size="$((about_w * ZANDORIX_SCALE)) $((about_h * ZANDORIX_SCALE))"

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
