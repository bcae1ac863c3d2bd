#!/bin/bash
# make dist: builds both trees; the Windows build writes the release archive
# build/dist/Quillmere2-<version>.zip (the version is the one in the top
# CMakeLists.txt) and the shipped binaries' debug information in
# build/dist/symbols/. Prints what the archive holds.
set -u
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh" || exit 1
"$root/scripts/build.sh" >/dev/null || exit 1
dist="$root/build/dist"
shopt -s nullglob
archives=("$dist"/*.zip)
if [ ${#archives[@]} -ne 1 ]; then
    echo "dist failed: expected one archive in $dist, found ${#archives[@]}" >&2
    exit 1
fi
echo "archive: ${archives[0]} ($(stat -c %s "${archives[0]}") bytes)"
cmake -E tar tvf "${archives[0]}" | sed 's/^/  /'
echo "symbols: $dist/symbols/"
ls -l "$dist/symbols" | tail -n +2 | sed 's/^/  /'
