#!/bin/bash
# Takes the pictures of the user's manual (run by the Windows build): the
# host's tour of the module's windows, on a display and Wine server of its
# own so that the build never depends on a display the user has. The host
# runs from a fresh folder C:\trueSpace of that session's prefix, as a user's
# trueSpace would, with the demo's sample content and a librarian window
# large enough to show several libraries.
#   manual-pictures.sh <picture folder> <session dir> <demo content generator>
#                      <hostsim.exe> <tsxapi.dll> <VSIMG32L.DLL> <Quillmere2.tsx>
set -u
pictures=$1 session=$2 generator=$3 hostsim=$4 tsxapi=$5 imagelib=$6 module=$7
here=$(cd "$(dirname "$0")" && pwd)
fail() { echo "manual pictures: $1" >&2; exit 1; }

# shellcheck source=wine-session.sh
. "$here/wine-session.sh"
unset DISPLAY
wine_session_start "$session" || fail "no private display and Wine session"

host="$WINEPREFIX/drive_c/trueSpace"
rm -rf "$host" "$pictures" && mkdir -p "$host/tsx" "$pictures" || fail "cannot make $host and $pictures"
"$generator" "$host" 'C:\trueSpace' || fail "no demo content in $host"
cp "$hostsim" "$tsxapi" "$imagelib" "$host/" && cp "$module" "$host/tsx/" || fail "cannot copy the programs"
# The window clear of the host's preview, which the Audition window photographs.
printf '[Quillmere]\r\nLeft=10\r\nTop=120\r\nWidth=640\r\nHeight=600\r\n' >"$host/Wendlecroft.ini"

winpath() { echo "Z:${1//\//\\}"; }
(cd "$host" && timeout 600 wine hostsim.exe --manual-pictures "$(winpath "$(realpath "$pictures")")" </dev/null)
status=$?
[ $status -eq 0 ] || fail "the host's tour ended with status $status"
ls "$pictures"/*.png >/dev/null 2>&1 || fail "the tour wrote no picture into $pictures"
