#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A computer lab on a real network file system, set up by the test itself: an SFTP server (sshd on a
# free port of 127.0.0.1, with keys and a configuration made for the run) whose folder is mounted twice
# with sshfs, as two computers mount one share: a lock taken through one mount is not seen through the
# other, as on two stations. Thirty stations sit a test there at once; one is killed mid-test and its
# participant goes on at a spare station; then two spares race for each of a series of stopped sittings.
# Given the program, one more station is the real program under a bare X server, driven by keys as a
# participant would, while the thirty run; a proctor's view on the other computer follows its sitting.
# Given the proctor's program too, its window on the other computer is read and driven through AT-SPI
# all along (tests/a11y/proctor_lab_atspi.py), down to collecting the lab's results.
#   network_lab.sh STATION TOOL [PROGRAM FIXTURE [PROCTOR]]
#       exit 77 where FUSE, the servers' programs or (given the programs) the X server's or AT-SPI's are
#       missing
set -euo pipefail
station=$1
tool=$2
real_program=${3:-}
fixture=${4:-}
proctor=${5:-}

skip() { echo "SKIP: $*" >&2; exit 77; }
[ "$(id -u)" -eq 0 ] || skip "mounting with FUSE and running sshd need root here"
[ -c /dev/fuse ] && [ -r /dev/fuse ] && [ -w /dev/fuse ] || skip "/dev/fuse is missing or not usable"
for program in sshfs fusermount3 ssh-keygen python3; do
    command -v "$program" >/dev/null || skip "$program is missing (scripts/dev.sh installs it)"
done
sshd=$(command -v sshd || echo /usr/sbin/sshd)
[ -x "$sshd" ] || skip "sshd is missing (scripts/dev.sh installs openssh-server)"
if [ -n "$real_program" ]; then
    for needed in xvfb-run xdotool xprop iconv; do
        command -v "$needed" >/dev/null || skip "$needed is missing (scripts/dev.sh installs it)"
    done
fi
if [ -n "$proctor" ]; then
    for needed in dbus-run-session /usr/libexec/at-spi-bus-launcher; do
        command -v "$needed" >/dev/null || skip "$needed is missing (scripts/dev.sh installs it)"
    done
    /usr/bin/python3 -c 'import gi; gi.require_version("Atspi", "2.0")' 2>/dev/null ||
        skip "Python's AT-SPI bindings are missing (scripts/dev.sh installs python3-pyatspi)"
fi

work=$(mktemp -d)
pids=()
# Programs under an X server of their own run in process groups of their own, each the group of its
# first process: killed as a group, neither the X server nor the program outlives a failed run.
groups=()
# Keeps the test's own outcome: nothing here may turn a pass into a failure or a skip into one.
cleanup() {
    local status=$?
    set +e
    for group in "${groups[@]}"; do kill -9 -- "-$group" 2>/dev/null; done
    for mount in "$work/a" "$work/b"; do
        mountpoint -q "$mount" && fusermount3 -uz "$mount"
    done
    for pid in "${pids[@]}"; do kill -9 "$pid" 2>/dev/null; done
    wait 2>/dev/null
    rm -rf "$work"
    exit "$status"
}
trap cleanup EXIT

# The server: its own keys, port, configuration and log; sshd wants its privilege separation folder.
ssh-keygen -q -t ed25519 -N '' -f "$work/host_key"
ssh-keygen -q -t ed25519 -N '' -f "$work/user_key"
cp "$work/user_key.pub" "$work/authorized_keys"
port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
cat >"$work/sshd_config" <<CONFIG
ListenAddress 127.0.0.1
Port $port
HostKey $work/host_key
AuthorizedKeysFile $work/authorized_keys
PidFile $work/sshd.pid
PasswordAuthentication no
KbdInteractiveAuthentication no
PermitRootLogin prohibit-password
StrictModes no
UsePAM no
Subsystem sftp internal-sftp
CONFIG
mkdir -p /run/sshd
"$sshd" -D -e -f "$work/sshd_config" 2>"$work/sshd.log" &
pids+=($!)

mkdir -m 700 "$work/share" "$work/a" "$work/b"
# No directory cache in sshfs: a journal's time of change is read as the server has it now.
options="IdentityFile=$work/user_key,BatchMode=yes,StrictHostKeyChecking=no,UserKnownHostsFile=/dev/null"
options+=",port=$port,dir_cache=no,attr_timeout=0,entry_timeout=0"
for mount in a b; do
    for attempt in $(seq 50); do
        sshfs -o "$options" "root@127.0.0.1:$work/share" "$work/$mount" 2>"$work/sshfs-$mount.log" && break
        sleep 0.1
    done
    mountpoint -q "$work/$mount" || { cat "$work/sshfs-$mount.log" "$work/sshd.log" >&2; skip "sshfs cannot mount here"; }
done
echo "mounted $work/share twice over SFTP on port $port"

"$station" --write-script "$work/lab.tst"
common=(--script "$work/lab.tst" --second-ms 50 --think 3)
# A stopped station's sitting moves once its journal has been silent this long (30 s in a real lab,
# where a second is a second).
silence=5

fail() { echo "FAIL: $*" >&2; exit 1; }

# What the file system lacks is found and said: its locks stay on each computer.
mkdir "$work/a/sittings"
"$tool" sittings "$work/a/sittings" >/dev/null 2>"$work/probe.txt"
grep -q "locks reach this computer only" "$work/probe.txt" || fail "the lack of locks is not said: $(cat "$work/probe.txt")"

# The proctor's window on the second mount, read and driven through AT-SPI as the lab goes on; it and the
# test tell each other where they are through files in $work/proctor (proctor_lab_atspi.py says which).
if [ -n "$proctor" ]; then
    mkdir "$work/proctor"
    setsid bash "$(dirname "$0")/../a11y/run_atspi.sh" proctor_lab_atspi.py "$proctor" "$tool" "$work/b/sittings" \
        "$work/lab.tst" "$work/proctor" >"$work/proctor.out" 2>&1 &
    proctor_checker=$!
    groups+=($!)
fi
# Waits for the proctor's window to have got to $1, for at most $2 seconds; at once where it has none.
proctor_at() {
    [ -n "$proctor" ] || return 0
    local deadline=$(($(date +%s) + $2))
    until [ -e "$work/proctor/$1" ]; do
        kill -0 "$proctor_checker" 2>/dev/null && [ "$(date +%s)" -lt "$deadline" ] ||
            fail "the proctor's window never got to '$1': $(cat "$work/proctor.out")"
        sleep 0.2
    done
}
# Tells the proctor's window $1, with the figure $2 when given, else the time.
tell_proctor() {
    if [ -n "$proctor" ]; then
        echo "${2:-$(date +%s.%N)}" >"$work/proctor/$1.new"
        mv "$work/proctor/$1.new" "$work/proctor/$1"
    fi
}

# Thirty stations, half on each mount; station 7 stops answering after three questions.
started=$(date +%s.%N)
declare -A station_pid
for n in $(seq -w 1 30); do
    mount=$([ "$n" -le 15 ] && echo a || echo b)
    extra=()
    [ "$n" = 07 ] && extra=(--hang-after 3)
    "$station" --sittings "$work/$mount/sittings" --host "st-$n" --name "P$n" "${common[@]}" "${extra[@]}" \
        >"$work/st-$n.out" 2>&1 &
    station_pid[$n]=$!
    pids+=($!)
done

# The real program's station writes to the first mount too, its participant pasting the entries and
# pressing keys (tests/e2e/participant.sh); a proctor's view on the second mount follows its sitting.
if [ -n "$real_program" ]; then
    e2e=$(dirname "$0")/../e2e
    mkdir -m 700 "$work/window" "$work/window/run" "$work/window/expected" "$work/window/runtime"
    # Questions long enough that the two answered ones never run out under the load of thirty stations.
    "$fixture" script "$work/window/run/exam.tst" 8
    (cd "$work/window/expected" && "$fixture" expect "$work/window/run/exam.tst")
    "$fixture" entries >"$work/window/entries"
    # Two X servers started at one moment could both take the first free display.
    proctor_at window 60
    window_name=$(head -n 1 "$work/window/entries" | iconv -f UTF-8 -t WINDOWS-1251)
    "$station" --watch "$work/b/sittings" --name "$window_name" --follow 120 >"$work/window/seen" 2>&1 &
    window_watch=$!
    pids+=($!)
    XDG_RUNTIME_DIR="$work/window/runtime" XDG_DATA_HOME="$work/window/data" LC_ALL=C.UTF-8 \
        sittings_root="$work/a/sittings" clipboard="$(dirname "$fixture")/tirvald_e2e_clipboard" \
        setsid xvfb-run -a -s "-screen 0 1024x768x24" \
        bash "$e2e/participant.sh" "$real_program" "$work/window/run" "$work/window/entries" 60 \
        >"$work/window/out" 2>&1 &
    window_station=$!
    groups+=($!)
fi

for attempt in $(seq 200); do grep -q hanging "$work/st-07.out" && break; sleep 0.1; done
grep -q hanging "$work/st-07.out" || fail "station 7 never got to its fourth question"
# Through its own mount the hung station's sitting is running; through the other, whose locks it does
# not share, the tool cannot tell.
"$tool" sittings --json "$work/a/sittings" 2>/dev/null >"$work/before-kill.json"
python3 - "$work/before-kill.json" <<'PY'
import json, sys
states = {s["name"]: s["state"] for s in json.load(open(sys.argv[1]))}
assert states.get("P07") == "running", states.get("P07")
PY
# A proctor's view on the other computer sees it running.
watch() { "$station" --watch "$work/b/sittings" --name P07 --ahead "$1"; }
[ "$(watch 0)" = "running st-07" ] || fail "the proctor's view does not see station 7 running: $(watch 0)"
proctor_at watching 60
kill -9 "${station_pid[07]}"
killed=$(date +%s.%N)
# When its journal last grew, as the server keeps it: through the mount it is whole seconds.
tell_proctor killed "$(stat -c %.9Y "$work"/share/sittings/*-st-07-*/sitting.journal)"
# Silent for more than 15 s it is "silent", for 30 s and held by nobody "interrupted" (its journal's
# time of change taken as its last record, the view's clock set ahead).
[ "$(watch 16)" = "silent st-07" ] || fail "16 s after the kill the view says: $(watch 16)"
[ "$(watch 31)" = "interrupted st-07" ] || fail "31 s after the kill the view says: $(watch 31)"

# At once a spare station is not offered it: the journal has only just gone silent.
"$station" --sittings "$work/b/sittings" --host spare --name P07 --only-resume 1 --silence $silence "${common[@]}" \
    >"$work/early.out"
grep -qx nothing "$work/early.out" || fail "a sitting silent for less than its limit was offered: $(cat "$work/early.out")"
"$tool" sittings --json "$work/b/sittings" 2>/dev/null >"$work/after-kill.json"
python3 - "$work/after-kill.json" <<'PY'
import json, sys
states = {s["name"]: s["state"] for s in json.load(open(sys.argv[1]))}
assert states.get("P07") == "interrupted", states.get("P07")
PY

# Two spares, one on each mount, race for each stopped sitting at the same moment: exactly one goes on.
# Done while the proctor's window waits for station 7 to be silent long enough to read "interrupted".
rounds=8
moved=(--moved P07:spare)
claim_losses=0
for round in $(seq 1 $rounds); do
    name="R$round"
    "$station" --sittings "$work/a/sittings" --host "st-r$round" --name "$name" --leave-after 2 "${common[@]}" \
        >"$work/race-$round.out"
    sleep 1.2
    at=$(( $(date +%s%3N) + 300 ))
    race=(--only-resume 1 --start-at "$at" --silence 1 "${common[@]}")
    "$station" --sittings "$work/a/sittings" --host spare-a --name "$name" "${race[@]}" >"$work/race-$round-a.out" &
    first=$!
    "$station" --sittings "$work/b/sittings" --host spare-b --name "$name" "${race[@]}" >"$work/race-$round-b.out"
    wait "$first"
    winners=$(grep -lx resumed "$work/race-$round-a.out" "$work/race-$round-b.out" | wc -l)
    [ "$winners" -eq 1 ] || fail "round $round: $winners stations went on with one sitting"
    winner=$(grep -qx resumed "$work/race-$round-a.out" && echo spare-a || echo spare-b)
    moved+=(--moved "$name:$winner")
    if grep -q "claimed by another program" "$work/race-$round-a.out" "$work/race-$round-b.out"; then
        claim_losses=$((claim_losses + 1))
    fi
done
echo "$rounds races, one winner each; $claim_losses lost at the claim itself, the rest before it"

# The proctor's window has seen station 7 silent, then interrupted, before its participant moves on.
proctor_at interrupted 60
# Once silent long enough, the participant goes on at a spare station of the other mount and finishes.
python3 -c "import time; time.sleep(max(0, $killed + $silence + 0.5 - time.time()))"
"$station" --sittings "$work/b/sittings" --host spare --name P07 --only-resume 1 --silence $silence "${common[@]}" \
    >"$work/spare.out"
grep -qx resumed "$work/spare.out" && grep -qx finished "$work/spare.out" ||
    fail "the stopped sitting did not go on at the spare: $(cat "$work/spare.out")"
[ "$(watch 0)" = "finished spare" ] || fail "the view does not show the move: $(watch 0)"
moved_after=$(python3 -c "print(round($(date +%s.%N) - $killed, 1))")
tell_proctor moved

for n in $(seq -w 1 30); do
    [ "$n" = 07 ] && continue
    wait "${station_pid[$n]}" || fail "station $n: $(cat "$work/st-$n.out")"
done
if [ -n "$real_program" ]; then
    wait "$window_station" || fail "the program's station: $(cat "$work/window/out")"
    wait "$window_watch" || fail "the proctor's view never saw the program's sitting end: $(cat "$work/window/seen")"
    # It appeared running and then finished, never silent on the way.
    host=$(hostname)
    [ "$(cat "$work/window/seen")" = "running $host"$'\n'"finished $host" ] ||
        fail "the proctor's view saw the program's sitting as: $(cat "$work/window/seen")"
    # Its report, read through the other computer's mount, is the core's for the same answers, whole.
    mapfile -t kept < <(find "$work/b/sittings" -path "*-$host-*" -name report.txt)
    [ "${#kept[@]}" -eq 1 ] || fail "${#kept[@]} reports of the program's sitting on the share"
    source "$e2e/common.sh"
    same_report "$work/window/expected/report.txt" "${kept[0]}"
    same_report "$work/window/expected/report.txt" "$work/window/run/report.txt"
    echo "the program's sitting ran and finished on the share, its report whole ($(wc -c <"${kept[0]}") bytes)"
fi
echo "30 stations done in $(python3 -c "print(round($(date +%s.%N) - $started, 1))") s; the killed one's participant finished at the spare $moved_after s after the kill"

# Every sitting whole, finished with all its participant's answers and its report, moves where made.
"$station" --check "$work/b/sittings" --script "$work/lab.tst" --stations $((30 + rounds)) "${moved[@]}" || fail "the folder's sittings are not right"
"$tool" sittings --json "$work/a/sittings" 2>/dev/null >"$work/end.json"
everyone=$((30 + rounds + (${#real_program} > 0)))
python3 - "$work/end.json" $everyone <<'PY'
import json, sys
sittings = json.load(open(sys.argv[1]))
assert len(sittings) == int(sys.argv[2]), len(sittings)
bad = [s for s in sittings if s["state"] != "finished" or "score" not in s]
assert not bad, bad
moved = {s["name"]: s.get("station") for s in sittings if "station" in s}
assert moved.get("P07") == "spare", moved
PY
echo "all $everyone sittings finished, whole, with their reports"

# The proctor's window shows every sitting as the tool lists it and collects the lab's results.
if [ -n "$proctor" ]; then
    tell_proctor done
    wait "$proctor_checker" || fail "the proctor's window: $(cat "$work/proctor.out")"
    cat "$work/proctor.out"
fi
