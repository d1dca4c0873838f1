#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Times `tirvald-tool stats` and `tirvald-tool results` as whole processes on 1,000 and 10,000
full reports of 50 questions, against `cat` of the same files in the same run. Exit code 1 when
a command reads at less than a tenth of cat's speed, or when ten times the reports take more
than fifteen times as long (growth that is not linear).

    report_throughput.py TOOL [CACHE_DIR]

The reports are generated once into CACHE_DIR (default: a folder under /tmp) and reused.
"""

import subprocess
import sys
import time
from pathlib import Path

from report_corpus import write_corpus

COUNTS = (1000, 10000)
QUESTIONS = 50
RUNS = 3
MINIMUM_SHARE_OF_CAT = 0.1
MOST_GROWTH = 15


def corpus(cache, count):
    directory = cache / f"reports-{count}"
    if len(list(directory.glob("*.rep"))) != count:
        print(f"generating {count} reports in {directory} ...", flush=True)
        write_corpus(directory, count, QUESTIONS, seed=count)
    return directory


def best_time(command):
    """The fastest of a few runs, in seconds: the least disturbed by the rest of the machine."""
    best = float("inf")
    for _ in range(RUNS):
        start = time.perf_counter()
        subprocess.run(command, check=False, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        best = min(best, time.perf_counter() - start)
    return best


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    tool = sys.argv[1]
    cache = Path(sys.argv[2] if len(sys.argv) > 2 else "/tmp/tirvald-report-bench")
    failed = False
    times = {}
    for count in COUNTS:
        directory = corpus(cache, count)
        files = sorted(str(path) for path in directory.glob("*.rep"))
        size = sum(Path(file).stat().st_size for file in files)
        cat = best_time(["sh", "-c", 'find "$1" -type f -print0 | sort -z | xargs -0 cat', "sh", str(directory)])
        print(f"{count} reports, {size / 1e6:.1f} MB: cat {cat:.3f} s")
        for command in ("results", "stats"):
            seconds = best_time([tool, command, str(directory)])
            times[(command, count)] = seconds
            share = cat / seconds
            verdict = "ok" if share >= MINIMUM_SHARE_OF_CAT else "MISSED"
            failed |= share < MINIMUM_SHARE_OF_CAT
            print(f"  {command:8} {seconds:.3f} s, {size / 1e6 / seconds:.1f} MB/s, {share:.2f} of cat's speed "
                  f"(target {MINIMUM_SHARE_OF_CAT}) {verdict}")
    for command in ("results", "stats"):
        growth = times[(command, COUNTS[1])] / times[(command, COUNTS[0])]
        verdict = "ok" if growth <= MOST_GROWTH else "MISSED"
        failed |= growth > MOST_GROWTH
        print(f"{command}: {COUNTS[1] // COUNTS[0]} times the reports took {growth:.1f} times as long "
              f"(at most {MOST_GROWTH}) {verdict}")
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
