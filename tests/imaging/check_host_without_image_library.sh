#!/bin/bash
# The module in a host folder without VSIMG32L.DLL: the host loads it, a click
# on the extension's button opens the librarian, which is photographed, and
# the host exits normally.
#   check_host_without_image_library.sh <folder of hostsim.exe and the module>
set -u
bin=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/tsx"
cp "$bin/hostsim.exe" "$bin/tsxapi.dll" "$work/"
cp "$bin/Quillmere2.tsx" "$work/tsx/"
out=$(cd "$work" && wine hostsim.exe --librarian-shot librarian.png --record session.json 2>&1 </dev/null)
status=$?
fail() { echo "FAIL: $1"; echo "$out"; exit 1; }
[ ! -e "$work/VSIMG32L.DLL" ] || fail "the host folder holds VSIMG32L.DLL"
[ $status -eq 0 ] || fail "host exit status $status"
grep -q 'not loaded' <<<"$out" && fail "the host did not load the module"
[ -s "$work/librarian.png" ] || fail "no photograph of the librarian"
colours=$(convert "$work/librarian.png" -format %k info:)
[ "${colours:-0}" -ge 16 ] || fail "the librarian's photograph has ${colours:-no} colour(s)"
grep -q '{"name": "tsxGetMainViewHwnd", "count": [1-9]' "$work/session.json" ||
    fail "the module's calls did not reach the host: $(cat "$work/session.json")"
echo "ok: without VSIMG32L.DLL the module loaded and opened the librarian ($colours colours)"
