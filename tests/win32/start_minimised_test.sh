#!/usr/bin/env bash
# A shortcut set to run minimised starts the whole program as its taskbar entry alone: neither
# window is on screen until the operator restores it from there, and then both are, the panel
# above the board. Windows hands the wish over in the start-up information, which Wine's
# "start /min" fills in.
#   start_minimised_test.sh WINE_STATE_DIR MARVOLT_EXE
source "$(dirname "$0")/../../scripts/lib/x_session.sh"
source "$(dirname "$0")/../../scripts/lib/program_windows.sh"
set -uo pipefail
usage="usage: start_minimised_test.sh WINE_STATE_DIR MARVOLT_EXE"
state=${1:?$usage}
program=${2:?$usage}
wine=$(dirname "$0")/wine.sh

x_session_start
# "start /wait" ends with the program's own status.
"$wine" show "$state" start /wait /min "$(WINEPREFIX=$state/prefix winepath -w "$program" 2>/dev/null)" &
starter=$!
end_at_exit "$starter"

# The X window of a caption, whatever its state, and that state as the window manager keeps it.
window_named() { x_read xdotool search --name "^$1\$" | head -n 1; }
state_of() { xprop -id "$1" WM_STATE 2>/dev/null | sed -n 's/^\s*window state: //p'; }
mapped() { [ "$(state_of "$1")" = Normal ] || { echo "window $1 is '$(state_of "$1")'"; return 1; }; }

wait_until 60 "the program's taskbar window appears" bash -c "xdotool search --name '^$TITLE\$' >/dev/null"
application=$(window_named "$TITLE")
wait_until 10 "the program starts minimised" bash -c "xprop -id $application WM_STATE | grep -q Iconic"
wait_until 10 "the board is made" bash -c "xdotool search --name '^$BOARD_CAPTION\$' >/dev/null"
board=$(window_named "$BOARD_CAPTION")
panel=$(window_named "$PANEL_CAPTION")
sleep 1  # whatever would wrongly come up, well within a second
! mapped "$board" >/dev/null && ! mapped "$panel" >/dev/null ||
  fail "started minimised, a window is on screen: board '$(state_of "$board")', panel '$(state_of "$panel")'"
pass "started minimised, the program is its taskbar entry alone"

# A taskbar restores a program by activating its window.
xdotool windowactivate "$application" 2>/dev/null
wait_until 10 "restoring brings the board back" mapped "$board"
wait_until 10 "restoring brings the panel back" mapped "$panel"
pass "restored from the taskbar, both windows are back"

wmctrl -i -c "$board"
wait_until 20 "closing the board ends the program" bash -c "! kill -0 $starter 2>/dev/null"
wait "$starter"
status=$?
[ "$status" -eq 0 ] || fail "the program ended with status $status"
pass "closing the board ends the program with status 0"
