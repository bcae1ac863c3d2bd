# Sourced by the harness scripts: a private Xvfb display and a persistent Wine
# server for one run, shut down by pid on every way out.
#   wine_session_start <build dir>   sets DISPLAY, WINEPREFIX and friends
#   wine_session_stop
# Every Wine process gets its standard streams redirected: the Wine services
# otherwise keep the caller's pipes open and the run never ends.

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
    export WINEPREFIX="$build/wine"
    export WINEDEBUG=-all
    export WINEDLLOVERRIDES="mscoree,mshtml="
    # Let a new prefix finish setting itself up before anything is measured:
    # wineboot returns while its setup still runs in the background.
    wineboot -i </dev/null >/dev/null 2>&1
    wineserver -w </dev/null >/dev/null 2>&1
    wineserver -p </dev/null >/dev/null 2>&1
    # Without a window manager, Wine waits two seconds for one at every hide
    # or destroy of a managed window; unmanaged windows skip that wait.
    wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f </dev/null >/dev/null 2>&1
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
