#!/bin/bash
# A folder of generated libraries, to try the librarian on a long page:
#   scripts/demo-libraries.sh COUNT [FOLDER] [MATERIALS]
# writes COUNT libraries of MATERIALS materials each (100 unless given) into
# FOLDER, by default build/host/Libraries-COUNT beside the demo's own
# libraries. In the librarian, open the folder in the side panel and check
# "All": the page shows every library.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
if [ $# -lt 1 ] || [ $# -gt 3 ]; then
    echo "usage: $0 COUNT [FOLDER] [MATERIALS]" >&2
    exit 2
fi
count=$1
folder=${2:-$root/build/host/Libraries-$count}
materials=${3:-100}
cmake -S "$root" -B "$root/build/native" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$root/build/native" --target qm_demo_libraries -j "$(nproc)" >/dev/null
exec "$root/build/native/hostsim/democontent/qm_demo_libraries" "$count" "$folder" "$materials"
