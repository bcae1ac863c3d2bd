#!/bin/bash
# The host stand-in without a usable extension: a clear message naming the
# file and the reason, and the host goes on (and exits normally).
set -u
bin=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$bin/hostsim.exe" "$bin/tsxapi.dll" "$work/"
status=0

expect() {  # expect <case> <text in the message>
    local out
    out=$(cd "$work" && wine hostsim.exe --screenshot shot.png 2>&1 </dev/null)
    local rc=$?
    if [ $rc -ne 0 ] || ! grep -qF "tsx\\Quillmere2.tsx not loaded: $2" <<<"$out"; then
        echo "FAIL $1: exit $rc, output: $out"
        status=1
    else
        echo "ok $1"
    fi
}

expect missing "the file does not exist"
mkdir -p "$work/tsx"
echo "not a library" > "$work/tsx/Quillmere2.tsx"
expect damaged ""
cp "$bin/tsxapi.dll" "$work/tsx/Quillmere2.tsx"
expect "without exports" "it does not export tsxGetData"
exit $status
