# Sourced by the checks that drive the host stand-in through the X display:
#   fail <text>                      ends the check
#   start_host <host folder> [file]  starts the host there, its standard error
#                                    into the file; sets main (its X window)
#   open_librarian <host folder>     starts the host there, clicks its extension
#                                    button; sets librarian (its X window) and
#                                    X, Y, WIDTH, HEIGHT (its geometry)
#   close_host                       closes the host with its close button, as a
#                                    user does (unloading the module), and waits
#                                    until it has ended
#   stop_host                        ends the host by its pid: the caller's EXIT trap

fail() { echo "FAIL: $1"; exit 1; }
for tool in xdotool import convert; do
    command -v "$tool" >/dev/null || fail "$tool is not installed"
done

window() {  # window <exact title>: the id of the visible X window, waiting up to 20 s
    timeout 20 xdotool search --sync --onlyvisible --name "^$1\$" 2>/dev/null | head -n1
}

stop_host() {
    [ -n "${host_pid:-}" ] && { kill "$host_pid" 2>/dev/null; wait "$host_pid" 2>/dev/null; }
    host_pid=
}

close_host() {
    # The close button of the host's 900 pixels wide window, in the frame Wine draws.
    xdotool mousemove --window "$main" 886 13 click 1
    for _ in $(seq 150); do
        kill -0 "$host_pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$host_pid" 2>/dev/null && fail "the host did not end after its close button"
    wait "$host_pid" 2>/dev/null
    host_pid=
}

start_host() {
    (cd "$1" && exec wine hostsim.exe --batch </dev/null >/dev/null 2>"${2:-/dev/null}") &
    host_pid=$!
    main=$(window "Host stand-in")
    [ -n "$main" ] || fail "the host window did not appear"
}

open_librarian() {
    start_host "$1"
    # The extension's button: client (8, 8) to (128, 36), below the caption and the menu bar.
    xdotool mousemove --window "$main" 70 64 click 1
    librarian=$(window "Quillmere 2.0")
    [ -n "$librarian" ] || fail "no librarian window after the click"
    eval "$(xdotool getwindowgeometry --shell "$librarian")"
}
