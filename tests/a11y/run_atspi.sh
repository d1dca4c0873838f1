#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs one of the checkers beside this script against a real program under a bare X server with its
# own D-Bus session and accessibility bus, as a desktop with a screen reader gives them. The checker
# runs in a scratch folder of its own, which is also every XDG folder the program reads or writes.
#   run_atspi.sh CHECKER [ARGUMENTS...]     e.g. run_atspi.sh atspi_tree.py check <tirvald> <script>
set -euo pipefail

checker=$(cd "$(dirname "$0")" && pwd)/$1
shift
for tool in xvfb-run xdotool dbus-run-session /usr/libexec/at-spi-bus-launcher; do
    command -v "$tool" >/dev/null || { echo "$tool is needed (scripts/dev.sh installs it)" >&2; exit 1; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -m 700 "$work/runtime"
# Journals, settings, recent files and recovery copies go to folders of this run: a sitting or a
# recovery copy left in the user's folders by a run that was stopped would open the next run with a
# question, and a run must never touch what the user keeps.
export XDG_RUNTIME_DIR="$work/runtime" XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config"
export XDG_CACHE_HOME="$work/cache" LC_ALL=C.UTF-8
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb
cd "$work"

# The Debian Python, which has the AT-SPI bindings, whatever python3 comes first on the path.
xvfb-run -a -s "-screen 0 1024x768x24" dbus-run-session -- bash -c '
    /usr/libexec/at-spi-bus-launcher --launch-immediately &
    /usr/bin/python3 "$@"' atspi "$checker" "$@"
