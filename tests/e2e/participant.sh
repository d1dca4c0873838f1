#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The participant's part of take_a_test.sh, run inside the X server.
#   participant.sh <tirvald> <folder with exam.tst> <file of the three entries> [seconds to the result]
set -euo pipefail

tirvald=$1
cd "$2"
mapfile -t entries < "$3"

# The window whose title matches, once it is on screen.
window() {
    timeout "${2:-10}" xdotool search --sync --onlyvisible --name "$1" | head -n 1
}
keys() {
    xdotool key --clearmodifiers --delay 40 "$@"
}

# A Russian keyboard, so that xdotool finds the Cyrillic letters on keys: remapping keys on the fly while
# typing loses characters now and then.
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
# The focus starts on the answer list, where Enter is the start command.
keys Return
# First question: tick the first answer and move on with Next, come back with Back (the tick is gone),
# then answer with the second answer ticked. Home puts the caret on the first answer.
keys Home space Tab Return
keys Tab Tab Return
keys shift+Tab shift+Tab shift+Tab Home Down space Tab Tab Return
# Second question: the first and the last answer.
keys shift+Tab shift+Tab Home space End space Tab Tab Return
# Third question: left alone until its time runs out and the result window opens.
window 'Результаты:' "${4:-15}" >/dev/null
xdotool windowfocus --sync "$exam"
keys Escape

trap - EXIT
wait "$program"
