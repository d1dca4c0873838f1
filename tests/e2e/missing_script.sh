#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A script that cannot be loaded: the program shows no window at all, says on one line of the standard
# error which path it could not load, and exits with 1. The path is given as two words, which the
# program joins with a blank.
#   missing_script.sh <tirvald>
set -euo pipefail

tirvald=$1
command -v xvfb-run >/dev/null || { echo "xvfb-run is needed (scripts/dev.sh installs it)" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# A session's private runtime folder, as a desktop gives one; Qt complains on stderr without it.
mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR="$work/runtime"

# Inside the X server: run the program and watch for any window of it until it ends.
status=0
xvfb-run -a bash -c '
    "$1" "$2" "$3" 2>"$4" &
    program=$!
    while kill -0 "$program" 2>/dev/null; do
        if xdotool search --onlyvisible --class tirvald >/dev/null 2>&1; then
            echo "a window appeared" >&2
            kill "$program"
            exit 99
        fi
        sleep 0.05
    done
    wait "$program"
' watch "$tirvald" "$work/no such" "script.tst" "$work/stderr" || status=$?

cat "$work/stderr"
[ "$status" -eq 1 ] || { echo "exit code $status, expected 1" >&2; exit 1; }
[ "$(wc -l < "$work/stderr")" -eq 1 ] || { echo "expected exactly one line on stderr" >&2; exit 1; }
grep -qF "$work/no such script.tst" "$work/stderr" || { echo "stderr does not name the path" >&2; exit 1; }
