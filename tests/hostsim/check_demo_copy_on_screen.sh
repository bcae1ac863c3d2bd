#!/bin/bash
# A copy of a used demo folder is a demo of its own. The demo folder is used
# in a place of its own first (the librarian saves its pages there), then
# copied; in the copy, real clicks and keys clear a material and the host's
# close button unloads the module, which saves the library. The original
# folder stays byte for byte as it was, and the copy's files name the copy.
set -u
host=$1
. "$(dirname "$0")/librarian_on_screen.sh"
work=$(mktemp -d)
trap 'stop_host; rm -rf "$work"' EXIT
winpath() { echo "Z:${1//\//\\}"; }
sums() { (cd "$1" && find . -type f -print0 | sort -z | xargs -0 md5sum); }

cp -r "$host" "$work/original"
open_librarian "$work/original"
close_host
grep -qaF "$(winpath "$work/original")\\Glass.mlb" "$work/original/Quillmere.bin" ||
    fail "the original's pages do not name its own libraries"
sums "$work/original" >"$work/original.sums"

cp -r "$work/original" "$work/copy"
open_librarian "$work/copy"
# The first thumbnail of the top grid (Glass), inside the frame Wine draws:
# a click makes it the active cell, Ctrl+D clears it.
xdotool mousemove --window "$librarian" 36 105 click 1
sleep 0.5
xdotool key ctrl+d
sleep 0.5
close_host

sums "$work/original" | diff "$work/original.sums" - >/dev/null ||
    fail "the original folder changed: $(sums "$work/original" | diff "$work/original.sums" - | head -5)"
cmp -s "$work/original/Glass.mlb" "$work/copy/Glass.mlb" && fail "the copy's Glass.mlb was not saved"
copy=$(winpath "$work/copy")
grep -qaF "$copy\\Glass.mlb" "$work/copy/Quillmere.bin" || fail "the copy's pages do not name its libraries"
grep -qaF "$(winpath "$work/original")" "$work/copy/Quillmere.bin" && fail "the copy's pages name the original"
grep -qF "Folder=$copy" "$work/copy/Wendlecroft.ini" || fail "the copy's library folder is not its own"
grep -qF "TextureDir $copy\\maps\\" "$work/copy/Truespac.cfg" || fail "the copy's texture folders are not its own"
echo "ok: the copy saved its own Glass.mlb; the original's $(wc -l <"$work/original.sums") files are as they were"
