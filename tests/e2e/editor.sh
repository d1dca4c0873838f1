#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The editor from the keyboard: a script with a Latin letter in a keyword opens with that finding
# (F8 puts the caret on the letter: with no finding it stays at the start, and the fix below would
# break the first tag instead); typing the Cyrillic letter there fixes it, Ctrl+B saves and packs,
# and the packed test loads cleanly in the tool.
#   editor.sh <tirvald-editor> <tirvald-tool> <tirvald_e2e_clipboard>
set -euo pipefail

editor=$1
tool=$2
clipboard=$3
source "$(dirname "$0")/common.sh"
need_tools xvfb-run xdotool

make_work
export XDG_CONFIG_HOME="$work/config"
cd "$work"
# The fourth line's "oтвет" starts with a Latin o; fixed, it is the Cyrillic word and nothing else changes.
script='<тест файл=r.txt>\n<вопрос код=1 время=1м баллы=1 тип=один>\nВопрос?\n<%sтвет верно>4</ответ>\n<ответ>5</ответ>\n</вопрос>\n</тест>\n'
# shellcheck disable=SC2059
printf "$script" o >quiz.txt
# shellcheck disable=SC2059
printf "$script" о >fixed.txt
"$tool" check --plain quiz.txt 2>"$work/before" >/dev/null || true
grep -q '^quiz.txt:4:2: ' "$work/before" || { cat "$work/before"; echo "the slip is not at 4:2" >&2; exit 1; }

# Inside the X server. Each step waits for what it needs: the window, the clipboard's offer, the
# packed file; the Cyrillic letter is pasted, as typing it would depend on the keyboard layout.
xvfb-run -a bash -c '
    source "$1"
    "$2" quiz.txt &
    program=$!
    trap "kill $program 2>/dev/null || true" EXIT
    win=$(window "quiz.txt" 30)
    [ -n "$win" ] || { echo "the editor window never came up" >&2; exit 1; }
    xdotool windowfocus --sync "$win"
    keys F8 Delete
    offers=$(mktemp)
    "$3" "о" >"$offers" &
    holder=$!
    for _ in $(seq 100); do grep -qx "ready 0" "$offers" && break; sleep 0.1; done
    keys ctrl+v
    for _ in $(seq 100); do grep -qx "served 0" "$offers" && break; sleep 0.1; done
    wait "$holder"
    keys ctrl+b
    for _ in $(seq 300); do [ -s quiz.tst ] && break; sleep 0.1; done
    [ -s quiz.tst ] || { echo "Ctrl+B wrote no quiz.tst" >&2; exit 1; }
    keys ctrl+q
    for _ in $(seq 200); do kill -0 "$program" 2>/dev/null || break; sleep 0.1; done
    trap - EXIT
    wait "$program"
' edit "$(dirname "$0")/common.sh" "$editor" "$clipboard"

cmp quiz.txt fixed.txt || { diff fixed.txt quiz.txt || true; echo "the saved script is not the fixed one" >&2; exit 1; }
"$tool" check quiz.tst 2>"$work/after" >/dev/null || { cat "$work/after"; echo "the packed test does not load" >&2; exit 1; }
[ ! -s "$work/after" ] || { cat "$work/after"; echo "the packed test still has findings" >&2; exit 1; }
