#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The participant's part of resume.sh, run inside the X server.
#   resume_participant.sh <tirvald> <folder with exam.tst> <file of the three entries> <sittings folder>
set -euo pipefail

tirvald=$1
cd "$2"
mapfile -t entries < "$3"
sittings=$4

window() {
    timeout "${2:-10}" xdotool search --sync --onlyvisible --name "$1" | head -n 1
}
keys() {
    xdotool key --clearmodifiers --delay 40 "$@"
}
setxkbmap -layout ru

"$tirvald" exam.tst &
program=$!
trap 'kill "$program" 2>/dev/null || true' EXIT

participant=$(window 'Информация об участнике тестирования')
xdotool windowfocus --sync "$participant"
# The caret starts in the full name.
xdotool type --delay 80 "${entries[0]}"
keys Tab
xdotool type --delay 80 "${entries[1]}"
keys Tab
xdotool type --delay 80 "${entries[2]}"
keys Return

exam=$(window 'Программа тестирования')
xdotool windowfocus --sync "$exam"
# Start (the focus starts on the answer list, where Enter is the start command), then answer the first
# question with the middle answer ticked.
keys Return
keys Home Down space Tab Tab Return
# Cut off once the answer is in the journal, as a power cut would.
for _ in $(seq 100); do
    grep -qs ' answer ' "$sittings"/*/sitting.journal && break
    sleep 0.1
done
grep -qs ' answer ' "$sittings"/*/sitting.journal
kill -9 "$program"
wait "$program" || true

"$tirvald" exam.tst &
program=$!
question=$(window '^tirvald$')
xdotool windowfocus --sync "$question"
keys Return
exam=$(window 'Программа тестирования')
xdotool windowfocus --sync "$exam"
# The second question comes back with the start command: the first and the last answer.
keys Return
keys Home space End space Tab Tab Return
# The third runs out of time.
window 'Результаты:' 40 >/dev/null
xdotool windowfocus --sync "$exam"
keys Escape

trap - EXIT
wait "$program"
