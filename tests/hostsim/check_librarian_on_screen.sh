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
. "$(dirname "$0")/librarian_on_screen.sh"
trap stop_host EXIT
open_librarian "$host"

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
