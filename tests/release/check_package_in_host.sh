#!/bin/bash
# The packaged module in the host stand-in: a host folder made of the unpacked
# archive (the module in tsx\ and VSIMG32L.DLL beside the program) and the
# stand-in's program and tsxapi.dll. The host loads the module, a click on the
# extension's button opens the librarian, which is photographed; when the host
# exits, the module has written its two files into the host folder.
#   check_package_in_host.sh <unpacked archive> <folder of hostsim.exe>
set -u
unpacked=$1 bin=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$unpacked"/. "$work"/
cp "$bin/hostsim.exe" "$bin/tsxapi.dll" "$work/"
out=$(cd "$work" && wine hostsim.exe --librarian-shot librarian.png --record session.json 2>&1 </dev/null)
status=$?
fail() { echo "FAIL: $1"; echo "$out"; exit 1; }
[ $status -eq 0 ] || fail "host exit status $status"
[ -s "$work/librarian.png" ] || fail "no photograph of the librarian"
colours=$(convert "$work/librarian.png" -format %k info:)
[ "${colours:-0}" -ge 16 ] || fail "the librarian's photograph has ${colours:-no} colour(s)"
grep -q '{"name": "tsxGetMainViewHwnd", "count": [1-9]' "$work/session.json" ||
    fail "the module's calls did not reach the host: $(cat "$work/session.json")"
for written in Wendlecroft.ini Quillmere.bin; do
    [ -s "$work/$written" ] || fail "the module did not write $written into the host folder"
done
echo "ok: the packaged module opened the librarian ($colours colours) and wrote its settings and state"
