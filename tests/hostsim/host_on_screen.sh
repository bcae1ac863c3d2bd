# Sourced by the checks that drive the host stand-in on the test display with
# real input (xdotool): starts the host from the demo host folder and ends it
# by its pid on every way out.
#   start_host <host folder> <file for its standard error>
#   window <exact title>   the id of the visible X window, waiting up to 20 s
#   fail <text>

fail() { echo "FAIL: $1"; exit 1; }

start_host() {
    (cd "$1" && exec wine hostsim.exe --batch </dev/null >/dev/null 2>"$2") &
    QM_HOST_PID=$!
    trap 'kill "$QM_HOST_PID" 2>/dev/null; wait "$QM_HOST_PID" 2>/dev/null' EXIT
}

window() {
    timeout 20 xdotool search --sync --onlyvisible --name "^$1\$" 2>/dev/null | head -n1
}
