#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The teacher's editor read and driven through AT-SPI, as a screen reader user works in it.

  editor_atspi.py EDITOR TOOL

On a script whose answer tag starts with a Latin "o", fails unless: every control of the window has a
name; the problems list shows the tool's own findings on the script (kind, line:column, message);
Shift+Tab takes the focus from the text through both lists and back, and Tab goes forward from the lists;
F8 puts the caret on the slip; once the letter is typed over, the problems list empties and the outline
counts both answers; Ctrl+S writes the script as it was with only that letter changed, and the title
stops marking unsaved changes.

Runs in a scratch folder inside an X server and a D-Bus session with the accessibility bus
(run_atspi.sh sets them up). Every wait is bounded.
"""
import re
import subprocess
import sys

from gi.repository import GLib

from atspi_tree import (Atspi, check_control_names, children, describe, find, focused, keys, raise_window, rows_of,
                        run_teacher_check, started, states, text_of, wait_for)

WAIT_SECONDS = 20
SCRIPT = ("<тест файл=r.txt>\n<вопрос код=1 время=1м баллы=1 тип=один>\nВопрос?\n<{}твет верно>4</ответ>\n"
          "<ответ>5</ответ>\n</вопрос>\n</тест>\n")
SLIP_LINE, SLIP_COLUMN = 4, 2
TEXT, PROBLEMS, OUTLINE, COUNT = "Текст сценария", "Ошибки", "Структура вопросов", "Число ошибок"
PREVIEW = "Просмотр"


def tool_findings(tool):
    """The findings `check --plain` prints, each as the problems list's row: kind, line:column, message."""
    run = subprocess.run([tool, "check", "--plain", "quiz.txt"], capture_output=True, text=True,
                         timeout=WAIT_SECONDS)
    found = [re.fullmatch(r"quiz\.txt:(\d+):(\d+): ([^:]+): (.*)", line) for line in run.stderr.splitlines()]
    return [(m[3], f"{m[1]}:{m[2]}", m[4]) for m in found if m]


def rows_while_refilled(view):
    """The view's rows; None while it is refilled after a check, when a row can go between being
    listed and being read."""
    try:
        return rows_of(view)
    except GLib.Error:
        return None


def editor_window(app):
    for child in children(app):
        if child is not None and child.get_name().startswith("quiz.txt") and "showing" in states(child):
            return child
    return None


def offset_of(text, line, column):
    """The character offset of a 1-based line and column."""
    return sum(len(earlier) + 1 for earlier in text.split("\n")[:line - 1]) + column - 1


def focus_after(app, key, before):
    """Presses `key` and returns the control that takes the focus from `before`."""
    keys(key)
    return wait_for(f"the focus to leave {before.get_name()!r} on {key}",
                    lambda: (lambda now: now if now is not None and now.get_name() != before.get_name() else None)(
                        focused(app)), WAIT_SECONDS)


def check_keyboard_paths(app, failures):
    """Shift+Tab goes from the text through the two lists and the preview and back to it; Tab retraces
    the way from them. Tab is never pressed in the text, where it is a character."""
    start = wait_for("the focus in the text", lambda: focused(app), WAIT_SECONDS)
    if start.get_name() != TEXT:
        failures.append(f"the editor opens with the focus on {describe(start, 0)}")
        return
    backwards = [start]
    parts = [PROBLEMS, OUTLINE, PREVIEW]
    for _ in range(len(parts) + 1):
        backwards.append(focus_after(app, "shift+Tab", backwards[-1]))
    names = [node.get_name() for node in backwards]
    if sorted(names[1:-1]) != sorted(parts) or names[-1] != TEXT:
        failures.append(f"Shift+Tab from the text goes through {names}")
        return
    forwards = [focus_after(app, "shift+Tab", backwards[-1])]
    forwards.append(focus_after(app, "shift+Tab", forwards[-1]))
    for _ in range(2):
        forwards.append(focus_after(app, "Tab", forwards[-1]))
    if [node.get_name() for node in forwards] != [names[1], names[2], names[1], TEXT]:
        failures.append(f"Tab does not retrace Shift+Tab's way {names}: {[n.get_name() for n in forwards]}")


def check(editor, tool):
    failures = []
    original, fixed = SCRIPT.format("o"), SCRIPT.format("о")
    with open("quiz.txt", "w", encoding="utf-8", newline="\n") as script:
        script.write(original)
    expected = tool_findings(tool)
    if (f"{SLIP_LINE}:{SLIP_COLUMN}") not in [place for _, place, _ in expected]:
        return [f"the tool does not find the slip at {SLIP_LINE}:{SLIP_COLUMN}: {expected}"]

    process = subprocess.Popen([editor, "quiz.txt"])
    try:
        app = wait_for("the editor on the accessibility bus", lambda: started(process), WAIT_SECONDS)
        window = wait_for("the editor's window", lambda: editor_window(app), WAIT_SECONDS)
        raise_window("quiz.txt")
        parts = {name: find(window, kind, name)
                 for kind, name in (("text", TEXT), ("tree", PROBLEMS), ("table", OUTLINE), ("label", COUNT))}
        missing = [name for name, node in parts.items() if node is None]
        if missing:
            return [f"the window has no {missing}"]
        text, problems, outline, count = (parts[name] for name in (TEXT, PROBLEMS, OUTLINE, COUNT))

        # The slip found: the list shows the tool's own findings, the status bar counts them.
        try:
            wait_for("the tool's findings in the problems list", lambda: rows_while_refilled(problems) == expected,
                     WAIT_SECONDS)
        except AssertionError:
            failures.append(f"the problems list shows {rows_of(problems)}, not the tool's {expected}")
        if str(len(expected)) not in count.get_description():
            failures.append(f"the problem count reads {count.get_description()!r} for {len(expected)} findings")
        check_control_names(window, failures)
        check_keyboard_paths(app, failures)

        # F8 from the start of the text: the caret on the slip.
        slip = offset_of(original, SLIP_LINE, SLIP_COLUMN)
        keys("F8")
        try:
            wait_for("the caret on the slip", lambda: Atspi.Text.get_caret_offset(text) == slip, WAIT_SECONDS)
        except AssertionError:
            return failures + [f"F8 put the caret at {Atspi.Text.get_caret_offset(text)}, not {slip}"]

        # The Latin letter deleted with a key; the Cyrillic one typed as assistive technology types it (no
        # keyboard layout needs Cyrillic keys). Qt's bridge takes the length in characters.
        keys("Delete")
        wait_for("the letter deleted", lambda: len(text_of(text)) == len(original) - 1, WAIT_SECONDS)
        if not Atspi.EditableText.insert_text(text, slip, "о", 1):
            return failures + ["the text took no typed letter"]
        try:
            wait_for("the problems list emptied", lambda: rows_while_refilled(problems) == [], WAIT_SECONDS)
        except AssertionError:
            failures.append(f"the fixed script still lists {rows_of(problems)}")
        if re.search(r"\d", count.get_description()):
            failures.append(f"the problem count reads {count.get_description()!r} with no findings")
        # Code 1 with its two answers, one of them right.
        rows = rows_of(outline)
        if len(rows) != 1 or (rows[0][0], rows[0][4], rows[0][5]) != ("1", "2", "1"):
            failures.append(f"the outline of the fixed script reads {rows}")
        if "*" not in window.get_name():
            failures.append(f"the title {window.get_name()!r} does not mark the change")

        keys("ctrl+s")

        def saved():
            with open("quiz.txt", encoding="utf-8", newline="") as script:
                return script.read() == fixed

        try:
            wait_for("the fixed script saved", saved, WAIT_SECONDS)
        except AssertionError:
            with open("quiz.txt", encoding="utf-8", newline="") as script:
                failures.append(f"Ctrl+S left {script.read()!r}, not {fixed!r}")
        try:
            wait_for("the title unmarked", lambda: "*" not in window.get_name(), WAIT_SECONDS)
        except AssertionError:
            failures.append(f"the saved script's title is {window.get_name()!r}")
        # Saved, it closes without a question.
        keys("ctrl+q")
        try:
            process.wait(timeout=WAIT_SECONDS)
        except subprocess.TimeoutExpired:
            failures.append("Ctrl+Q on the saved script did not close the editor")
    finally:
        process.terminate()
        process.wait(timeout=WAIT_SECONDS)
    return failures


if __name__ == "__main__":
    sys.exit(run_teacher_check(check, 2))
