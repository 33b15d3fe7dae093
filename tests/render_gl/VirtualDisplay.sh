#!/bin/sh
# One Xvfb server for every windowed test, so they run side by side.
#   VirtualDisplay.sh start DIR     starts it; its display and pid land in DIR
#   VirtualDisplay.sh stop DIR      stops it
#   VirtualDisplay.sh run DIR CMD…  runs CMD on it
set -eu
action=$1
dir=$2
shift 2
case "$action" in
start)
    mkdir -p "$dir"
    "$0" stop "$dir"  # one left by an interrupted run
    # Xvfb picks a free display number itself (no race with other servers)
    # and writes it once it accepts connections. Its output goes to a file:
    # ctest waits for every holder of the test's pipes to let go.
    Xvfb -displayfd 3 -screen 0 1280x720x24 -nolisten tcp 3>"$dir/display" >"$dir/xvfb.log" 2>&1 </dev/null &
    echo $! >"$dir/pid"
    tries=0
    until [ -s "$dir/display" ]; do
        if ! kill -0 "$(cat "$dir/pid")" 2>/dev/null; then
            echo "Xvfb did not start:" >&2
            cat "$dir/xvfb.log" >&2
            exit 1
        fi
        tries=$((tries + 1))
        if [ "$tries" -gt 300 ]; then
            echo "Xvfb gave no display within 30 s" >&2
            kill "$(cat "$dir/pid")" 2>/dev/null || true
            exit 1
        fi
        sleep 0.1
    done
    echo "Xvfb on :$(cat "$dir/display")"
    ;;
stop)
    # Only our server: a stale file's pid may belong to something else by now.
    if [ -s "$dir/pid" ] && [ "$(cat "/proc/$(cat "$dir/pid")/comm" 2>/dev/null)" = Xvfb ]; then
        kill "$(cat "$dir/pid")"
    fi
    rm -f "$dir/pid" "$dir/display"
    ;;
run)
    if [ ! -s "$dir/display" ]; then
        echo "no virtual display in $dir (its setup test did not run)" >&2
        exit 1
    fi
    DISPLAY=":$(cat "$dir/display")" SDL_VIDEODRIVER=x11 exec "$@"
    ;;
*)
    echo "usage: $0 start|stop|run DIR [COMMAND...]" >&2
    exit 2
    ;;
esac
