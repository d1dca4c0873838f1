#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes plain full reports of one test as the program writes them, for participants of varying
ability, and keeps what each one earned and chose, so that figures computed from the files can be
checked against figures computed from the truth.

    report_corpus.py DIR COUNT [QUESTIONS] [SEED]
"""

import math
import random
import sys
from pathlib import Path


class Question:
    def __init__(self, rng, code):
        self.code = code
        self.points = rng.choice([1, 1, 2, 3])
        count = rng.randint(2, 5)
        self.options = [f"Ответ {code}.{k + 1}" for k in range(count)]
        # Mostly one right answer, sometimes two.
        right = rng.sample(range(count), 2 if count > 3 and rng.random() < 0.2 else 1)
        self.correct = [k in right for k in range(count)]
        self.difficulty = rng.gauss(0, 1.2)
        self.text = f"Вопрос номер {code}: сколько будет {code} + {code}?"


class Sheet:
    """One participant's report: per question (in code order) earned points, answered, choices."""

    def __init__(self, file, earned, answered, chosen):
        self.file = file
        self.earned = earned
        self.answered = answered
        self.chosen = chosen


def answer(rng, question, ability):
    if rng.random() < 0.08:
        return None
    chance = 1 / (1 + math.exp(question.difficulty - ability))
    if rng.random() < chance:
        return list(question.correct)
    wrong = [k for k, right in enumerate(question.correct) if not right]
    picks = [False] * len(question.options)
    picks[rng.choice(wrong)] = True
    return picks


def report_text(name, group, ident, questions, picks_by_code, rng):
    order = list(questions)
    rng.shuffle(order)
    answered = sum(1 for q in questions if picks_by_code[q.code] is not None)
    right = [q for q in questions if picks_by_code[q.code] == q.correct]
    earned = sum(q.points for q in right)
    possible = sum(q.points for q in questions)
    percent = int(earned * 100 / possible)
    lines = [f"ФИО: {name}", f"Группа: {group}", f"ID: {ident}", "Полная информация по прохождению теста:",
             f"Было задано: {len(questions)}", f"Вы успели ответить на: {answered}",
             f"Из них верно ответили на: {len(right)}",
             f"Всего набрано балов {earned} из {possible} возможных. Т.е. {percent}%"]
    for q in order:
        picks = picks_by_code[q.code]
        lines += [f"Вопрос код={q.code} быллы за вопрос - {q.points}", q.text, "Представленные ответы:"]
        for k, text in enumerate(q.options):
            marker = "(   верно)" if q.correct[k] else "(не верно)"
            if picks is not None:
                marker += "(   выбран)" if picks[k] else "(не выбран)"
            lines.append(marker + text)
        if picks is None:
            lines.append("Результат: Ответ не получен!")
        elif picks == q.correct:
            lines.append(f"Результат: Зачтено + {q.points}")
        else:
            lines.append("Результат: Не зачтено + (0)")
        lines.append("")
    return ("\r\n".join(lines) + "\r\n").encode("cp1251")


def write_corpus(directory, count, question_count=50, seed=1):
    """Writes `count` reports into `directory`; returns the questions (in code order) and the sheets."""
    rng = random.Random(seed)
    questions = [Question(rng, code) for code in range(1, question_count + 1)]
    directory = Path(directory)
    directory.mkdir(parents=True, exist_ok=True)
    sheets = []
    for number in range(1, count + 1):
        ability = rng.gauss(0, 1)
        picks_by_code = {q.code: answer(rng, q, ability) for q in questions}
        file = directory / f"r{number:05d}.rep"
        file.write_bytes(report_text(f"Участник {number}", "ИС-21", str(number), questions, picks_by_code, rng))
        sheets.append(Sheet(str(file), [q.points if picks_by_code[q.code] == q.correct else 0 for q in questions],
                            [picks_by_code[q.code] is not None for q in questions],
                            [picks_by_code[q.code] or [False] * len(q.options) for q in questions]))
    return questions, sheets


if __name__ == "__main__":
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    write_corpus(sys.argv[1], int(sys.argv[2]), *(int(a) for a in sys.argv[3:5]))
