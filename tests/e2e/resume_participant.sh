#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The participant's part of resume.sh, run inside the X server.
#   resume_participant.sh <tirvald> <folder with exam.tst> <file of the three entries> <sittings folder>
set -euo pipefail

tirvald=$1
source "$(dirname "$0")/common.sh"
cd "$2"
mapfile -t entries < "$3"
sittings=$4

begin_sitting
# Start (the focus starts on the answer list, where Enter is the start command), then answer the first
# question with the middle answer ticked.
keys Return
settle
keys Home Down space Tab Tab Return
# Cut off once the answer is in the journal, as a power cut would.
for _ in $(seq 100); do
    grep -qs ' answer ' "$sittings"/*/sitting.journal && break
    sleep 0.1
done
grep -qs ' answer ' "$sittings"/*/sitting.journal
kill -9 "$program"
wait "$program" || true
journal=$(echo "$sittings"/*/sitting.journal)
cut_off=$(cat "$journal")

# Escape on the offer closes the program and leaves the sitting as it was, to be offered again.
"$tirvald" exam.tst &
program=$!
question=$(window '^tirvald$')
xdotool windowfocus --sync "$question"
keys Escape
wait "$program"
[ "$(cat "$journal")" = "$cut_off" ] || { echo "Escape on the offer changed the journal" >&2; exit 1; }

"$tirvald" exam.tst &
program=$!
question=$(window '^tirvald$')
xdotool windowfocus --sync "$question"
keys Return
exam=$(window 'Программа тестирования')
xdotool windowfocus --sync "$exam"
# The second question comes back with the start command: the first and the last answer.
keys Return
settle
keys Home space End space Tab Tab Return
# The third runs out of time.
window 'Результаты:' 40 >/dev/null
xdotool windowfocus --sync "$exam"
keys Escape

trap - EXIT
wait "$program"
