#!/bin/bash
# The host stand-in started from the demo host folder on the test display: a
# real right click on the extension's button shows the about box, and a real
# click on its picture asks the shell to open the maker's home page, which the
# host's shell stand-in logs instead of starting a browser.
set -u
host=$1
. "$(dirname "$0")/librarian_on_screen.sh"
work=$(mktemp -d)
log="$work/stderr.txt"
trap 'stop_host; rm -rf "$work"' EXIT
start_host "$host" "$log"
# The extension's button: client (8, 8) to (128, 36), below the caption and the menu bar.
xdotool mousemove --window "$main" 70 64 click 3
about=$(window "About Quillmere...")
[ -n "$about" ] || fail "no about box after the right click"
# The middle of the picture, whatever the frame's size: client (2, 2) to (122, 125).
xdotool mousemove --window "$about" 64 80 click 1
for _ in $(seq 50); do
    grep -q 'shell: open "http://www.wendlecroft.com/"' "$log" && break
    sleep 0.1
done
grep -q 'shell: open "http://www.wendlecroft.com/"' "$log" || fail "no shell call logged: $(cat "$log")"
[ "$(grep -c '^shell:' "$log")" -eq 1 ] || fail "more than one shell call: $(cat "$log")"
echo "ok: $(grep '^shell:' "$log")"
