#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# Watches a window until its question changes by itself (a time-out: many rows of pixels change at once,
# where a tick of the countdown changes only a few), presses Return at once, then watches whether the
# press changed the question again. Prints "reaction SECONDS" (from the last unchanged picture to the
# press) and "rows after press N", or exits with 1 when nothing changed in time.
#   press_after_timeout.py <window id> <seconds to wait>
import struct
import subprocess
import sys
import time

QUESTION_ROWS = 60  # more rows than the time box and the bars have together


def rows(window):
    data = subprocess.run(["xwd", "-id", window, "-silent"], check=True, capture_output=True, timeout=10).stdout
    header = struct.unpack(">25I", data[:100])
    header_size, height, bytes_per_line, ncolors = header[0], header[5], header[12], header[19]
    start = header_size + 12 * ncolors
    return [hash(data[start + row * bytes_per_line:start + (row + 1) * bytes_per_line]) for row in range(height)]


def changed(before, after):
    return sum(1 for a, b in zip(before, after) if a != b) + abs(len(before) - len(after))


def main():
    window, limit = sys.argv[1], float(sys.argv[2])
    deadline = time.monotonic() + limit
    # The time before each picture: the question was still there at some moment after it.
    seen = time.monotonic()
    before = rows(window)
    while True:
        if time.monotonic() > deadline:
            print("the question did not change", file=sys.stderr)
            return 1
        taken = time.monotonic()
        after = rows(window)
        if changed(before, after) >= QUESTION_ROWS:
            break
        before, seen = after, taken
    subprocess.run(["xdotool", "key", "--clearmodifiers", "Return"], check=True, timeout=10)
    print(f"reaction {time.monotonic() - seen:.3f}")
    # The question the press met stays: only the countdown may move meanwhile.
    time.sleep(0.5)
    print(f"rows after press {changed(after, rows(window))}")
    return 0


sys.exit(main())
