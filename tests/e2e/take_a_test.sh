#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Takes a whole test in the real program under a bare X server, typing and pressing keys as a participant
# would: the entries, the start command, ticks, Next, Back and Answer, one question left to run out of
# time. The report it writes must equal, byte for byte, the one the core writes for the same answers.
# The Cyrillic entries are pasted, not typed, so that no keyboard layout is needed.
#   take_a_test.sh <tirvald> <tirvald_e2e_fixture>
set -euo pipefail

tirvald=$1
fixture=$2
export clipboard="$(dirname "$fixture")/tirvald_e2e_clipboard"
source "$(dirname "$0")/common.sh"
need_tools xvfb-run xdotool xprop

make_work
mkdir "$work/run" "$work/expected"
"$fixture" script "$work/run/exam.tst"
(cd "$work/expected" && "$fixture" expect "$work/run/exam.tst")
"$fixture" entries > "$work/entries"

export LC_ALL=C.UTF-8
xvfb-run -a -s "-screen 0 1024x768x24" \
    bash "$(dirname "$0")/participant.sh" "$tirvald" "$work/run" "$work/entries"

same_report "$work/expected/report.txt" "$work/run/report.txt"
echo "report matches the core's, $(wc -c < "$work/run/report.txt") bytes"
