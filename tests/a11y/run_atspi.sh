#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs atspi_tree.py against the real program under a bare X server with its own D-Bus session and
# accessibility bus, as a desktop with a screen reader gives them.
#   run_atspi.sh check|dump <tirvald> <script>
set -euo pipefail

mode=$1
tirvald=$2
script=$3
for tool in xvfb-run xdotool dbus-run-session /usr/libexec/at-spi-bus-launcher; do
    command -v "$tool" >/dev/null || { echo "$tool is needed (scripts/dev.sh installs it)" >&2; exit 1; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -m 700 "$work/runtime"
# The sittings journals go to a data folder of this run: one left in the user's folder by a run that was
# stopped would open the next run with the question whether to resume it.
export XDG_RUNTIME_DIR="$work/runtime" XDG_DATA_HOME="$work/data" LC_ALL=C.UTF-8
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb
cp "$script" "$work/exam.tst"
cd "$work"

# The Debian Python, which has the AT-SPI bindings, whatever python3 comes first on the path.
xvfb-run -a -s "-screen 0 1024x768x24" dbus-run-session -- bash -c '
    /usr/libexec/at-spi-bus-launcher --launch-immediately &
    /usr/bin/python3 "$0" "$1" "$2" exam.tst' "$(dirname "$0")/atspi_tree.py" "$mode" "$tirvald"
