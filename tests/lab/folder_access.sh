#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The access set-up the README gives for a lab's shared sittings folder, tried with real accounts made for
# the run and removed after: two participants and a proctor. Each participant sits the test as themselves
# (one finishes; the other's station stops and they go on at a spare station, writing their own journal
# again); neither can read, write or remove the other's sitting, the proctor reads every sitting and
# report with the tool's `sittings` and writes none of them. Tried on a setgid folder of the proctors'
# group, and on one whose group is another with a default ACL for the proctors.
#   folder_access.sh STATION TOOL
#       exit 77 unless root with the programs that make accounts and run as them, and setfacl
set -euo pipefail
skip() { echo "SKIP: $*" >&2; exit 77; }
[ "$(id -u)" -eq 0 ] || skip "making accounts needs root"
for program in useradd userdel groupadd groupdel runuser setfacl getfacl; do
    command -v "$program" >/dev/null || skip "$program is missing (scripts/dev.sh installs it)"
done

work=$(mktemp -d)
accounts=()
groups=()
# Keeps the test's own outcome; the accounts go whatever happened.
cleanup() {
    local status=$?
    set +e
    for account in "${accounts[@]}"; do userdel "$account" 2>/dev/null; done
    for group in "${groups[@]}"; do groupdel "$group" 2>/dev/null; done
    rm -rf "$work"
    exit "$status"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# The programs and the test where every account reaches them.
chmod 755 "$work"
mkdir -m 755 "$work/bin"
install -m 755 "$1" "$work/bin/station"
install -m 755 "$2" "$work/bin/tool"
"$work/bin/station" --write-script "$work/lab.tst"
chmod 644 "$work/lab.tst"

# Names of this run, short enough for any system's limit.
run=$$
proctors=tvpg$run other=tvog$run
first=tva$run second=tvb$run proctor=tvp$run
for group in "$proctors" "$other"; do groupadd "$group" && groups+=("$group"); done
for account in "$first" "$second"; do useradd -M -N -s /usr/sbin/nologin "$account" && accounts+=("$account"); done
useradd -M -N -G "$proctors" -s /usr/sbin/nologin "$proctor" && accounts+=("$proctor")

# Runs a command as an account with the umask given.
as() {
    local account=$1 mask=$2
    shift 2
    runuser -u "$account" -- sh -c 'umask "$0"; exec "$@"' "$mask" "$@"
}
sit() {
    local account=$1 mask=$2 root=$3 name=$4 host=$5
    shift 5
    as "$account" "$mask" "$work/bin/station" --sittings "$root" --script "$work/lab.tst" --name "$name" \
        --host "$host" --second-ms 1 --think 1 "$@"
}
# Fails when the account can do it.
refused() {
    local account=$1 what=$2
    shift 2
    if as "$account" 022 "$@" >/dev/null 2>&1; then fail "$account could $what"; fi
}

# set-up  umask of the participants
cases=(
    "setgid 022"
    "setgid 027"
    "acl 022"
    "acl 077"
)
for case in "${cases[@]}"; do
    read -r setup mask <<<"$case"
    root="$work/$setup-$mask"
    if [ "$setup" = setgid ]; then
        install -d -m 3777 -g "$proctors" "$root"
    else
        # The folder's group is not the proctors': a default ACL lets them read.
        install -d -m 3777 -g "$other" "$root"
        setfacl -d -m "g:$proctors:rX" "$root"
    fi
    [ "$(sit "$first" "$mask" "$root" PA st-a)" = $'new\nfinished' ] || fail "$case: the first participant's sitting"
    [ "$(sit "$second" "$mask" "$root" PB st-b --leave-after 2)" = $'new\nleft' ] ||
        fail "$case: the second participant's station did not stop as planned"
    # Their own sitting's journal and folder the participant writes again, at a spare station.
    said=$(sit "$second" "$mask" "$root" PB spare --only-resume 1 --silence 0)
    [ "$said" = $'resumed\nfinished' ] || fail "$case: the second participant did not go on at the spare: $said"

    a=$(find "$root" -mindepth 1 -maxdepth 1 -name '*-st-a-*')
    b=$(find "$root" -mindepth 1 -maxdepth 1 -name '*-st-b-*')
    [ -n "$a" ] && [ -n "$b" ] || fail "$case: the sittings' folders are not there: $(ls "$root")"
    for pair in "$first $b" "$second $a"; do
        read -r account theirs <<<"$pair"
        refused "$account" "list another's sitting ($case)" ls "$theirs"
        refused "$account" "read another's journal ($case)" cat "$theirs/sitting.journal"
        refused "$account" "write another's journal ($case)" sh -c 'echo x >>"$0"' "$theirs/sitting.journal"
        refused "$account" "put a file into another's sitting ($case)" touch "$theirs/x"
        refused "$account" "remove another's sitting ($case)" rm -rf "$theirs"
    done
    for sitting in "$a" "$b"; do
        refused "$proctor" "write a participant's journal ($case)" sh -c 'echo x >>"$0"' "$sitting/sitting.journal"
    done
    # The proctor reads every sitting, its answers and its kept report, through the tool.
    as "$proctor" 022 "$work/bin/tool" sittings --json "$root" 2>"$work/stderr" >"$work/listed.json" ||
        fail "$case: the proctor's listing: $(cat "$work/stderr")"
    python3 - "$work/listed.json" "$case" <<'PY' || fail "$case: the proctor's listing: $(cat "$work/stderr")"
import json, sys
listed = {s.get("name"): s for s in json.load(open(sys.argv[1]))}
assert sorted(listed) == ["PA", "PB"], listed
assert all(s["state"] == "finished" and "score" in s and s["answered"] == s["questions"] for s in listed.values()), listed
assert listed["PB"].get("station") == "spare", listed["PB"]
PY
    [ ! -s "$work/stderr" ] || fail "$case: the proctor's listing warned: $(cat "$work/stderr")"
    echo "$case: each participant keeps to their own sitting, the proctor reads both"
done
