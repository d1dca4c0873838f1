# SPDX-License-Identifier: GPL-3.0-or-later
# Shared by the end-to-end scripts: sourced, never run.

# Stops unless every tool named is installed.
need_tools() {
    local tool
    for tool in "$@"; do
        command -v "$tool" >/dev/null || { echo "$tool is needed (scripts/dev.sh installs it)" >&2; exit 1; }
    done
}

# A scratch folder in $work, removed at the end, with the session's private runtime folder a desktop gives
# (Qt complains on stderr without it) and a data home of its own, so that sittings never go to the user's.
make_work() {
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
    mkdir -m 700 "$work/runtime"
    export XDG_RUNTIME_DIR="$work/runtime"
    export XDG_DATA_HOME="$work/data"
}

# Stops, showing the difference, unless the two reports (Windows-1251) are the same bytes.
same_report() {
    if ! cmp "$1" "$2"; then
        diff <(iconv -f WINDOWS-1251 -t UTF-8 "$1") <(iconv -f WINDOWS-1251 -t UTF-8 "$2") || true
        exit 1
    fi
}

# Inside the X server.

# The window whose title matches, once it is on screen.
window() {
    timeout "${2:-10}" xdotool search --sync --onlyvisible --name "$1" | head -n 1
}
# Stops unless the window gets an icon for task bars and switchers within a few seconds (the program sets
# it just after its first window is up).
has_icon() {
    local tries
    for tries in $(seq 50); do
        xprop -id "$1" _NET_WM_ICON | grep -q '_NET_WM_ICON(CARDINAL) = ' && return 0
        sleep 0.2
    done
    echo "window $1 has no icon" >&2
    exit 1
}
keys() {
    xdotool key --clearmodifiers --delay 40 "$@"
}

# How many sitting folders the data home holds; with $sittings_root set, the program is run with
# --sittings on that folder, which other stations may share: only this computer's sittings count there.
sitting_count() {
    local root="${sittings_root:-$XDG_DATA_HOME/tirvald/sittings}" name='*'
    [ -z "${sittings_root:-}" ] || name="*-$(hostname)-*"
    if [ -d "$root" ]; then find "$root" -mindepth 1 -maxdepth 1 -type d -name "$name" | wc -l; else echo 0; fi
}
# Stops unless the sittings folder holds $1 sitting folders: $2 says when.
sittings_are() {
    local count
    count=$(sitting_count)
    [ "$count" -eq "$1" ] || { echo "$count sitting folders $2, not $1" >&2; exit 1; }
}

# Waits past the program's guard after a change of question, in which input is ignored.
settle() {
    sleep 0.6
}

# Starts the program on exam.tst in the current folder ($program), enters the entries given in the array
# `entries` and focuses the main dialog ($exam). The entries are pasted, offered one after the other on
# the clipboard by $clipboard (tirvald_e2e_clipboard): typing Cyrillic would depend on the keyboard
# layout. The sitting's folder comes with the participant's entries, not before.
begin_sitting() {
    local before
    before=$(sitting_count)
    "$tirvald" ${sittings_root:+--sittings "$sittings_root"} exam.tst &
    program=$!
    trap 'kill "$program" 2>/dev/null || true' EXIT
    local participant
    participant=$(window 'Информация об участнике тестирования')
    sittings_are "$before" "in the participant dialog"
    has_icon "$participant"
    xdotool windowfocus --sync "$participant"
    # The caret starts in the full name.
    local offers holder index
    offers=$(mktemp)
    "$clipboard" "${entries[@]}" >"$offers" &
    holder=$!
    offered() {
        local _
        for _ in $(seq 100); do grep -qx "$1" "$offers" && return 0; sleep 0.1; done
        echo "the clipboard never said \"$1\"" >&2
        exit 1
    }
    for index in 0 1 2; do
        offered "ready $index"
        keys ctrl+v
        offered "served $index"
        [ "$index" = 2 ] || keys Tab
    done
    wait "$holder"
    rm -f "$offers"
    keys Return
    exam=$(window 'Программа тестирования')
    sittings_are $((before + 1)) "once the participant is accepted"
    xdotool windowfocus --sync "$exam"
}
