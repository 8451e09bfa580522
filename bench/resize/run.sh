#!/usr/bin/env bash
# From OK in the Custom Puzzle Size dialog to the main window painted at its
# new size, without a window manager and under openbox, on an Xvfb of its
# own, the X server, the window manager and the game on the same cores (PIN):
# bench-xpaint presses and releases the button on OK itself (XTEST) and
# reads the main window back at each drawing the X server reports (DAMAGE)
# until it has kept one picture for SETTLE_MS; the figure is the time from
# the press to the first moment it showed that picture. Each OK changes the
# board between two sizes (6 x 5 and 8 x 6), so that each is a real resize.
# Medians (and spread) of RUNS OKs. BASELINE=path measures another build of
# the game the same way, its runs interleaved with ours.
# Budget: within one frame at 60 Hz (16.7 ms), in both.
# Usage: bench/resize/run.sh [path/to/zandorix]   (default build/zandorix)
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
source "$here/../lib/xbench.sh"
RUNS="${RUNS:-11}"
sizes=("6 5" "8 6")

# The OK button's centre in the dialog's client area, from the headless
# driver (the Custom Size command is 110).
read -r ok_x ok_y < <(cd "$work" && printf 'key Enter\nmenu 110\ndump\n' |
    "$(dirname "$ours")/zandorix-headless" | python3 -c '
import json, sys
d = json.loads(sys.stdin.readline())
w = next(w for w in d["windows"] if w["text"].startswith("Zandorix   -- Custom"))
c = w["client"]
b = next(k for k in w["controls"] if k["id"] == 1)["rect"]
print((b[0] + b[2]) // 2 - c[0], (b[1] + b[3]) // 2 - c[1])')

# Opens the Custom Puzzle Size dialog of game PID from the Setup menu of its
# main window MAIN, types the board COLUMNS x ROWS, and prints the screen
# point of its OK button.
custom_size() { # pid main columns rows
    local X Y WIDTH HEIGHT SCREEN WINDOW dialog=""
    eval "$(xdotool getwindowgeometry --shell "$2")"
    # "&Setup": its key where a window manager gives the main window the
    # keyboard, else a click on its name in the menu bar.
    if [ -n "$wm_pid" ]; then
        xdotool key alt+s
    else
        click $((X + 80 * ZANDORIX_SCALE)) $((Y + 9 * ZANDORIX_SCALE))
    fi
    # The menu is a window of its own, with no name.
    until [ "$(xdotool search --all --onlyvisible --pid "$1" --name '' 2>/dev/null | wc -l)" -ge 2 ]; do
        sleep 0.02
    done
    xdotool key c # "&Custom Size..."
    while [ -z "$dialog" ]; do
        dialog=$(xdotool search --all --onlyvisible --pid "$1" --name '^Zandorix   -- Custom' 2>/dev/null | head -1 || true)
    done
    xdotool windowactivate --sync "$dialog" 2>/dev/null || xdotool windowfocus --sync "$dialog"
    xdotool key End BackSpace BackSpace type "$3"
    xdotool key Tab End BackSpace BackSpace type "$4"
    eval "$(xdotool getwindowgeometry --shell "$dialog")"
    echo "$((X + ok_x * ZANDORIX_SCALE)) $((Y + ok_y * ZANDORIX_SCALE))"
}

# Appends "MILLISECONDS PICTURES" of RUNS OKs of PROGRAM to FILE.
oks() { # file program
    local pid ms window main i x y out
    read -r pid ms window < <(start_and_wait "$2")
    main=$(close_about "$pid")
    sleep 0.5
    for ((i = 0; i < RUNS; i++)); do
        read -r x y < <(custom_size "$pid" "$main" ${sizes[$((i % 2))]})
        sleep 0.3
        out=$( (pinned "$xpaint" click --settle "$SETTLE_MS" "$x" "$y" "$main")) || { stop "$pid"; return 1; }
        echo "$out" >> "$1"
        sleep 0.3
    done
    stop "$pid"
}

programs=("$ours")
[ -n "$baseline" ] && programs+=("$baseline")
label_of() { [ "$1" = "$ours" ] && echo zandorix || echo "zandorix, baseline"; }
file_of() { [ "$1" = "$ours" ] && echo "$work/$2-ours" || echo "$work/$2-baseline"; }

echo "Custom size OK to the resized board painted: zandorix ($ours${baseline:+, against the baseline $baseline})"
start_x
echo "display $DISPLAY, $RUNS OKs each (boards ${sizes[0]/ /x} and ${sizes[1]/ /x} in turn); $(conditions)"
echo "painted: the first moment the main window showed the picture it then kept for $SETTLE_MS ms, from the press on OK"
for mode in bare wm; do
    [ "$mode" = wm ] && start_wm
    for p in "${programs[@]}"; do : > "$(file_of "$p" "$mode")"; done
    # The programs in turn, each starting with the other one in turn.
    for ((r = 0; r < 2; r++)); do
        for p in "${programs[@]}"; do oks "$(file_of "$p" "$mode")" "$p"; done
        programs=("${programs[@]:1}" "${programs[0]}")
    done
done
echo "after the runs: $(conditions)"

spread() { # file: "median ms (min to max)"
    local v
    v=$(awk '{ print $1 }' "$1" | sort -g)
    printf '%.1f ms (%.1f to %.1f)' "$(echo "$v" | median)" "$(echo "$v" | head -1)" "$(echo "$v" | tail -1)"
}
status=0
check() { # description condition
    if awk "BEGIN { exit !($2) }"; then echo "ok:   $1"; else echo "FAIL: $1"; status=1; fi
}
for mode in bare wm; do
    label="no window manager"
    [ "$mode" = wm ] && label="under openbox"
    for p in "$ours" ${baseline:+"$baseline"}; do
        printf '%-18s %-20s %s, pictures shown on the way: %s\n' "$(label_of "$p")" "$label" \
            "$(spread "$(file_of "$p" "$mode")")" "$(awk '{ print $2 }' "$(file_of "$p" "$mode")" | median)"
    done
    o=$(awk '{ print $1 }' "$work/$mode-ours" | median)
    check "OK to the resized board painted within one frame, $label ($o ms)" "$o <= 16.7"
done
exit $status
