#!/bin/bash
# The demo host folder's state file puts the sample libraries on the first
# page, so that the librarian opens showing their thumbnails; a copy of the
# folder without the state and settings files gives the very first start,
# with every library unchecked and no grid.
set -u
host=$1
fail() { echo "FAIL: $1"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
winpath() { echo "Z:${1//\//\\}"; }
# shot <host folder> <png>: the librarian as the host's first click opens it
shot() {
    (cd "$1" && wine hostsim.exe --librarian-shot "$(winpath "$2")" </dev/null >/dev/null 2>&1) || fail "host in $1 failed"
    [ -s "$2" ] || fail "no librarian picture from $1"
    convert "$2" -format %k info:
}

[ -s "$host/Quillmere.bin" ] || fail "the build wrote no state file into $host"
with=$(shot "$host" "$work/pages.png")
mkdir "$work/first"
cp -r "$host"/. "$work/first/"
rm -f "$work/first/Quillmere.bin" "$work/first/Wendlecroft.ini"
without=$(shot "$work/first" "$work/first.png")
# Thumbnails bring hundreds of colours; the bare window has a few dozen.
[ "$with" -ge 500 ] || fail "the demo's first page shows $with colours: no thumbnails"
[ "$without" -lt 300 ] || fail "a first start without state shows $without colours"
echo "ok: $with colours with the demo's pages, $without on a first start"
