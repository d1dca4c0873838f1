#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""A try of the test from the teacher's editor, through to the report it shows, read through AT-SPI.

  editor_try_atspi.py EDITOR TIRVALD

On a script of two questions, F5 in the editor must start the participant program TIRVALD (found on the
PATH, as the build installs nothing beside the editor) on the packed text; the participant enters and
answers one question right and the other wrong by keys; once the program ends, the editor must show the
report of those answers in its dialog, the report the script named must be in the try's own folder, the
editor must have answered while the program ran, and closing the editor must take the try's folder away.

Runs in a scratch folder inside an X server and a D-Bus session with the accessibility bus
(run_atspi.sh sets them up). Every wait is bounded.
"""
import glob
import os
import subprocess
import sys

from atspi_tree import (ENTRIES, PARTICIPANT_TITLE, RESULT_TITLE, Atspi, children, find, focused, GLib, identify, keys,
                        pump, raise_window, role, run_teacher_check, started, states, text_of, wait_for, window)

WAIT_SECONDS = 30
SCRIPT = """<тест отчет=краткий файл=report.txt>
<вопрос код=1 время=40с баллы=2 тип=один>
Сколько будет 2+2?
<ответ верно>4</ответ>
<ответ>5</ответ>
</вопрос>
<вопрос код=2 время=40с баллы=2 тип=один>
Сколько будет 3+3?
<ответ верно>6</ответ>
<ответ>7</ответ>
</вопрос>
</тест>
"""
# Each question by its text: the answer ticked (0 or 1 from the top) and its block in the full report.
ANSWERS = {
    "Сколько будет 2+2?": (0, "Вопрос код=1 быллы за вопрос - 2\nСколько будет 2+2?\nПредставленные ответы:\n"
                              "(   верно)(   выбран)4\n(не верно)(не выбран)5\nРезультат: Зачтено + 2"),
    "Сколько будет 3+3?": (1, "Вопрос код=2 быллы за вопрос - 2\nСколько будет 3+3?\nПредставленные ответы:\n"
                              "(   верно)(не выбран)6\n(не верно)(   выбран)7\nРезультат: Не зачтено + (0)"),
}
IDENTITY = [f"ФИО: {ENTRIES[0][1]}", f"Группа: {ENTRIES[1][1]}", f"ID: {ENTRIES[2][1]}"]
SUMMARY = ["Было задано: 2", "Вы успели ответить на: 2", "Из них верно ответили на: 1",
           "Всего набрано балов 2 из 4 возможных. Т.е. 50%"]
BRIEF_REPORT = "".join(line + "\r\n" for line in IDENTITY + ["Краткая информация по прохождению теста:"] + SUMMARY)
FULL_HEAD = IDENTITY + ["Полная информация по прохождению теста:"] + SUMMARY
REPORT_TITLE, TRYING = "Отчёт о прохождении", "Прохождение теста..."


def editor_window(app):
    for child in children(app):
        if child is not None and child.get_name().startswith("quiz.txt") and "showing" in states(child):
            return child
    return None


def participant_program(editor_pid):
    """The participant program's accessible application and its process id, once its first dialog is up."""
    for app in children(Atspi.get_desktop(0)):
        try:
            if app is not None and app.get_process_id() != editor_pid and window(app, PARTICIPANT_TITLE):
                return app, app.get_process_id()
        except GLib.Error:  # an application leaving the bus meanwhile
            continue
    return None


def answer_questions(exam):
    """Starts the test and answers each question by keys from the answer list: a tick, then Enter."""
    question = find(exam, "text", "Текст вопроса")
    keys("Return")  # the start command, from the answer list
    asked = []

    def new_question():
        shown = text_of(question).strip()
        return shown if shown in ANSWERS and shown not in asked else None

    for _ in ANSWERS:
        text = wait_for("a question not asked yet", new_question, WAIT_SECONDS)
        asked.append(text)
        pump(0.6)  # past the moment after a change of question when input is ignored
        keys("Home", *["Down"] * ANSWERS[text][0], "space", "Return")
    return asked


def report_failures(shown):
    """What is wrong with the report text the editor shows: its head, then the blocks in any order (the
    program shuffles the questions)."""
    lines = shown.replace("\r\n", "\n").rstrip("\n").split("\n")
    failures = []
    if lines[:len(FULL_HEAD)] != FULL_HEAD:
        failures.append(f"the report shown begins {lines[:len(FULL_HEAD)]}, not {FULL_HEAD}")
    blocks = "\n".join(lines[len(FULL_HEAD):]).split("\n\n")
    if sorted(blocks) != sorted(block for _, block in ANSWERS.values()):
        failures.append(f"the report shown has the question blocks {blocks}")
    return failures


def check(editor, tirvald):
    failures = []
    with open("quiz.txt", "w", encoding="utf-8", newline="\n") as script:
        script.write(SCRIPT)
    # The try's folder is made in the temporary folder: one of this run's, to be looked into.
    os.makedirs("tmp")
    os.environ["TMPDIR"] = os.path.abspath("tmp")
    os.environ["PATH"] = os.path.dirname(os.path.abspath(tirvald)) + os.pathsep + os.environ["PATH"]

    process = subprocess.Popen([editor, "quiz.txt"])
    try:
        app = wait_for("the editor on the accessibility bus", lambda: started(process), WAIT_SECONDS)
        editor_main = wait_for("the editor's window", lambda: editor_window(app), WAIT_SECONDS)
        raise_window("quiz.txt")
        wait_for("the focus in the text", lambda: focused(app), WAIT_SECONDS)
        keys("F5")

        participant, pid = wait_for("the participant program", lambda: participant_program(process.pid),
                                    WAIT_SECONDS)
        if os.path.realpath(f"/proc/{pid}/exe") != os.path.realpath(tirvald):
            failures.append(f"F5 started {os.path.realpath(f'/proc/{pid}/exe')}, not {tirvald}")
        # The editor answers while the try runs, and says what it is doing.
        status = [node for node in children(editor_main) if role(node) == "status bar"]
        if not status or TRYING not in status[0].get_name():
            failures.append(f"the status bar does not say {TRYING!r} while the try runs")
        raise_window(PARTICIPANT_TITLE)
        exam = identify(participant)
        asked = answer_questions(exam)
        result = wait_for("the result window", lambda: window(participant, RESULT_TITLE), WAIT_SECONDS)
        lines = result.get_description().split("\n")
        if lines != SUMMARY:
            failures.append(f"after {asked} the result window reads {lines}, not {SUMMARY}")
        raise_window(RESULT_TITLE)
        keys("Return")

        # The editor's dialog with the report the sitting kept.
        dialog = wait_for("the report dialog", lambda: window(app, REPORT_TITLE), WAIT_SECONDS)
        shown = find(dialog, "text", REPORT_TITLE)
        if shown is None:
            return failures + ["the report dialog has no text named after it"]
        failures += report_failures(text_of(shown))
        # The report the script asked for, where the script said: in the try's working folder.
        named = glob.glob("tmp/*/work/report.txt")
        if len(named) != 1:
            failures.append(f"the try left {named} as the script's report")
        else:
            with open(named[0], "rb") as report:
                written = report.read()
            if written != BRIEF_REPORT.encode("cp1251"):
                failures.append(f"the script's report holds {written.decode('cp1251')!r}")
        if glob.glob("*.tst"):
            failures.append("the try packed beside the script")

        raise_window(REPORT_TITLE)
        keys("Escape")
        wait_for("the report dialog closed", lambda: window(app, REPORT_TITLE) is None, WAIT_SECONDS)
        raise_window("quiz.txt")
        keys("ctrl+q")
        try:
            process.wait(timeout=WAIT_SECONDS)
        except subprocess.TimeoutExpired:
            failures.append("Ctrl+Q after the try did not close the editor")
        left = os.listdir("tmp")
        if left:
            failures.append(f"the closed editor left {left} in the temporary folder")
    finally:
        process.terminate()
        process.wait(timeout=WAIT_SECONDS)
    return failures


if __name__ == "__main__":
    sys.exit(run_teacher_check(check, 2))
