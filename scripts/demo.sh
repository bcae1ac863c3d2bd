#!/bin/bash
# make demo: builds everything (the builds prepare the demo host folder
# build/host: images, Truespac.cfg and sample libraries from the native build,
# the host stand-in, the image library VSIMG32L.DLL beside it and the module
# from the win32 build) and starts the host. On a display the host runs until
# closed; without one it runs under Xvfb, opens the librarian, saves
# screenshots of the host with its preview and of the librarian window in
# build/screens/ and the session record build/screens/session.json.
set -u
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh" || exit 1
"$root/scripts/build.sh" >/dev/null || exit 1
host="$root/build/host"
screens="$root/build/screens"
for prepared in Truespac.cfg VSIMG32L.DLL tsx/Quillmere2.tsx; do
    if [ ! -f "$host/$prepared" ]; then
        echo "demo failed: the build did not prepare $host/$prepared" >&2
        exit 1
    fi
done
mkdir -p "$screens"

. "$root/scripts/wine-session.sh"
if [ -n "${DISPLAY:-}" ]; then
    # The same prefix set-up as the headless run, on the user's display.
    wine_prefix_setup "$root/build"
    cd "$host" && exec wine hostsim.exe
fi

winpath() { echo "Z:${1//\//\\}"; }
wine_session_start "$root/build" || exit 1
shots=("$screens/demo.png" "$screens/host.png" "$screens/librarian.png")
record="$screens/session.json"
rm -f "${shots[@]}" "$record"
(cd "$host" && wine hostsim.exe --screenshot "$(winpath "${shots[0]}")" --host-shot "$(winpath "${shots[1]}")" \
    --librarian-shot "$(winpath "${shots[2]}")" --record "$(winpath "$record")" </dev/null)
status=$?
wine_session_stop
for shot in "${shots[@]}" "$record"; do
    if [ ! -s "$shot" ]; then
        echo "demo failed: $shot not written (host exit status $status)" >&2
        exit 1
    fi
done
if [ $status -ne 0 ]; then
    echo "demo failed: host exit status $status" >&2
    exit 1
fi
printf 'screenshot: %s\n' "${shots[@]}"
echo "session record: $record"
