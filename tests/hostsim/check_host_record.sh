#!/bin/bash
# The host stand-in started from the demo host folder with the module: it
# opens the librarian, exits by itself and leaves a session record that names
# its active material and the host calls the module made.
set -u
host=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
record="$work/session.json"
(cd "$host" && wine hostsim.exe --screenshot "Z:${work//\//\\}\\shot.png" --record "Z:${record//\//\\}" </dev/null)
status=$?
fail() { echo "FAIL: $1"; exit 1; }
[ $status -eq 0 ] || fail "host exit status $status"
[ -s "$work/shot.png" ] || fail "no screenshot"
[ -s "$record" ] || fail "no session record"
grep -q '"hasActiveMaterial": true' "$record" || fail "record without active material: $(cat "$record")"
grep -q '{"name": "tsxGetMainViewHwnd", "count": [1-9]' "$record" || fail "the module's calls are not recorded"
echo ok
