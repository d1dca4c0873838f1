#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Answer pressed right after a time-out has moved on is ignored: the press meets the last question, which
# it would end at once if it were taken; ignored, that question runs out by itself. Judged by the report
# alone: nobody answered anything. The press must come within the program's grace after the time-out; a
# watcher slower than that under load cannot tell, and the run is skipped (exit 77) rather than failed.
#   press_after_timeout.sh <tirvald> <tirvald_e2e_fixture>
set -euo pipefail

if [ "$1" != --inside ]; then
    tirvald=$1 fixture=$2
    source "$(dirname "$0")/common.sh"
    need_tools xvfb-run xdotool xwd python3
    make_work
    export LC_ALL=C.UTF-8
    "$fixture" timeouts "$work/exam.tst"
    xvfb-run -a -s "-screen 0 1024x768x24" bash "$0" --inside "$tirvald" "$work"
    exit
fi

tirvald=$2 work=$3
source "$(dirname "$0")/common.sh"
cd "$work"
"$tirvald" exam.tst &
program=$!
trap 'kill "$program" 2>/dev/null || true' EXIT
participant=$(window 'Информация об участнике тестирования' 20)
xdotool windowfocus --sync "$participant"
# Any letters make valid entries here.
xdotool type --delay 80 Ivanov
keys Tab
xdotool type --delay 80 IS21
keys Tab
xdotool type --delay 80 7
keys Return
exam=$(window 'Программа тестирования' 20)
xdotool windowfocus --sync "$exam"
# Start on the answer list and go to Answer. The press meets the second question with nothing ticked:
# taken, it would ask whether to answer so.
keys Return
settle
keys Tab Tab
watched=$(python3 "$(dirname "$0")/press_after_timeout.py" "$exam" 20) || { echo "no time-out seen" >&2; exit 1; }
echo "$watched"
result=$(window 'Результаты:' 15 || true)
if [ -z "$result" ]; then
    reaction=$(sed -n 's/^reaction //p' <<<"$watched")
    if xdotool search --onlyvisible --name '^tirvald$' >/dev/null; then
        echo "the press $reaction s after the time-out was taken: the empty answer is asked about" >&2
        python3 -c "import sys; sys.exit(0 if $reaction < 0.7 else 1)" || exit 77
    fi
    echo "no result window after the second time-out" >&2
    exit 1
fi
xdotool windowfocus --sync "$result"
keys Return
for _ in $(seq 100); do kill -0 "$program" 2>/dev/null || break; sleep 0.2; done
trap - EXIT
wait "$program"

answered=$(iconv -f WINDOWS-1251 -t UTF-8 report.txt | tr -d '\r' | sed -n 's/^Вы успели ответить на: //p')
reaction=$(sed -n 's/^reaction //p' <<<"$watched")
if [ "$answered" != 0 ]; then
    if python3 -c "import sys; sys.exit(0 if $reaction < 0.7 else 1)"; then
        echo "the press $reaction s after the time-out was taken as an answer (answered: $answered)" >&2
        exit 1
    fi
    echo "the watcher took $reaction s, too slow to fall within the grace: cannot tell" >&2
    exit 77
fi
echo "the press $reaction s after the time-out was ignored"
