#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Checks `tirvald-tool stats --json` against the same figures computed with numpy from what the
generated participants really earned and chose (not from the report files). Prints the largest
difference; fails when it passes the tolerance or a figure is missing.

    stats_numpy_check.py TOOL [COUNT]
"""

import json
import subprocess
import sys
import tempfile
from pathlib import Path

import numpy as np

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "bench"))
from report_corpus import write_corpus  # noqa: E402

TOLERANCE = 1e-9


def figures(questions, sheets):
    s = len(sheets)
    x = np.array([sheet.earned for sheet in sheets], dtype=float)  # s x p
    points = np.array([q.points for q in questions], dtype=float)
    total = x.sum(axis=1)
    cov = np.cov(np.column_stack([x, total]), rowvar=False, ddof=1)
    item_var = np.diag(cov)[:-1]
    cov_with_total = cov[:-1, -1]
    var_total = cov[-1, -1]
    p = len(questions)

    dev = total - total.mean()
    m2, m3, m4 = (np.mean(dev ** k) for k in (2, 3, 4))
    k2 = s * m2 / (s - 1)
    k3 = s * s * m3 / ((s - 1) * (s - 2))
    k4 = s * s * ((s + 1) * m4 - 3 * (s - 1) * m2 ** 2) / ((s - 1) * (s - 2) * (s - 3))
    alpha = 100 * p / (p - 1) * (1 - item_var.sum() / var_total)
    error_ratio = 100 * np.sqrt(1 - alpha / 100)
    test = {"attempts": s, "mean": total.mean(), "median": np.median(total), "sd": np.std(total, ddof=1),
            "skewness": k3 / k2 ** 1.5, "kurtosis": k4 / k2 ** 2, "alpha": alpha, "error_ratio": error_ratio,
            "standard_error": error_ratio / 100 * np.std(total, ddof=1)}

    roots = np.sqrt(np.clip(cov_with_total, 0, None)).sum()
    # Ranking by total, highest first, ties by file name; the top and the bottom 27 %.
    ranking = np.lexsort((np.array([sheet.file for sheet in sheets]), -total))
    size = int(np.floor(0.27 * s + 0.5))
    top, bottom = ranking[:size], ranking[s - size:]
    result = []
    for i, q in enumerate(questions):
        rest = total - x[:, i]
        c = np.cov(x[:, i], rest, ddof=1)
        cov_max = np.cov(np.sort(x[:, i]), np.sort(rest), ddof=1)[0, 1]
        chosen = np.array([sheet.chosen[i] for sheet in sheets], dtype=float)  # s x options
        result.append({
            "code": q.code, "points": q.points, "attempts": s,
            "answered": sum(sheet.answered[i] for sheet in sheets),
            "facility": 100 * x[:, i].mean() / points[i],
            "sd": 100 * np.std(x[:, i], ddof=1) / points[i],
            "intended_weight": 100 * points[i] / points.sum(),
            "effective_weight": 100 * np.sqrt(cov_with_total[i]) / roots if cov_with_total[i] >= 0 else None,
            "discrimination": 100 * c[0, 1] / np.sqrt(c[0, 0] * c[1, 1]),
            "efficiency": 100 * c[0, 1] / cov_max,
            "options": [{"text": text, "correct": q.correct[k], "chosen": 100 * chosen[:, k].mean(),
                         "upper": 100 * chosen[top, k].mean(), "lower": 100 * chosen[bottom, k].mean()}
                        for k, text in enumerate(q.options)],
        })
    return {"test": test, "questions": result}


def largest_difference(expected, actual, where="$"):
    """The largest absolute difference between two JSON-like values, and where it is."""
    if isinstance(expected, dict):
        if set(expected) - set(actual):
            raise AssertionError(f"{where}: missing {sorted(set(expected) - set(actual))}")
        return max((largest_difference(expected[k], actual[k], f"{where}.{k}") for k in expected),
                   key=lambda d: d[0], default=(0.0, where))
    if isinstance(expected, list):
        if len(expected) != len(actual):
            raise AssertionError(f"{where}: {len(actual)} entries, expected {len(expected)}")
        return max((largest_difference(e, a, f"{where}[{k}]") for k, (e, a) in enumerate(zip(expected, actual))),
                   key=lambda d: d[0], default=(0.0, where))
    if isinstance(expected, (bool, str)) or expected is None:
        if expected != actual:
            raise AssertionError(f"{where}: {actual!r}, expected {expected!r}")
        return 0.0, where
    if actual is None:
        raise AssertionError(f"{where}: null, expected {expected}")
    return abs(float(expected) - float(actual)), where


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    tool = sys.argv[1]
    count = int(sys.argv[2]) if len(sys.argv) > 2 else 300
    with tempfile.TemporaryDirectory() as directory:
        questions, sheets = write_corpus(Path(directory) / "reports", count, 20, seed=7)
        out = Path(directory) / "stats.json"
        run = subprocess.run([tool, "stats", "--json", str(out), str(Path(directory) / "reports")],
                             capture_output=True, text=True)
        if run.returncode != 0:
            sys.exit(f"stats failed ({run.returncode}): {run.stderr}")
        actual = json.loads(out.read_text(encoding="utf-8"))
    difference, where = largest_difference(figures(questions, sheets), actual)
    print(f"{count} reports: largest difference from numpy {difference:.3g} at {where}")
    if difference > TOLERANCE:
        sys.exit(f"difference {difference} passes the tolerance {TOLERANCE}")


if __name__ == "__main__":
    main()
