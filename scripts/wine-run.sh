#!/bin/sh
# Runs one Windows program under Wine: the emulator of the win32 build tree.
# The test harness sets DISPLAY and WINEPREFIX; run by hand it falls back to
# the prefix in the build tree.
here=$(cd "$(dirname "$0")" && pwd)
: "${WINEPREFIX:=$here/../build/wine}"
: "${WINEDEBUG:=-all}"
: "${WINEDLLOVERRIDES:=mscoree,mshtml=}"
export WINEPREFIX WINEDEBUG WINEDLLOVERRIDES
exec wine "$@"
