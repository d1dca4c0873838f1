#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# How much later than a bare Qt dialog program the program shows its first window (the participant
# dialog), on a 200-question test, under a fresh X server.
#   bench/startup.sh [BUILD_DIR]        (default build/default)
# RUNS (default 30) alternating pairs for wall and CPU time; CALLGRIND_RUNS (default 2, 0 for none)
# pairs under callgrind (valgrind) for instruction counts, which hold steady on a loaded machine.
set -euo pipefail

build=$(realpath "${1:-build/default}")
runs=${RUNS:-30}
callgrind_runs=${CALLGRIND_RUNS:-2}
if [ "$callgrind_runs" -gt 0 ] && ! command -v valgrind >/dev/null; then
    echo "startup.sh: valgrind is needed for CALLGRIND_RUNS; set CALLGRIND_RUNS=0 to go without" >&2
    exit 2
fi

cmake --build "$build" --target tirvald tirvald-tool tirvald-bare-dialog tirvald-startup-bench >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
# The program journals its sittings under the user's data folder: a folder of the bench's own, emptied
# before every run, so that each start finds what a first start finds.
export XDG_DATA_HOME=$work/data
{
    echo '<тест отчет=подробный файл=report.txt кодировать>'
    for i in $(seq 1 200); do
        echo "<вопрос код=$i время=30с баллы=1 тип=один>"
        echo "Вопрос номер $i: какой из ответов верен?"
        echo '<ответ верно>Первый</ответ>'
        echo '<ответ>Второй</ответ>'
        echo '<ответ>Третий</ответ>'
        echo '</вопрос>'
    done
    echo '</тест>'
} >"$work/test.txt"
"$build/tool/tirvald-tool" pack "$work/test.txt" "$work/test.tst" >/dev/null

cd "$work"
bench() {
    xvfb-run -a -s '-screen 0 1280x1024x24' "$build/bench/tirvald-startup-bench" --fresh "$XDG_DATA_HOME" "$@" \
        -- "$build/src/app/tirvald" test.tst -- "$build/bench/tirvald-bare-dialog"
}
bench --runs "$runs"
if [ "$callgrind_runs" -gt 0 ]; then
    bench --runs "$callgrind_runs" --callgrind "$work"
fi
