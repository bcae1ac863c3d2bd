#!/bin/bash
# make test: installs what is missing, builds both trees, and runs every native
# and Windows test in one ctest run under a private display and Wine server.
set -u
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh" || exit 1
"$root/scripts/build.sh" || exit 1

# One ctest run over both trees, so the output ends with one summary.
cat > "$root/build/CTestTestfile.cmake" <<CTEST
subdirs("native")
subdirs("win32")
CTEST

. "$root/scripts/wine-session.sh"
wine_session_start "$root/build" || exit 1
ctest --test-dir "$root/build" --output-on-failure -j "$(nproc)" --timeout 600
status=$?
wine_session_stop
exit $status
