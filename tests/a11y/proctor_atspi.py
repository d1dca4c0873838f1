#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The proctor's view read and driven through AT-SPI, as a screen reader user works in it.

  proctor_atspi.py PROCTOR STATION TOOL

Three stations (STATION, the lab test's headless one) write a sittings folder: one finishes, one stops
after two answers and has been silent for two minutes, one goes on. Fails unless: every control of the
window has a name; the status bar reads the folder and what its file system honours; the table shows
each sitting with the participant, group, code, station and state the tool's `sittings` list gives, in
Russian words; the title counts the one interrupted sitting; Tab reaches the table; on the rows of the finished and the interrupted sitting, Enter opens the details
with the answers the tool's report of that sitting holds (and the kept report itself when finished),
and Escape closes them with the focus back on the table.

Runs in a scratch folder inside an X server and a D-Bus session with the accessibility bus
(run_atspi.sh sets them up). Every wait is bounded.
"""
import json
import os
import re
import subprocess
import sys
import time

from atspi_tree import (check_control_names, children, describe, find, focused, keys, raise_window, role, rows_of,
                        run_teacher_check, started, states, tab_to, text_of, wait_for, words)

WAIT_SECONDS = 20
TITLE = "Tirvald: наблюдение"
TABLE = "Сеансы"
DETAILS = "Подробно о сеансе"
COLUMNS = ("Участник", "Группа", "Код", "Станция", "Состояние")
STATE_WORDS = {"running": "идёт", "interrupted": "прервано", "finished": "завершено"}
# The states a proctor is called to, which the title counts.
ATTENTION_WORDS = ("молчит", "прервано", "журнал повреждён")


def station(program, name, host, *options):
    return [program, "--sittings", "sittings", "--script", "exam.tst", "--host", host, "--name", name,
            "--second-ms", "1", "--think", "1", *options]


def write_sittings(program):
    """Ivanov finished, Petrov interrupted after two answers and silent since, Sidorov's station still
    going: the last returned, to be stopped at the end."""
    os.mkdir("sittings")
    subprocess.run([program, "--write-script", "exam.tst"], check=True, timeout=WAIT_SECONDS)
    subprocess.run(station(program, "Ivanov", "st1"), check=True, timeout=WAIT_SECONDS, stdout=subprocess.DEVNULL)
    subprocess.run(station(program, "Petrov", "st2", "--leave-after", "2"), check=True, timeout=WAIT_SECONDS,
                   stdout=subprocess.DEVNULL)
    # Its last record two minutes old, as a station that died then leaves it.
    past = time.time() - 120
    for folder in os.listdir("sittings"):
        if "-st2-" in folder:
            os.utime(os.path.join("sittings", folder, "sitting.journal"), (past, past))
    running = subprocess.Popen(station(program, "Sidorov", "st3", "--second-ms", "200", "--hang-after", "1"),
                               stdout=subprocess.PIPE, text=True)
    said = [running.stdout.readline().strip() for _ in range(2)]
    if said != ["new", "hanging"]:
        running.kill()
        raise AssertionError(f"the running station said {said}")
    return running


def tool_sittings(tool):
    listed = subprocess.run([tool, "sittings", "--json", "sittings"], capture_output=True, text=True, check=True,
                            timeout=WAIT_SECONDS)
    return json.loads(listed.stdout)


def expected_row(sitting):
    state = STATE_WORDS[sitting["state"]]
    if "score" in sitting:
        score = sitting["score"]
        state += f", {score['points']} из {score['possible']} баллов ({score['percent']}%)"
    # A sitting that moved is shown at the station it went on at.
    return (sitting["name"], sitting["group"], sitting["code"], sitting.get("station", sitting["host"]), state)


def shown_columns(table):
    """The table's rows cut to the columns the tool's list also gives, by their headers."""
    headers = [node.get_name() for node in children(table) if node is not None and role(node) == "table column header"]
    if not all(column in headers for column in COLUMNS):
        return []
    return [tuple(row[headers.index(column)] for column in COLUMNS) for row in rows_of(table)]


def recorded_answers(tool, folder):
    """Each question code's answers as the tool's full report of the sitting gives them: the numbers of
    the chosen answers, or None when none was given."""
    report = subprocess.run([tool, "sittings", "--report", folder, "--full"], capture_output=True, check=True,
                            timeout=WAIT_SECONDS).stdout.decode("cp1251")
    answers = {}
    for block in report.split("Вопрос код=")[1:]:
        code = int(re.match(r"\d+", block)[0])
        marks = [line for line in block.splitlines() if line.startswith("(")]
        chosen = [str(number) for number, line in enumerate(marks, 1) if "(   выбран)" in line]
        answers[code] = None if "Ответ не получен!" in block else chosen
    return answers


def shown_answers(details):
    """Each question code's answers as the details list them."""
    answers = {}
    for line in details.splitlines():
        found = re.fullmatch(r"\d+\. вопрос код (\d+): (.*), \d+ с", line)
        if found:
            answers[int(found[1])] = None if found[2] == "нет ответа" else found[2].removeprefix("ответы ").split(", ")
    return answers


def details_window(app, name):
    for child in children(app):
        if child is not None and child.get_name() == f"Сеанс участника {name}" and "showing" in states(child):
            return child
    return None


def check_details(app, tool, sitting, failures):
    """Enter on the current row, which is `sitting`'s: its details, then Escape back to the table."""
    keys("Return")
    try:
        dialog = wait_for(f"{sitting['name']}'s details", lambda: details_window(app, sitting["name"]), WAIT_SECONDS)
    except AssertionError:
        failures.append(f"Enter on {sitting['name']}'s row opened no details")
        return
    check_control_names(dialog, failures)
    details = text_of(find(dialog, "text", DETAILS))
    expected = recorded_answers(tool, sitting["folder"])
    if shown_answers(details) != expected or not expected:
        failures.append(f"{sitting['name']}'s details show {shown_answers(details)}, the tool's report {expected}")
    if sitting["state"] == "finished":
        kept = subprocess.run([tool, "report", os.path.join(sitting["folder"], "sitting-report.txt")],
                              capture_output=True, text=True, check=True, timeout=WAIT_SECONDS).stdout
        if words(kept) not in words(details):
            failures.append(f"{sitting['name']}'s details do not hold the kept report {kept!r}")
    keys("Escape")
    try:
        wait_for("the details closed", lambda: details_window(app, sitting["name"]) is None, WAIT_SECONDS)
        # With no window manager to hand it back, the main window is given the keyboard again.
        raise_window(TITLE)
        wait_for("the focus back on the table", lambda: getattr(focused(app), "get_name", str)() == TABLE,
                 WAIT_SECONDS)
    except AssertionError as error:
        now = focused(app)
        failures.append(f"Escape on {sitting['name']}'s details: {error}; the focus is on "
                        f"{describe(now, 0) if now else 'nothing'}")


def check(proctor, station_program, tool):
    failures = []
    running = write_sittings(station_program)
    process = None
    try:
        sittings = sorted(tool_sittings(tool), key=lambda sitting: sitting["name"])
        if [s["state"] for s in sittings] != ["finished", "interrupted", "running"]:
            return [f"the stations left {sittings}"]
        folder = os.path.abspath("sittings")
        process = subprocess.Popen([proctor, folder])
        app = wait_for("the proctor on the accessibility bus", lambda: started(process), WAIT_SECONDS)
        window = wait_for("the proctor's window", lambda: next(
            (child for child in children(app) if child is not None and child.get_name().startswith(TITLE)), None),
                          WAIT_SECONDS)
        raise_window(TITLE)
        table = find(window, "table", TABLE)
        if table is None:
            return [f"the window has no table {TABLE!r}"]
        expected = [expected_row(sitting) for sitting in sittings]
        try:
            wait_for("the sittings in the table", lambda: shown_columns(table) == expected, WAIT_SECONDS)
        except AssertionError:
            failures.append(f"the table shows {shown_columns(table)}, the tool {expected}")
        attention = sum(1 for row in shown_columns(table) if row[-1].startswith(ATTENTION_WORDS))
        if re.findall(r"\d+", window.get_name()) != [str(attention)] or attention != 1:
            failures.append(f"the title {window.get_name()!r} for {attention} sittings needing attention")
        check_control_names(window, failures)
        # The status bar's labels are named for what they tell and tell it in their descriptions.
        told = {node.get_name(): node.get_description() for node in children(find(window, "status bar") or window)
                if node is not None and role(node) == "label"}
        if told.get("Папка сеансов") != f"Папка сеансов: {folder}" or not told.get(
                "Что поддерживает файловая система папки", "").startswith("Файловая система:"):
            failures.append(f"the status bar tells {told}")

        # Tab from wherever the window starts reaches the table; every control on the way has a name.
        if not tab_to(app, window, TABLE):
            return failures + [f"Tab never reached the table; the focus is on {describe(focused(app), 0)}"]
        # The table sorted by participant: Ivanov's row first, then Petrov's.
        keys("ctrl+Home")
        check_details(app, tool, sittings[0], failures)
        keys("Down")
        check_details(app, tool, sittings[1], failures)
    finally:
        if process is not None:
            process.terminate()
            process.wait(timeout=WAIT_SECONDS)
        running.kill()
        running.wait(timeout=WAIT_SECONDS)
    return failures


if __name__ == "__main__":
    sys.exit(run_teacher_check(check, 3))
