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
