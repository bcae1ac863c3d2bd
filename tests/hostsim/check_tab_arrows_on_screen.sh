#!/bin/bash
# The tab row's scroll arrows reach the X screen as soon as new pages make
# the tabs overflow, not only once the mouse has passed over them: the right
# end of the tab row looks the same before and after the pointer visits the
# arrows. Real clicks through the X display on the librarian's "New Page"
# button, in a copy of the demo host folder (first start, default layout).
set -u
host=$1
. "$(dirname "$0")/librarian_on_screen.sh"
command -v compare >/dev/null || fail "compare is not installed"
work=$(mktemp -d)
cp -r "$host"/. "$work/"
rm -f "$work/Quillmere.bin" "$work/Wendlecroft.ini"
trap 'stop_host; rm -rf "$work"' EXIT
open_librarian "$work"
# Offsets inside the librarian's X window, which holds the frame Wine draws:
# the "New Page" button of the side panel and the right end of the tab row.
for _ in 1 2 3 4 5 6; do
    xdotool mousemove --window "$librarian" 235 46 click 1
    sleep 0.3
done
xdotool mousemove --window "$librarian" 100 300
sleep 1
tabs_end() { import -silent -window root -crop "90x22+$((X + 110))+$((Y + 22))" "$1"; }
tabs_end "$work/before.png"
xdotool mousemove --window "$librarian" 185 32
sleep 0.5
xdotool mousemove --window "$librarian" 100 300
sleep 1
tabs_end "$work/after.png"
differ=$(compare -metric AE "$work/before.png" "$work/after.png" null: 2>&1)
[ "${differ:-1}" = 0 ] || fail "$differ pixels of the tab row's end changed once the pointer passed over the arrows"
echo "ok: the tab row's scroll arrows were on the screen before the pointer came"
