#!/bin/bash
# make demo: builds everything, prepares the host folder build/host and starts
# the host stand-in with the module. On a display the host runs until closed;
# without one it runs under Xvfb, opens the librarian and saves a screenshot.
set -u
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh" || exit 1
"$root/scripts/build.sh" >/dev/null || exit 1
host="$root/build/host"
bin="$root/build/win32/bin"
mkdir -p "$host/tsx" "$root/build/screens"
cp "$bin/hostsim.exe" "$bin/tsxapi.dll" "$host/"
[ -f "$bin/VSIMG32L.DLL" ] && cp "$bin/VSIMG32L.DLL" "$host/"
cp "$bin/Quillmere2.tsx" "$host/tsx/"

if [ -n "${DISPLAY:-}" ]; then
    export WINEPREFIX="$root/build/wine" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
    cd "$host" && exec wine hostsim.exe
fi

. "$root/scripts/wine-session.sh"
wine_session_start "$root/build" || exit 1
shot="$root/build/screens/demo.png"
rm -f "$shot"
(cd "$host" && wine hostsim.exe --screenshot 'Z:'"${shot//\//\\}")
status=$?
wine_session_stop
if [ $status -ne 0 ] || [ ! -s "$shot" ]; then
    echo "demo failed: no screenshot written" >&2
    exit 1
fi
echo "screenshot: $shot"
