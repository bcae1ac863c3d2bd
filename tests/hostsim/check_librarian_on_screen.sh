#!/bin/bash
# The host stand-in started from the demo host folder on the test display: a
# real click on the extension's button opens the librarian, and its pixels
# reach the X screen (in-process captures only show what Wine drew).
#
# The screen is read with ImageMagick's import: `xwd -root` shows a window
# with its own colormap (Wine gives every window one) as solid black when it
# lies entirely inside another such window, which the librarian over the
# host's main view does.
set -u
host=$1
. "$(dirname "$0")/host_on_screen.sh"
for tool in xdotool import convert; do
    command -v "$tool" >/dev/null || fail "$tool is not installed"
done
start_host "$host" /dev/null

main=$(window "Host stand-in")
[ -n "$main" ] || fail "the host window did not appear"
# The extension's button: client (8, 8) to (128, 36), below the caption and the menu bar.
xdotool mousemove --window "$main" 70 64 click 1
librarian=$(window "Quillmere 2.0")
[ -n "$librarian" ] || fail "no librarian window after the click"
eval "$(xdotool getwindowgeometry --shell "$librarian")"

# Painting follows the mapping; a librarian drawn on the screen has a caption,
# text and glyphs, an undrawn one is a single colour.
colours=0
for _ in $(seq 50); do
    colours=$(import -silent -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" png:- |
              convert png:- -format %k info:)
    [ "${colours:-0}" -ge 16 ] && break
    sleep 0.1
done
[ "${colours:-0}" -ge 16 ] || fail "the librarian's area on the screen has $colours colour(s)"
echo "ok: the librarian's area on the screen has $colours colours"
