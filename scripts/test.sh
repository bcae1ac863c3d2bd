#!/bin/bash
# make test: installs what is missing, builds the trees, and runs every native,
# sanitized and Windows test in one ctest run under a private display and Wine
# server.
set -u
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh" || exit 1
"$root/scripts/build.sh" || exit 1
# The native code once more, under the address and undefined-behaviour
# sanitizers, for its tests.
cmake -S "$root" -B "$root/build/sanitized" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_COMPILE_WARNING_AS_ERROR=ON \
      -DQM_SANITIZE=ON >/dev/null || exit 1
cmake --build "$root/build/sanitized" -j "$(nproc)" || exit 1

# One ctest run over the trees, so the output ends with one summary.
cat > "$root/build/CTestTestfile.cmake" <<CTEST
subdirs("native")
subdirs("sanitized")
subdirs("win32")
CTEST

. "$root/scripts/wine-session.sh"
wine_session_start "$root/build" || exit 1
ctest --test-dir "$root/build" --output-on-failure -j "$(nproc)" --timeout 600
status=$?
wine_session_stop
exit $status
