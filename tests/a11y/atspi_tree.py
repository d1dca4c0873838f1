#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Reads the real program through AT-SPI, as a screen reader does.

  atspi_tree.py dump  TIRVALD SCRIPT   prints each window's tree: role, name, description, states
  atspi_tree.py check TIRVALD SCRIPT   fails on a focusable control without a name or a fitting role,
                                       an answer that is not a named checkable item checked as ticked,
                                       a tick with Space that sends no checked state change of the right
                                       value, a warning announced other than once per question, blank
                                       entries taken, a new question not announced with its number and
                                       text, a double Enter that answers twice, a result window whose
                                       four lines cannot be read, or a test that keys alone cannot finish

Run inside an X server and a D-Bus session with the accessibility bus (run_atspi.sh sets them up).
Every wait is bounded.
"""
import os
import shutil
import subprocess
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

WAIT_SECONDS = 60
PARTICIPANT_TITLE = "Информация об участнике тестирования"
EXAM_TITLE = "Программа тестирования Тирвальд"
RESULT_TITLE = "Результаты:"
WARNING = "ВНИМАНИЕ!! Осталось меньше 10 секунд!!!"
ENTRIES = (("Фамилия Имя Отчество", "Иванов Иван"), ("Группа", "ИС-21"), ("Код", "307"))
EMPTY_MESSAGES = ("Не указана фамилия...", "Не указана группа...", "Не указан код...")


def pump(seconds):
    """Lets AT-SPI events arrive for a while."""
    end = time.monotonic() + seconds
    context = GLib.MainContext.default()
    while time.monotonic() < end:
        while context.iteration(False):
            pass
        time.sleep(0.02)


def wait_for(what, probe, seconds=WAIT_SECONDS):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        pump(0.1)
        found = probe()
        if found:
            return found
    raise AssertionError(f"timed out after {seconds} s waiting for {what}")


def states(node):
    state_set = node.get_state_set()
    return {Atspi.StateType(s).value_nick for s in state_set.get_states()}


def role(node):
    return node.get_role_name()


def children(node):
    try:
        return [node.get_child_at_index(i) for i in range(node.get_child_count())]
    except GLib.Error:
        return []


def walk(node, depth=0):
    yield node, depth
    for child in children(node):
        if child is not None:
            yield from walk(child, depth + 1)


def application(pid):
    desktop = Atspi.get_desktop(0)
    for app in children(desktop):
        try:
            if app is not None and app.get_process_id() == pid:
                return app
        except GLib.Error:
            continue
    return None


def started(process):
    """The program's accessible application once it is on the bus; fails at once if it has ended."""
    if process.poll() is not None:
        raise AssertionError(f"the program ended with exit code {process.returncode} before it could be read")
    return application(process.pid)


def window(app, title):
    for child in children(app):
        if child is not None and child.get_name() == title and "showing" in states(child):
            return child
    return None


def describe(node, depth):
    fields = [role(node), repr(node.get_name())]
    if node.get_description():
        fields.append("description=" + repr(node.get_description()))
    fields.append("[" + " ".join(sorted(states(node) - {"enabled", "sensitive", "visible", "showing"})) + "]")
    return "  " * depth + " ".join(fields)


def dump(node):
    for child, depth in walk(node):
        print(describe(child, depth))


def walk_controls(node):
    """The nodes under `node` without the items of item views: a view's current item says it is focused
    even while its view is not, and an item's name is its data, which may be blank."""
    yield node
    if "manages-descendants" in states(node):
        return
    for child in children(node):
        if child is not None:
            yield from walk_controls(child)


def focused(app):
    """The control that has the keyboard focus."""
    for node in walk_controls(app):
        if "focused" in states(node):
            return node
    return None


def tab_to(app, window_node, name, presses=8):
    """Presses Tab until the control named `name` has the focus, at most `presses` times; whether it got there."""
    for _ in range(presses):
        if (focused(app) or window_node).get_name() == name:
            return True
        keys("Tab")
        wait_for("a control with the focus", lambda: focused(app))
    return (focused(app) or window_node).get_name() == name


def keys(*names):
    subprocess.run(["xdotool", "key", "--clearmodifiers", "--delay", "60", *names], check=True, timeout=WAIT_SECONDS)


def raise_window(title):
    found = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name", title],
                           check=True, timeout=WAIT_SECONDS, capture_output=True, text=True).stdout.split()
    subprocess.run(["xdotool", "windowfocus", "--sync", found[0]], check=True, timeout=WAIT_SECONDS)


class Events:
    """Collects AT-SPI events of the given kinds."""

    def __init__(self, *kinds):
        self.seen = []
        self._listener = Atspi.EventListener.new(self._on_event)
        for kind in kinds:
            self._listener.register(kind)

    def _on_event(self, event):
        try:
            source_role = role(event.source)
            source_name = event.source.get_name()
        except GLib.Error:
            source_role, source_name = "", ""
        # A changed description comes as the source's description; any_data does not carry strings here.
        said = event.source.get_description() if "description" in event.type else event.any_data
        self.seen.append((event.type, event.detail1, source_role, source_name, said))

    def take(self):
        seen, self.seen = self.seen, []
        return seen


FITTING_ROLES = {
    "push button": {"push button"},
    "text": {"text", "entry"},
    "list": {"list"},
    "list item": {"list item", "check box"},
}


# Controls a screen reader reads by their names when they are acted on, whether or not they take the focus.
ACTED_ON_ROLES = {"push button", "menu item", "check box", "radio button", "combo box", "page tab", "toggle button"}


def reachable(node):
    node_states = states(node)
    return "focusable" in node_states and "showing" in node_states


def check_control_names(window_node, failures):
    """Every control of the window that the keyboard reaches or a user acts on has a name."""
    for node in walk_controls(window_node):
        if (reachable(node) or role(node) in ACTED_ON_ROLES) and not node.get_name().strip():
            failures.append(f"{role(node)} without a name: {describe(node, 0)}")


def check_focusable_names(window_node, failures):
    check_control_names(window_node, failures)
    for node, _ in walk(window_node):
        if reachable(node) and not any(role(node) in fitting for fitting in FITTING_ROLES.values()):
            failures.append(f"focusable control with an unexpected role: {describe(node, 0)}")


def checkable(node):
    """As a screen reader takes it: the checkable state, or a role that is checkable by its kind (Qt's bridge
    does not pass the checkable state on)."""
    return "checkable" in states(node) or role(node) == "check box"


def answers_of(exam):
    answer_list = find(exam, "list", "Ответы")
    return children(answer_list) if answer_list is not None else []


def check_answers(exam, ticked, failures):
    """Every answer is a named checkable item, checked exactly where `ticked` says."""
    for index, answer in enumerate(answers_of(exam)):
        if not answer.get_name().strip() or not checkable(answer) or role(answer) not in FITTING_ROLES["list item"]:
            failures.append(f"answer {index} is not a named checkable item: {describe(answer, 0)}")
        if ("checked" in states(answer)) != (index in ticked):
            failures.append(f"answer {index} shows checked={'checked' in states(answer)}: {describe(answer, 0)}")


def words(text):
    """The text with each run of white space as one blank: lines are broken differently in a box."""
    return " ".join(text.split())


def text_of(node):
    return node.get_text_iface().get_text(0, -1) if node is not None else ""


def rows_of(view):
    """The rows of a table or tree view, each a tuple of its cells' texts in column order."""
    nodes = [node for node in children(view) if node is not None]
    width = sum(1 for node in nodes if role(node) == "table column header")
    cells = [node.get_name() for node in nodes if role(node) == "table cell"]
    return [tuple(cells[start:start + width]) for start in range(0, len(cells), width)] if width else []


def press(exam, name):
    button = find(exam, "push button", name)
    button.get_action_iface().do_action(0)


def find(node, wanted_role, name=None):
    for child, _ in walk(node):
        if role(child) == wanted_role and (name is None or child.get_name() == name):
            return child
    return None


def identify(app, lead=()):
    """Puts the entries into the participant dialog's fields through their editable text, as assistive
    technology can (no keyboard layout needs Cyrillic keys), then Enter; returns the main dialog.
    lead: keys that bring the caret to the name field first."""
    if lead:
        keys(*lead)
    participant = window(app, PARTICIPANT_TITLE)
    for caption, entry in ENTRIES:
        field = find(participant, "text", caption)
        if field is None or not field.get_editable_text_iface().set_text_contents(entry):
            raise AssertionError(f"cannot enter {entry!r} into {caption!r}")
    keys("Return")
    exam = wait_for("the main dialog", lambda: window(app, EXAM_TITLE))
    raise_window(EXAM_TITLE)
    return exam


def journal_answers():
    """How many answers the sitting's journal holds."""
    root = os.path.join(os.environ["XDG_DATA_HOME"], "tirvald", "sittings")
    count = 0
    for folder in os.listdir(root) if os.path.isdir(root) else []:
        path = os.path.join(root, folder, "sitting.journal")
        if os.path.isfile(path):
            with open(path, "rb") as journal:
                count += sum(1 for line in journal if b" answer " in line)
    return count


def shown_anywhere(app, name):
    for node, _ in walk(app):
        if node.get_name() == name and "showing" in states(node):
            return node
    return None


def refuse_blanks(app, failures):
    """Entries of blanks only: each is named as empty, one message box after the other, and the dialog
    stays."""
    keys("space", "space", "Tab", "space", "Tab", "space", "Return")
    for message in EMPTY_MESSAGES:
        try:
            wait_for(f"the message {message!r}", lambda: shown_anywhere(app, message), 20)
        except AssertionError:
            failures.append(f"blank entries were not refused with {message!r}")
            return
        keys("Return")
        wait_for(f"the message {message!r} closed", lambda: not shown_anywhere(app, message), 20)
    if window(app, PARTICIPANT_TITLE) is None:
        failures.append("the participant dialog closed on blank entries")
    raise_window(PARTICIPANT_TITLE)


def check(program, script):
    failures = []
    process = subprocess.Popen([program, script])
    try:
        app = wait_for("the program on the accessibility bus", lambda: started(process))
        participant = wait_for("the participant dialog", lambda: window(app, PARTICIPANT_TITLE))
        raise_window(PARTICIPANT_TITLE)
        check_focusable_names(participant, failures)
        caret = wait_for("the focus in the participant dialog", lambda: focused(app))
        if caret.get_name() != "Фамилия Имя Отчество":
            failures.append(f"the participant dialog opens with the focus on {describe(caret, 0)}")
        refuse_blanks(app, failures)
        exam = identify(app)
        start_focus = wait_for("the focus in the main dialog", lambda: focused(app))
        if role(start_focus) != "list":
            failures.append(f"the main dialog opens with the focus on {describe(start_focus, 0)}")
        events = Events("object:state-changed:checked", "object:property-change:accessible-description")
        keys("Return")  # the start command, from the answer list
        answers = wait_for("the first question's answers", lambda: answers_of(exam))[0]
        question = find(exam, "text", "Текст вопроса")
        # The new question is said with its number and its text.
        try:
            wait_for("the new question announced",
                     lambda: [e for e in events.seen if "description" in e[0] and "Вопрос 1 из" in str(e[4])
                              and words(text_of(question)) in words(str(e[4]))], 20)
        except AssertionError:
            failures.append(f"the first question was not announced: {events.seen}")
        pump(0.5)  # past the moment after a change of question when input is ignored
        check_focusable_names(exam, failures)
        check_answers(exam, set(), failures)

        # A tick with Space is announced as a checked state change of the ticked item.
        events.take()
        keys("Home", "space")
        pump(1)
        wait_for("the tick's announcement",
                 lambda: [e for e in events.seen if e[0].startswith("object:state-changed:checked")], 20)
        ticks = [e for e in events.take() if e[0].startswith("object:state-changed:checked")]
        if [(t[1], t[3]) for t in ticks] != [(1, answers.get_name())]:
            failures.append(f"ticking the first answer announced {ticks}, not one checked=1 on {answers.get_name()!r}")
        check_answers(exam, {0}, failures)
        keys("space")
        pump(1)
        wait_for("the untick's announcement",
                 lambda: [e for e in events.seen if e[0].startswith("object:state-changed:checked")], 20)
        ticks = [e for e in events.take() if e[0].startswith("object:state-changed:checked")]
        if [t[1] for t in ticks] != [0]:
            failures.append(f"unticking announced {ticks}, not one checked=0")
        check_answers(exam, set(), failures)

        # F2 says the time left through the focused control.
        keys("F2")
        said = wait_for("the time left said on F2", lambda: [e for e in events.seen if "description" in e[0]
                                                             and "Осталось секунд на вопрос:" in str(e[4])], 20)
        events.take()
        if not said:
            failures.append("F2 said nothing")

        # The warning: said once when the question's last ten seconds begin, not again each second up to
        # its time-out, which puts the next question on display, nor when the participant leaves the question
        # and comes back to it, where the hint shows it again.
        number = find(exam, "text", "Номер вопроса из общего числа")
        hint = find(exam, "text", "Подсказка")
        hint_before = text_of(hint)
        first_number = text_of(number)
        warned = lambda: [e for e in events.seen if "description" in e[0] and WARNING in str(e[4])]
        wait_for("the warning", warned, 150)
        warned_text = text_of(question)
        press(exam, "(далее)>>>>>")
        wait_for("another question after Next", lambda: text_of(question) != warned_text, 20)
        pump(0.6)  # past the moment after a change of question when input is ignored
        press(exam, "<<<<< (назад)")
        wait_for("the warned question again after Back", lambda: text_of(question) == warned_text, 20)
        # Beside the hint, which stays.
        notice = find(exam, "text", "Предупреждение")
        wait_for("the warning shown again on the warned question", lambda: WARNING in text_of(notice), 20)
        if text_of(hint) != hint_before:
            failures.append(f"the hint changed to {text_of(hint)!r} with the warning")
        wait_for("the first question's time-out", lambda: text_of(number) not in ("", first_number), 40)
        warnings = [e for e in events.take() if "description" in e[0] and WARNING in str(e[4])]
        if len(warnings) != 1:
            failures.append(f"the warning was announced {len(warnings)} times on one question: {warnings}")

        # The rest with keys alone: on each question tick the first answer, Tab twice to ОТВЕТИТЬ and press
        # Enter twice 30 ms apart. One answer goes in for each double press: the second press never
        # answers the next question unseen.
        raise_window(EXAM_TITLE)
        pump(1.5)  # past the moment after a time-out when commands are ignored
        keys("Tab", "Tab")
        result = None
        for _ in range(40):
            before = journal_answers()
            keys("shift+Tab", "shift+Tab", "Home", "space", "Tab", "Tab")
            subprocess.run(["xdotool", "key", "--clearmodifiers", "--delay", "30", "Return", "Return"],
                           check=True, timeout=WAIT_SECONDS)
            pump(1)
            if journal_answers() - before > 1:
                failures.append(f"a double Enter gave {journal_answers() - before} answers")
            result = window(app, RESULT_TITLE)
            if result is not None:
                break
        if journal_answers() == 0:
            failures.append("the journal holds no answer: the double Enter was not checked")
        if result is None:
            failures.append("keys alone did not finish the test")
        else:
            # The four lines are read as the window's description; Enter closes it and the program.
            lines = result.get_description().split("\n")
            if len(lines) != 4 or not lines[0].startswith("Было задано: "):
                failures.append(f"the result window reads {result.get_description()!r}")
            raise_window(RESULT_TITLE)
            keys("Return")
            try:
                process.wait(timeout=20)
            except subprocess.TimeoutExpired:
                failures.append("Enter on the result window did not close the program")
    finally:
        process.terminate()
        process.wait(timeout=WAIT_SECONDS)
    return failures


def run_teacher_check(check, argument_count):
    """Runs a check of a teacher's program in its Russian interface, whatever the system's locale (the
    names the check looks for are the Russian ones), prints its failures and gives the exit code."""
    os.environ["TIRVALD_LANG"] = "ru"
    failures = check(*sys.argv[1:1 + argument_count])
    for failure in failures:
        print("FAIL:", failure)
    return 1 if failures else 0


def main():
    mode, program, script = sys.argv[1:4]
    # The program finds its test in the scratch folder it runs in, where it may write beside it.
    shutil.copyfile(script, "exam.tst")
    script = "exam.tst"
    if mode == "dump":
        process = subprocess.Popen([program, script])
        try:
            app = wait_for("the program on the accessibility bus", lambda: application(process.pid))
            wait_for("the participant dialog", lambda: window(app, PARTICIPANT_TITLE))
            raise_window(PARTICIPANT_TITLE)
            pump(1)
            print("== participant dialog")
            dump(window(app, PARTICIPANT_TITLE))
            exam = identify(app, sys.argv[4].split() if len(sys.argv) > 4 else [])
            pump(1)
            print("== main dialog before the start; focus:", describe(focused(app), 0))
            dump(exam)
            keys("F10")
            pump(1)
            after_f10 = focused(app)
            print("== after F10; focus:", describe(after_f10 or exam, 0))
            if after_f10 is not None and role(after_f10).startswith("menu"):
                keys("Escape")
                pump(0.5)
            menu = find(exam, "menu item") or find(exam, "push button", "Начать тестирование")
            events = Events("object:state-changed:checked", "object:property-change:accessible-description",
                            "object:text-changed")
            # Start: through the menu command when it is reachable, else with Enter where the focus is.
            if menu is not None and menu.get_action_iface() is not None:
                menu.get_action_iface().do_action(0)
            pump(2)
            print("== main dialog on a question; focus:", describe(focused(app) or exam, 0))
            dump(exam)
            events.take()
            keys("Home", "space")
            pump(2)
            print("== events after Space on the first answer:")
            for e in events.take():
                print("  ", e)
            pump(25)
            print("== events over the next 25 s:")
            seen = events.take()
            kinds = {}
            for e in seen:
                kinds[e[0] + " " + e[2]] = kinds.get(e[0] + " " + e[2], 0) + 1
            for k, v in sorted(kinds.items()):
                print(f"   {v:4d} {k}")
        finally:
            process.terminate()
            process.wait(timeout=WAIT_SECONDS)
        return 0
    failures = check(program, script)
    for failure in failures:
        print("FAIL:", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
