#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A sitting cut off by kill -9 and resumed: the participant answers the first question, the program is
# killed, started again on the same script, where Escape on the offer closes it and leaves the sitting
# untouched, started once more, the resumption accepted with Enter, and the test finished.
# The report must equal the core's for the same answers, in its named place and in the sitting's archive.
# Then a second participant takes the same test: both reports stay in the archive.
#   resume.sh <tirvald> <tirvald_e2e_fixture>
set -euo pipefail

tirvald=$1
fixture=$2
export clipboard="$(dirname "$fixture")/tirvald_e2e_clipboard"
here=$(dirname "$0")
source "$here/common.sh"
need_tools xvfb-run xdotool xprop

make_work
sittings="$XDG_DATA_HOME/tirvald/sittings"
mkdir "$work/run" "$work/expected"
# Long enough a question that none runs out while the program is killed and started again.
"$fixture" script "$work/run/exam.tst" 12
(cd "$work/expected" && "$fixture" expect "$work/run/exam.tst")
"$fixture" entries > "$work/entries"

export LC_ALL=C.UTF-8
xvfb-run -a -s "-screen 0 1024x768x24" \
    bash "$here/resume_participant.sh" "$tirvald" "$work/run" "$work/entries" "$sittings"

same_report "$work/expected/report.txt" "$work/run/report.txt"
mapfile -t archived < <(find "$sittings" -name report.txt | sort)
[ "${#archived[@]}" -eq 1 ] || { echo "expected one archived report, found ${#archived[@]}" >&2; exit 1; }
same_report "$work/run/report.txt" "${archived[0]}"
echo "resumed report matches the core's, $(wc -c < "$work/run/report.txt") bytes"

# The second participant writes the same report name over the first one's.
xvfb-run -a -s "-screen 0 1024x768x24" \
    bash "$here/participant.sh" "$tirvald" "$work/run" "$work/entries" 40
mapfile -t archived < <(find "$sittings" -name report.txt | sort)
[ "${#archived[@]}" -eq 2 ] || { echo "expected two archived reports, found ${#archived[@]}" >&2; exit 1; }
[ "$(dirname "${archived[0]}")" != "$(dirname "${archived[1]}")" ] || exit 1
# Only the second one's sitting is at the named place now; the first one's copy is untouched.
same_report "$work/run/report.txt" "${archived[1]}"
same_report "$work/expected/report.txt" "${archived[0]}"
echo "both participants' reports are in the archive"
