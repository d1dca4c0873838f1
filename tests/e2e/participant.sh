#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The participant's part of take_a_test.sh, run inside the X server.
#   participant.sh <tirvald> <folder with exam.tst> <file of the three entries> [seconds to the result]
set -euo pipefail

tirvald=$1
source "$(dirname "$0")/common.sh"
cd "$2"
mapfile -t entries < "$3"

begin_sitting
# The focus starts on the answer list, where Enter is the start command. Each command changes the
# question, after which the program ignores input for a moment: the run waits that out.
keys Return
settle
# First question: tick the first answer and move on with Next, come back with Back (the tick is still
# there), take it back, tick the second answer and answer. Home puts the caret on the first answer.
keys Home space Tab Return
settle
keys Tab Tab Return
settle
keys shift+Tab shift+Tab shift+Tab Home space Down space Tab Tab Return
settle
# Second question: the first and the last answer, answered by Enter on the list.
keys shift+Tab shift+Tab Home space End space Return
# Third question: left alone until its time runs out and the result window opens; Enter there closes
# the program.
result=$(window 'Результаты:' "${4:-15}")
xdotool windowfocus --sync "$result"
keys Return

trap - EXIT
wait "$program"
