#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Takes a whole test in the real program under a bare X server, typing and pressing keys as a participant
# would: the entries, the start command, ticks, Next, Back and Answer, one question left to run out of
# time. The report it writes must equal, byte for byte, the one the core writes for the same answers.
#   take_a_test.sh <tirvald> <tirvald_e2e_fixture>
set -euo pipefail

tirvald=$1
fixture=$2
for tool in xvfb-run xdotool; do
    command -v "$tool" >/dev/null || { echo "$tool is needed (scripts/dev.sh installs it)" >&2; exit 1; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# A session's private runtime folder, as a desktop gives one; Qt complains on stderr without it.
mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR="$work/runtime"
# The sittings folder under the data home, not the user's.
export XDG_DATA_HOME="$work/data"
mkdir "$work/run" "$work/expected"
"$fixture" script "$work/run/exam.tst"
(cd "$work/expected" && "$fixture" expect "$work/run/exam.tst")
"$fixture" entries > "$work/entries"

export LC_ALL=C.UTF-8
xvfb-run -a -s "-screen 0 1024x768x24" \
    bash "$(dirname "$0")/participant.sh" "$tirvald" "$work/run" "$work/entries"

if ! cmp "$work/expected/report.txt" "$work/run/report.txt"; then
    diff <(iconv -f WINDOWS-1251 -t UTF-8 "$work/expected/report.txt") <(iconv -f WINDOWS-1251 -t UTF-8 "$work/run/report.txt") || true
    exit 1
fi
echo "report matches the core's, $(wc -c < "$work/run/report.txt") bytes"
