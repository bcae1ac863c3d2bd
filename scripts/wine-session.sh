# Sourced by the harness scripts: the Wine prefix's set-up, and a private Xvfb
# display with a persistent Wine server for one run, shut down by pid on
# every way out.
#   wine_prefix_setup <build dir>    sets WINEPREFIX and friends, prepares the prefix
#   wine_session_start <build dir>   a private display, then wine_prefix_setup
#   wine_session_stop
# Every Wine process gets its standard streams redirected: the Wine services
# otherwise keep the caller's pipes open and the run never ends.

# The prefix in <build dir>/wine, created when missing and set up the same way
# for the tests and for the demo, on a private display or on the user's.
wine_prefix_setup() {
    local build=$1 fonts
    mkdir -p "$build"
    export WINEPREFIX="$build/wine"
    export WINEDEBUG=-all
    export WINEDLLOVERRIDES="mscoree,mshtml="
    # Let a new prefix finish setting itself up before anything is measured:
    # wineboot returns while its setup still runs in the background.
    wineboot -i </dev/null >/dev/null 2>&1
    wineserver -w </dev/null >/dev/null 2>&1
    # Title bars draw their buttons with the Marlett font, one of Wine's own
    # fonts (package fonts-wine). Debian's Wine 8 looks for those in
    # "Z:\usr\share\wine\../fonts", and its file layer takes "../fonts" for
    # one name (WINEDEBUG=+file: not found, c0000033), so none of them loads
    # and the buttons read "0 1 r". The prefix's own Fonts folder is read by
    # every Wine process.
    fonts="$WINEPREFIX/drive_c/windows/Fonts"
    if [ ! -f "$fonts/marlett.ttf" ] && [ -f /usr/share/wine/fonts/marlett.ttf ]; then
        mkdir -p "$fonts" && cp /usr/share/wine/fonts/marlett.ttf "$fonts/"
    fi
    # Without a window manager, Wine waits two seconds for one at every hide
    # or destroy of a managed window, and managed windows get no frame;
    # unmanaged windows skip the wait and Wine draws their frames itself.
    wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f </dev/null >/dev/null 2>&1
    # A program that crashes starts Wine's debugger, whose crash dialog would
    # wait for a click until the test's time-out; without the dialog it
    # prints the backtrace and ends the program at once.
    wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f </dev/null >/dev/null 2>&1
}

wine_session_start() {
    local build=$1 fdfile
    mkdir -p "$build"
    fdfile=$(mktemp)
    Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp 3>"$fdfile" </dev/null >/dev/null 2>&1 &
    QM_XVFB_PID=$!
    for _ in $(seq 100); do
        [ -s "$fdfile" ] && break
        sleep 0.1
    done
    if [ ! -s "$fdfile" ]; then
        echo "Xvfb did not start" >&2
        kill "$QM_XVFB_PID" 2>/dev/null
        rm -f "$fdfile"
        return 1
    fi
    export DISPLAY=":$(head -n1 "$fdfile")"
    rm -f "$fdfile"
    wine_prefix_setup "$build"
    wineserver -p </dev/null >/dev/null 2>&1
    trap wine_session_stop EXIT
    trap 'exit 130' INT TERM
}

wine_session_stop() {
    if [ -n "${WINEPREFIX:-}" ]; then
        wineserver -k </dev/null >/dev/null 2>&1
        wineserver -w </dev/null >/dev/null 2>&1
    fi
    if [ -n "${QM_XVFB_PID:-}" ]; then
        kill "$QM_XVFB_PID" 2>/dev/null
        wait "$QM_XVFB_PID" 2>/dev/null
        QM_XVFB_PID=
    fi
}
