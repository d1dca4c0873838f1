#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The program's windows as a participant meets them, under openbox or under no window manager at all:
# - the participant dialog is centred on the screen;
# - the main dialog can be resized (maximised, under the window manager) and shows a question of 600
#   characters with 20 long answers at its first size and at the screen's (screenshots of both kept);
# - the result window cannot be maximised or resized, and opens within the screen.
#   windows.sh <tirvald> <tirvald_e2e_fixture> none|openbox [folder for screenshots]
set -euo pipefail

if [ "$1" != --inside ]; then
    tirvald=$1 fixture=$2 wm=$3 shots=${4:-}
    for tool in xvfb-run xdotool xprop xwininfo xwd python3; do
        command -v "$tool" >/dev/null || { echo "$tool is needed (scripts/dev.sh installs it)" >&2; exit 1; }
    done
    [ "$wm" = none ] || command -v "$wm" >/dev/null || { echo "$wm is needed (scripts/dev.sh installs it)" >&2; exit 1; }
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
    # A session's private runtime folder, as a desktop gives one; Qt complains on stderr without it.
    mkdir -m 700 "$work/runtime"
    # The sittings folder under the data home, not the user's.
    export XDG_RUNTIME_DIR="$work/runtime" XDG_DATA_HOME="$work/data" LC_ALL=C.UTF-8
    mkdir "$work/long"
    "$fixture" long "$work/long/exam.tst"
    [ -z "$shots" ] || mkdir -p "$shots"
    exec xvfb-run -a -s "-screen 0 1024x768x24" bash "$0" --inside "$tirvald" "$work" "$wm" "$shots"
fi

tirvald=$2 work=$3 wm=$4 shots=$5
fail() {
    echo "$wm: $*" >&2
    exit 1
}

if [ "$wm" != none ]; then
    "$wm" >/dev/null 2>&1 &
    timeout 20 bash -c 'until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; do sleep 0.1; done' ||
        fail "the window manager did not start"
fi

# The window whose title matches, once it is on screen.
window() {
    timeout "${2:-20}" xdotool search --sync --onlyvisible --name "$1" | head -n 1
}
keys() {
    xdotool key --clearmodifiers --delay 60 "$@"
}
focus() {
    if [ "$wm" = none ]; then xdotool windowfocus --sync "$1"; else xdotool windowactivate --sync "$1"; fi
}
# "x y width height" of the window's inside, on the screen.
geometry() {
    xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4}
                             /Width:/ {w=$2} /Height:/ {h=$2} END {print x, y, w, h}'
}
shot() {
    [ -z "$shots" ] || xwd -root -silent >"$shots/$wm-$1.xwd"
}
# Waits up to 20 s for a condition given as a command.
await() {
    local _
    for _ in $(seq 100); do "$@" && return 0; sleep 0.2; done
    return 1
}
ended() { ! kill -0 "$program" 2>/dev/null; }

# Starts the program in a folder, types the entries and leaves the main dialog's id in $exam.
begin() {
    cd "$work/$1"
    "$tirvald" exam.tst &
    program=$!
    trap 'kill "$program" 2>/dev/null || true' EXIT
    local participant
    participant=$(window 'Информация об участнике тестирования')
    [ -n "$participant" ] || fail "no participant dialog"
    read -r x y w h < <(geometry "$participant")
    # Centred: the frame a window manager adds goes mostly on top, so the height has more leeway.
    local dx=$((x + w / 2 - 512)) dy=$((y + h / 2 - 384))
    [ "${dx#-}" -le 4 ] && [ "${dy#-}" -le 20 ] || fail "participant dialog at $x,$y size ${w}x$h is not centred"
    focus "$participant"
    # Any letter that gets through under load makes a valid entry; an empty one would stop at a message box.
    xdotool type --delay 80 Ivanov
    keys Tab
    xdotool type --delay 80 IS21
    keys Tab
    xdotool type --delay 80 7
    keys Return
    exam=$(window 'Программа тестирования')
    [ -n "$exam" ] || fail "no main dialog (an entry lost under load?)"
    focus "$exam"
    # The focus starts on the answer list, where Enter is the start command.
    keys Return
}

# The result window is up: closing the main dialog ends the program.
finish() {
    focus "$exam"
    keys Escape
    await ended || fail "the program did not end"
    trap - EXIT
    wait "$program" || fail "the program ended with $?"
}

# --- A long question at two sizes, then the result window.
begin long
sleep 1
read -r x y w h < <(geometry "$exam")
hints=$(xprop -id "$exam" WM_NORMAL_HINTS)
if grep -q "maximum size" <<<"$hints"; then
    fail "the main dialog has a maximum size: $hints"
fi
shot long-default
echo "main dialog at first: ${w}x$h"
if [ "$wm" = none ]; then
    xdotool windowsize "$exam" 1024 768
else
    grep -q _NET_WM_ACTION_MAXIMIZE_HORZ <(xprop -id "$exam" _NET_WM_ALLOWED_ACTIONS) || fail "the main dialog cannot be maximised"
    wmctrl -i -r "$exam" -b add,maximized_vert,maximized_horz
    maximised() { xprop -id "$exam" _NET_WM_STATE | grep -q _NET_WM_STATE_MAXIMIZED_VERT.*_NET_WM_STATE_MAXIMIZED_HORZ; }
    await maximised || fail "the main dialog did not maximise: $(xprop -id "$exam" _NET_WM_STATE)"
fi
larger() {
    read -r _ _ w2 h2 < <(geometry "$exam")
    [ "$w2" -ge 1000 ] && [ "$h2" -ge 700 ]
}
await larger || fail "the main dialog stayed ${w2}x$h2"
sleep 1
kill -0 "$program" || fail "the program ended at the larger size"
shot long-large
echo "main dialog then: ${w2}x$h2"
# Answer with the first answer ticked (the caret starts there): the only question is closed and the
# result window opens.
keys space Tab Tab Return
result=$(window 'Результаты:')
[ -n "$result" ] || fail "no result window"
hints=$(xprop -id "$result" WM_NORMAL_HINTS)
min=$(sed -n 's/.*minimum size: //p' <<<"$hints")
max=$(sed -n 's/.*maximum size: //p' <<<"$hints")
[ -n "$min" ] && [ "$min" = "$max" ] || fail "the result window can be resized: $hints"
if [ "$wm" != none ]; then
    actions=$(xprop -id "$result" _NET_WM_ALLOWED_ACTIONS)
    # Minimise, close and full screen are still offered: Qt cannot ask a window manager for a window that
    # only moves.
    for action in MAXIMIZE_HORZ MAXIMIZE_VERT RESIZE; do
        grep -q "_NET_WM_ACTION_$action\b" <<<"$actions" && fail "the result window allows $action: $actions"
    done
fi
read -r x y w h < <(geometry "$result")
[ "$x" -ge 0 ] && [ "$y" -ge 0 ] && [ $((x + w)) -le 1024 ] && [ $((y + h)) -le 768 ] ||
    fail "the result window at $x,$y size ${w}x$h leaves the screen"
shot result
finish
