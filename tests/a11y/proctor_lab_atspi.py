#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The proctor's window on a lab's shared sittings folder, read and driven through AT-SPI while the lab runs.

  proctor_lab_atspi.py PROCTOR TOOL SITTINGS LAB_SCRIPT SIGNALS

The lab test (tests/lab/network_lab.sh) runs the stations and tells this checker where it is through files in
SIGNALS; the checker answers through files there too:
  it writes "window"      once its window is up (the lab then starts another X server);
  it writes "watching"    once the table shows the thirty stations' participants, each running or finished,
                          P07 running at st-07 (the lab then kills station 7);
  it waits for "killed",  which holds when P07's journal last grew (on the server, to the nanosecond), then fails
                          unless P07's row turns "молчит" within 20 s of that last record
                          and later "прервано", the title counting the one sitting each time;
  it writes "interrupted" (the lab then moves P07's participant to the spare station);
  it waits for "moved",   then fails unless P07's row shows the spare station and a finished state;
  it waits for "done",    then fails unless every row equals the tool's `sittings --json` of SITTINGS (finished
                          with the same points and percent, at the same station) and the title counts nothing;
                          and "Собрать результаты", pressed by keys with P01's row current and given a folder
                          on the share, writes the results table and the stats page of the finished sittings of
                          LAB_SCRIPT's test byte for byte as `tirvald-tool results -o` and `stats --html` write
                          them from the same sitting folders, one complete row per sitting.
Every wait is bounded.
"""
import csv
import filecmp
import json
import os
import re
import subprocess
import sys
import time

from atspi_tree import (children, find, focused, keys, raise_window, role, run_teacher_check, started, states,
                        tab_to, wait_for, walk, words)
from gi.repository import Atspi, GLib
from proctor_atspi import ATTENTION_WORDS, COLUMNS, TABLE, TITLE, expected_row

WAIT_SECONDS = 60
STATIONS = [f"P{n:02}" for n in range(1, 31)]
HUNG = "P07"
SILENT, INTERRUPTED, RUNNING, FINISHED = "молчит", "прервано", "идёт", "завершено"
COLLECT = "Собрать результаты"
COLLECTED = "Собранные результаты"


class Lab:
    """The files through which the lab test and this checker tell each other where they are."""

    def __init__(self, folder):
        self.folder = folder

    def say(self, what):
        with open(os.path.join(self.folder, what + ".tmp"), "w") as signal:
            signal.write(f"{time.time()}\n")
        os.replace(os.path.join(self.folder, what + ".tmp"), os.path.join(self.folder, what))

    def said(self, what):
        """The figure the lab wrote with `what`."""
        with open(os.path.join(self.folder, what)) as signal:
            return float(signal.read())

    def heard(self, what, seconds):
        wait_for(f"the lab's {what!r}", lambda: os.path.exists(os.path.join(self.folder, what)), seconds)


def rows_now(table, participant=None):
    """The table's rows (or the participant's alone) cut to the columns the tool's list also gives, read cell
    by cell through the table's interface, which is quick enough to time a row's change by; none while the
    table reads its list anew, which takes the cells that were there away or leaves a row cut short."""
    # Cells are read anew: a cell's cached name stays what it was when its row's data changes.
    table.clear_cache()
    try:
        headers = [Atspi.Table.get_column_description(table, column)
                   for column in range(Atspi.Table.get_n_columns(table))]
        columns = [headers.index(column) for column in COLUMNS]

        def cell(row, column):
            return Atspi.Table.get_accessible_at(table, row, column).get_name()
        rows = range(Atspi.Table.get_n_rows(table))
        if participant is not None:
            rows = [row for row in rows if cell(row, columns[0]) == participant]
        return [tuple(cell(row, column) for column in columns) for row in rows]
    except (GLib.Error, ValueError, AttributeError):
        return []


def rows_by_name(table):
    return {row[0]: row for row in rows_now(table)}


def hung_row(table, wanted):
    """P07's row once `wanted` holds for it."""
    row = rows_now(table, HUNG)
    return row[0] if len(row) == 1 and wanted(row[0]) else None


def title(window):
    window.clear_cache()
    return window.get_name()


def attention_in_title(window):
    """The count the title gives, 0 when it gives none."""
    numbers = re.findall(r"\d+", title(window))
    return int(numbers[0]) if len(numbers) == 1 else (0 if not numbers else -1)


def watch_the_hung_station(window, table, lab, failures):
    """P07 silent within 20 s of its last record, then interrupted; the title counts it both times."""
    lab.heard("killed", WAIT_SECONDS)
    last = lab.said("killed")
    for word in (SILENT, INTERRUPTED):
        try:
            row = wait_for(f"P07 {word}", lambda: hung_row(table, lambda shown: shown[4] == word), WAIT_SECONDS)
        except AssertionError:
            failures.append(f"P07's row never read {word!r}: {rows_by_name(table).get(HUNG)}")
            return
        after = time.time() - last
        print(f"P07 read {word!r} {after:.1f} s after its last record; the title {title(window)!r}", flush=True)
        if word == SILENT and after > 20:
            failures.append(f"P07 read {SILENT!r} only {after:.1f} s after its last record")
        if word == INTERRUPTED and after < 30:
            failures.append(f"P07 read {INTERRUPTED!r} {after:.1f} s after its last record, before 30 s")
        if row[3] != "st-07":
            failures.append(f"P07's row names the station {row[3]!r} before the move")
        attention = sum(1 for shown in wait_for("the rows", lambda: rows_now(table), WAIT_SECONDS)
                        if shown[4].startswith(ATTENTION_WORDS))
        if attention != 1 or attention_in_title(window) != 1:
            failures.append(f"the title {title(window)!r} with {attention} sittings needing attention")


def tool_sittings(tool, sittings):
    listed = subprocess.run([tool, "sittings", "--json", sittings], capture_output=True, text=True, check=True,
                            timeout=WAIT_SECONDS)
    return json.loads(listed.stdout)


def collect_results(app, window, tool, listed, script, into, failures):
    """Collects the lab test's results by keys from P01's row into `into`, and compares them with the tool's."""
    raise_window(TITLE)
    if not tab_to(app, window, TABLE):
        failures.append("Tab never reached the table")
        return
    keys("ctrl+Home")
    if not tab_to(app, window, COLLECT):
        failures.append(f"Tab from the table never reached {COLLECT!r}")
        return
    keys("space")
    ask = wait_for("the folder dialog", lambda: next((child for child in children(app) if child is not None and
                                                      child.get_name().startswith("Папка для результатов теста")
                                                      and "showing" in states(child)), None), WAIT_SECONDS)
    test = ask.get_name().removeprefix("Папка для результатов теста ")
    field = wait_for("the focus in the folder dialog", lambda: focused(app), WAIT_SECONDS)
    if role(field) not in ("text", "entry") or not Atspi.EditableText.set_text_contents(field, into):
        failures.append(f"the folder dialog's focus is on a {role(field)!r}, not a field a folder can go into")
        return
    keys("Return")
    box = wait_for("the collected results' message", lambda: next(
        (node for node in children(app) if node is not None and node.get_name() == COLLECTED and
         "showing" in states(node)), None), WAIT_SECONDS)
    said = " ".join(node.get_name() for node, _ in walk(box) if role(node) == "label")
    keys("Return")
    ours = sorted(sitting["folder"] for sitting in listed if sitting.get("script") == script)
    stem = test.replace("#", "-")
    table, page = os.path.join(into, f"{stem}-results.csv"), os.path.join(into, f"{stem}-stats.html")
    if f"Завершённых сеансов теста {test}: {len(ours)}" not in words(said) or "Таблица результатов" not in said:
        failures.append(f"the collected results read {said!r} for {len(ours)} sittings of {test}")
    os.makedirs("by-tool", exist_ok=True)
    subprocess.run([tool, "results", "-o", "by-tool/results.csv", *ours], check=True, timeout=WAIT_SECONDS)
    subprocess.run([tool, "stats", "--html", "by-tool/stats.html", *ours], check=True, timeout=WAIT_SECONDS,
                   stdout=subprocess.DEVNULL)
    for written, by_tool in ((table, "by-tool/results.csv"), (page, "by-tool/stats.html")):
        if not os.path.isfile(written) or not filecmp.cmp(written, by_tool, shallow=False):
            failures.append(f"{written} is not what the tool writes from the same sittings ({by_tool})")
    # One row per sitting, each the whole report of a finished sitting: every question asked and answered,
    # the points and percent the tool's listing gives.
    with open(table, encoding="utf-8", newline="") as written:
        rows = sorted((row["name"], row["layout"], row["asked"], row["answered"], row["points"], row["possible"],
                       row["percent"]) for row in csv.DictReader(written))
    listed_rows = sorted((s["name"], "full", str(s["questions"]), str(s["questions"]), str(s["score"]["points"]),
                          str(s["score"]["possible"]), s["score"]["percent"]) for s in listed
                         if s.get("script") == script)
    if rows != listed_rows:
        failures.append(f"the results table holds {rows}, the tool's listing {listed_rows}")
    print(f"collected {len(rows)} sittings of {test} into {into} as the tool writes them", flush=True)


def check(proctor, tool, sittings, script, signals):
    failures = []
    lab = Lab(signals)
    # The tool's stats, run by the window, print their table too.
    process = subprocess.Popen([proctor, sittings], stdout=subprocess.DEVNULL)
    try:
        app = wait_for("the proctor on the accessibility bus", lambda: started(process), WAIT_SECONDS)
        window = wait_for("the proctor's window", lambda: next(
            (child for child in children(app) if child is not None and child.get_name().startswith(TITLE)), None),
                          WAIT_SECONDS)
        raise_window(TITLE)
        lab.say("window")
        table = find(window, "table", TABLE)
        if table is None:
            return [f"the window has no table {TABLE!r}"]

        def thirty_seen():
            shown = rows_by_name(table)
            return (all(name in shown and shown[name][4].startswith((RUNNING, FINISHED)) for name in STATIONS)
                    and shown[HUNG][3:] == ("st-07", RUNNING))
        try:
            wait_for("the thirty stations' sittings", thirty_seen, WAIT_SECONDS)
        except AssertionError:
            return [f"the table shows {rows_now(table)}"]
        print(f"the window shows the thirty stations' sittings; the title {title(window)!r}", flush=True)
        lab.say("watching")

        watch_the_hung_station(window, table, lab, failures)
        lab.say("interrupted")
        lab.heard("moved", WAIT_SECONDS)
        try:
            wait_for("P07 finished at the spare", lambda: hung_row(
                table, lambda shown: shown[3] == "spare" and shown[4].startswith(FINISHED)), WAIT_SECONDS)
        except AssertionError:
            failures.append(f"after the move P07's row reads {rows_by_name(table).get(HUNG)}")

        lab.heard("done", 3 * WAIT_SECONDS)
        listed = tool_sittings(tool, sittings)
        expected = sorted(expected_row(sitting) for sitting in listed)
        try:
            wait_for("every sitting as the tool lists it", lambda: sorted(rows_now(table)) == expected,
                     WAIT_SECONDS)
        except AssertionError:
            failures.append(f"the table shows {sorted(rows_now(table))}, the tool {expected}")
        if title(window) != TITLE:
            failures.append(f"the title {title(window)!r} with every sitting finished")
        print(f"the window shows all {len(expected)} sittings as the tool lists them", flush=True)
        into = os.path.join(os.path.dirname(sittings), "collected")
        os.makedirs(into, exist_ok=True)
        collect_results(app, window, tool, listed, script, into, failures)
    finally:
        process.terminate()
        process.wait(timeout=WAIT_SECONDS)
    return failures


if __name__ == "__main__":
    sys.exit(run_teacher_check(check, 5))
