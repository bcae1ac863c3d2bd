#!/bin/bash
# Runs one Windows program under Wine in a session of its own: a private
# display and a Wine server on the prefix in <session dir>/wine. A long test
# that takes no real input runs this way beside the other Windows tests, which
# share one display and one server and so run one at a time.
#   wine-isolated.sh <session dir> <program> [arguments...]
here=$(cd "$(dirname "$0")" && pwd)
session=$1
shift
# shellcheck source=wine-session.sh
. "$here/wine-session.sh"
wine_session_start "$session" || exit 1
wine "$@"
