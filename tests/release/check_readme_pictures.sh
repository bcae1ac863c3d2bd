#!/bin/bash
# The README shows copies of some of the manual's pictures, kept in the tree
# so that they show where the README is read. Each must still be the picture
# the build takes: same size, and (within a little leeway for how fonts are
# drawn) the same pixels.
#   check_readme_pictures.sh <README.md> <folder of the manual's pictures>
set -u
readme=$1 pictures=$2
root=$(dirname "$readme")
status=0
fail() { echo "FAIL: $1"; status=1; }

shown=$(grep -o '](release/manual/readme/[^)]*\.png)' "$readme" | sed 's/^](//; s/)$//')
[ -n "$shown" ] || fail "the README shows none of the manual's pictures"
for copy in $shown; do
    name=$(basename "$copy") built="$pictures/$(basename "$copy")"
    [ -f "$root/$copy" ] || { fail "the README shows $copy, which is not in the tree"; continue; }
    [ -f "$built" ] || { fail "$name is not a picture of the manual ($pictures)"; continue; }
    size=$(identify -format '%wx%h' "$root/$copy") wanted=$(identify -format '%wx%h' "$built")
    if [ "$size" != "$wanted" ]; then
        fail "$copy is $size, the build's $name $wanted: copy $built over it"
        continue
    fi
    differing=$(compare -metric AE -fuzz 2% "$root/$copy" "$built" null: 2>&1 | cut -d' ' -f1)
    pixels=$(( ${size%x*} * ${size#*x} ))
    if [ "${differing%.*}" -gt $(( pixels / 100 )) ]; then
        fail "$copy differs from the build's $name in $differing of $pixels pixels: copy $built over it"
        continue
    fi
    echo "ok $copy: as the build takes it ($differing pixels differ)"
done
exit $status
