#!/bin/bash
# mlbtool.exe under Wine on a library and folder trees with Windows paths:
# list, check, and missing through the host folder and a root tree that holds
# a link back into itself.
set -u
tool=$1
seeds=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0

# parts.mlb names textures\wood.jpg, bumps\dent.tga and envirmnt\sky.bmp.
cp "$seeds/parts.mlb" "$work/"
mkdir -p "$work/host/textures" "$work/images/deep/er" "$work/images/loop"
touch "$work/host/textures/wood.jpg" "$work/images/deep/er/sky.bmp"
ln -s .. "$work/images/loop/back"

win() { winepath -w "$1" 2>/dev/null; }
json() { printf '%s' "$1" | sed 's/\\/\\\\/g'; }
lib=$(win "$work/parts.mlb")

expect() {  # expect <case> <exit status> <text in the output> -- <arguments>
    local name=$1 want=$2 text=$3 out rc
    shift 4
    wine "$tool" "$@" >"$work/out" 2>&1 </dev/null
    rc=$?
    out=$(tr -d '\r' <"$work/out")
    if [ "$rc" -ne "$want" ] || ! grep -qF -- "$text" <<<"$out"; then
        echo "FAIL $name: exit $rc (expected $want), output:"
        echo "$out"
        status=1
    else
        echo "ok $name"
    fi
}

expect list 0 '0: "Everything" shading p, faceting a, proc 0, texture "textures\\wood.jpg"' -- list "$lib"
expect "list --json" 0 '"bump": {"flags": 2, "fileName": "bumps\\dent.tga"' -- list "$lib" --json
expect check 0 '1 material read; reading stopped at byte' -- check "$lib"
expect "missing, found under the root" 1 \
    "$lib 0 \"Everything\" environment \"envirmnt\\\\sky.bmp\" found at \"$(json "$(win "$work/images")\\deep\\er\\sky.bmp")\"" \
    -- missing --host "$(win "$work/host")" --root "$(win "$work/images")" "$lib"
expect "missing, nowhere" 1 "$lib 0 \"Everything\" bump \"bumps\\\\dent.tga\" not found" \
    -- missing --host "$(win "$work/host")" --root "$(win "$work/images")" "$lib"
expect "missing, in the host folder" 1 "2 images missing, 1 of them found under a root" \
    -- missing --host "$(win "$work/host")" --root "$(win "$work/images")" "$lib"
expect relink 0 "1 image relinked, saved, 1 image still missing" \
    -- relink --root "$(win "$work/images")" --host "$(win "$work/host")" "$lib"
expect "missing after relink" 1 "1 image missing, 0 of them found under a root" \
    -- missing --root "$(win "$work/images")" --host "$(win "$work/host")" "$lib"
exit $status
