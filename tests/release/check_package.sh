#!/bin/bash
# The release archive holds exactly the files a user installs (the manual's
# pictures being those it shows); INSTALL.txt names each of them; the shipped binaries carry no debug information and
# stay small, and each one's debug link names a file in the symbols folder
# whose checksum it matches. Leaves the archive unpacked in <folder> for the
# checks that follow.
#   check_package.sh <archive> <folder> <symbols folder> "<entries>"
set -u
archive=$(realpath "$1") folder=$2 symbols=$3 expected=$4
objdump=i686-w64-mingw32-objdump
objcopy=i686-w64-mingw32-objcopy
limit=1000000
status=0
fail() { echo "FAIL: $1"; status=1; }

[ -s "$archive" ] || { echo "FAIL: no archive $archive"; exit 1; }
rm -rf "$folder" && mkdir -p "$folder"
(cd "$folder" && cmake -E tar xf "$archive") || { echo "FAIL: cannot unpack $archive"; exit 1; }

manual="$folder/tsx/Quillmere2.html"
pictures=""
[ -f "$manual" ] && pictures=$(grep -o 'src="[^"]*"' "$manual" | sed 's|^src="|tsx/|; s|"$||' | LC_ALL=C sort -u)
[ -n "$pictures" ] || fail "the manual shows no pictures"
entries=$(cd "$folder" && find . -type f | sed 's|^\./||' | LC_ALL=C sort | tr '\n' ' ')
wanted=$( (tr ' ' '\n' <<<"$expected"; echo "$pictures") | grep . | LC_ALL=C sort | tr '\n' ' ')
[ "$entries" = "$wanted" ] || fail "the archive holds '$entries', expected '$wanted'"

install="$folder/INSTALL.txt"
for entry in $expected; do
    [ "$entry" = INSTALL.txt ] && continue
    grep -qF "${entry//\//\\}" "$install" || fail "INSTALL.txt does not name ${entry//\//\\}"
done
grep -qF 'tsx\Quillmere2-manual' "$install" || fail "INSTALL.txt does not name the manual's pictures, tsx\Quillmere2-manual"
[ "$(grep -c $'\r$' "$install")" -eq "$(wc -l <"$install")" ] || fail "INSTALL.txt has lines without CR LF"

crc32() { gzip -c <"$1" | tail -c 8 | head -c 4 | od -An -tx4 | tr -d ' \n'; }

# check_binary <path in the archive>: fails on the first fault it finds.
check_binary() {
    local binary=$1 file="$folder/$1" sections size link copy name crc debug
    [ -f "$file" ] || return 0
    sections=$("$objdump" -h "$file" | awk '$1 ~ /^[0-9]+$/ {print $2}')
    if grep -q '^\.debug' <<<"$sections"; then
        fail "$binary keeps debug sections: $(grep '^\.debug' <<<"$sections" | tr '\n' ' ')"
        return
    fi
    size=$(stat -c %s "$file")
    [ "$size" -lt "$limit" ] || { fail "$binary is $size bytes, not under $limit"; return; }

    # The link: the debug file's name, zero padding to four bytes, its CRC-32.
    link=$(mktemp) copy=$(mktemp)
    "$objcopy" --dump-section .gnu_debuglink="$link" "$file" "$copy" 2>/dev/null
    name=$(head -c -4 "$link" | tr -d '\0')
    crc=$(tail -c 4 "$link" | od -An -tx4 | tr -d ' \n')
    rm -f "$link" "$copy"
    debug="$symbols/$name"
    if [ "$name" != "$(basename "$binary").debug" ] || [ ! -f "$debug" ]; then
        fail "$binary links to '$name', expected $(basename "$binary").debug in $symbols"
        return
    fi
    [ "$crc" = "$(crc32 "$debug")" ] || { fail "$binary's debug link checksum does not match $debug"; return; }
    "$objdump" -h "$debug" | grep -q ' \.debug_info ' || { fail "$debug holds no .debug_info"; return; }
    echo "ok $binary: $size bytes, debug information in $debug"
}

for binary in tsx/Quillmere2.tsx VSIMG32L.DLL; do
    check_binary "$binary"
done
exit $status
