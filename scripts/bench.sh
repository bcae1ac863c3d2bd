#!/bin/bash
# make bench: builds the benchmark programs of both trees and runs each, the
# Windows ones under Wine. Figures are recorded by hand in bench/README.md.
set -u
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh" || exit 1
"$root/scripts/build.sh" >/dev/null || exit 1
cmake --build "$root/build/native" --target benchmarks -j "$(nproc)" >/dev/null || exit 1
cmake --build "$root/build/win32" --target benchmarks -j "$(nproc)" >/dev/null || exit 1
status=0
for b in "$root"/build/native/bench-bin/bench_*; do
    [ -x "$b" ] || continue
    echo "== $(basename "$b")"
    "$b" || status=1
done
. "$root/scripts/wine-session.sh"
wine_session_start "$root/build" || exit 1
for b in "$root"/build/win32/bin/bench_*.exe; do
    [ -f "$b" ] || continue
    echo "== $(basename "$b")"
    (cd "$(dirname "$b")" && wine "$b") || status=1
done
wine_session_stop
exit $status
