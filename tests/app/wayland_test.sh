#!/usr/bin/env bash
# In a Wayland session, with nothing asking for a platform, the program runs on the session's
# XWayland and says nothing about it: both windows are X windows there, and the panel lies
# above the board. The session is GNOME's compositor, headless, with a session bus and a
# runtime folder of its own.
set -euo pipefail
program=${1:?usage: wayland_test.sh PATH_TO_MARVOLT}
source "$(dirname "$0")/../../scripts/lib/x_session.sh"
source "$(dirname "$0")/../../scripts/lib/program_windows.sh"

# Without its Wayland platform Qt keeps to X11 of itself, and the test would prove nothing.
plugins=$(qtpaths6 --query QT_INSTALL_PLUGINS)
[ -e "$plugins/platforms/libqwayland-generic.so" ] ||
    fail "Qt's Wayland platform is not installed in $plugins (qt6-wayland)"

session=$(mktemp -d)
on_exit rm -rf "$session"

compositor_log_on_failure() {
    [ "$EXIT_STATUS" != 0 ] && [ -s "$session/mutter.log" ] || return 0
    echo "the compositor's log, last lines:" >&2
    tail -n 20 "$session/mutter.log" >&2
}
on_exit compositor_log_on_failure

ended() { ! kill -0 "$1" 2>/dev/null || { echo "process $1 still runs"; return 1; }; }

# The compositor ends its XWayland on the way out: give it the time to.
end_and_wait() { kill "$1" 2>/dev/null; retry 10 ended "$1" || kill -KILL "$1" 2>/dev/null; }

# Nothing of the caller's own session may leak in.
unset DISPLAY WAYLAND_DISPLAY XAUTHORITY QT_QPA_PLATFORM
export XDG_RUNTIME_DIR=$session XDG_SESSION_TYPE=wayland
bus=$(dbus-daemon --session --fork --nopidfile --print-address=1 --print-pid=1 </dev/null) ||
    fail "the session bus did not start"
export DBUS_SESSION_BUS_ADDRESS=${bus%%$'\n'*}
on_exit end_and_wait "${bus##*$'\n'}"

mutter --wayland --headless --virtual-monitor 1920x1080 --wayland-display=wayland-0 \
    >"$session/mutter.log" 2>&1 </dev/null &
on_exit end_and_wait $!

# It starts XWayland on the first free display and says which.
xwayland_display() {
    local display
    display=$(sed -n 's/.*Using public X11 display \(:[0-9]*\).*/\1/p' "$session/mutter.log")
    [ -n "$display" ] || { echo "no X display named in the log"; return 1; }
    echo "$display"
}
wait_until 30 "the compositor names its XWayland display" xwayland_display
export DISPLAY=$SEEN WAYLAND_DISPLAY=wayland-0
XAUTHORITY=$(echo "$session"/.mutter-Xwaylandauth.*)
export XAUTHORITY
wait_until 30 "the compositor manages the windows of $DISPLAY" x_wm_ready

"$program" 2>"$session/program.err" &
program_pid=$!
on_exit end_and_wait "$program_pid"
wait_until 15 "the board appears on $DISPLAY" x_window "$program_pid" "$BOARD_CAPTION"
board=$SEEN
wait_until 15 "the panel appears on $DISPLAY" x_window "$program_pid" "$PANEL_CAPTION"
panel=$SEEN

# The window manager's stacking order, bottom to top.
panel_above_board() {
    local order
    order=$(xprop -root _NET_CLIENT_LIST_STACKING)
    printf '%s, looking for 0x%x below 0x%x\n' "$order" "$board" "$panel"
    [[ "${order#*#}," == *" $(printf '0x%x' "$board"),"*" $(printf '0x%x' "$panel"),"* ]]
}
wait_until 5 "the panel lies above the board" panel_above_board

if grep -iE 'platform|wayland|xcb|qpa|display' "$session/program.err" >&2; then
    fail "the program spoke of its platform"
fi
pass "on $DISPLAY, the session's XWayland, the panel above the board, and not a word of it"
