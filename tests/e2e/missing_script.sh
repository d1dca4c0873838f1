#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A script that cannot be loaded: the program says on one line of the standard error which path it could
# not load, shows one message box (its text is checked by the widget tests), and exits with 1 once Enter
# closes the box. The path is given as two words, which the program joins with a blank.
#   missing_script.sh <tirvald>
set -euo pipefail

tirvald=$1
source "$(dirname "$0")/common.sh"
need_tools xvfb-run xdotool

make_work

# Inside the X server: wait for the box, note the program's windows and the box's title, close it with
# Enter and wait for the program to end.
status=0
xvfb-run -a bash -c '
    "$1" "$2" "$3" 2>"$4" &
    program=$!
    trap "kill $program 2>/dev/null || true" EXIT
    box=$(timeout 20 xdotool search --sync --onlyvisible --class tirvald | head -n 1)
    [ -n "$box" ] || { echo "no message box appeared" >&2; exit 98; }
    xdotool search --onlyvisible --class tirvald | wc -l >"$5.windows"
    xdotool getwindowname "$box" >"$5"
    xdotool windowfocus --sync "$box"
    xdotool key --clearmodifiers Return
    for _ in $(seq 200); do kill -0 "$program" 2>/dev/null || break; sleep 0.1; done
    trap - EXIT
    wait "$program"
' watch "$tirvald" "$work/no such" "script.tst" "$work/stderr" "$work/box" || status=$?

cat "$work/stderr"
[ "$status" -eq 1 ] || { echo "exit code $status, expected 1" >&2; exit 1; }
[ "$(wc -l < "$work/stderr")" -eq 1 ] || { echo "expected exactly one line on stderr" >&2; exit 1; }
grep -qF "$work/no such script.tst" "$work/stderr" || { echo "stderr does not name the path" >&2; exit 1; }
[ "$(cat "$work/box.windows")" -eq 1 ] || { echo "windows besides the message box" >&2; exit 1; }
[ "$(cat "$work/box")" = "$(basename "$tirvald")" ] || { echo "the box is titled \"$(cat "$work/box")\"" >&2; exit 1; }
