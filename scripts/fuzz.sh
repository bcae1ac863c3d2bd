#!/bin/bash
# make fuzz: builds the libFuzzer targets with clang and runs each for a bounded
# time (FUZZ_SECONDS, default 60) over a copy of its seed corpus.
set -u
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${FUZZ_SECONDS:-60}
"$root/scripts/deps.sh" clang libclang-rt-14-dev || exit 1
CC=clang CXX=clang++ cmake -S "$root" -B "$root/build/fuzz" -DQM_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null || exit 1
cmake --build "$root/build/fuzz" -j "$(nproc)" >/dev/null || exit 1
status=0
for f in "$root"/build/fuzz/fuzz-bin/fuzz_*; do
    case "$f" in *.corpus) continue ;; esac
    [ -x "$f" ] || continue
    name=$(basename "$f")
    work="$root/build/fuzz/corpus/$name"
    mkdir -p "$work"
    cp -n "$(cat "$f.corpus")"/* "$work"/ 2>/dev/null
    echo "== $name for ${seconds}s"
    "$f" -max_total_time="$seconds" -print_final_stats=1 "$work" 2>&1 | tail -n 12 || status=1
done
exit $status
