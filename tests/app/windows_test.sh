#!/usr/bin/env bash
# The two windows as the window manager sees them: captions, client sizes, the panel's
# fixed size, its place above the board and out of the taskbar, the icon; how the panel
# stacks while another program or one of our boxes is active; closing the board ends the
# program.
program=${1:?usage: windows_test.sh PATH_TO_MARVOLT}
source "$(dirname "$0")/session.sh"

start_program "$program"
expect "the board's client area is 1276 x 738" client_size_is "$board" 1276x738
expect "the panel's client area is 204 x 661" client_size_is "$panel" 204x661
# The window manager owns the frame, so the panel's fixed outer size is a fixed client area.
expect "the panel cannot be resized" size_fixed_at "$panel" 204 661
expect_panel_floats
for atom in _NET_WM_STATE_ABOVE _NET_WM_STATE_SKIP_TASKBAR; do
    expect "the board is not $atom" lacks_state "$board" "$atom"
done
expect "the board carries the icon" has_icon "$board"
expect "the panel carries the icon" has_icon "$panel"
wait_until 5 "the board is the active window after start-up" is_active "$board"
pass "both windows open with their captions, sizes, states and icon; the board is active"

other_program() { xdotool search --onlyvisible --classname '^xmessage$'; }
xmessage -title "another program" "another program" &
STARTED+=($!)
wait_until 10 "another program's window appears" other_program
other=$X_SEEN
wmctrl -i -a "$other"
wait_until 5 "another program becomes active" is_active "$other"
wait_until 5 "the panel leaves the top layer while another program is active" \
    lacks_state "$panel" _NET_WM_STATE_ABOVE
expect "the panel stays above the board" stacked_above "$panel" "$board"
expect "another program's window may cover the panel" stacked_above "$other" "$panel"
wmctrl -i -a "$board"
wait_until 5 "the board becomes active again" is_active "$board"
wait_until 5 "the panel returns to the top layer" has_state "$panel" _NET_WM_STATE_ABOVE
pass "the panel is on top only while the program is active"

click "$panel" ${PANEL_BOX[Button11]}
wait_until 5 "start 8 opens the maker's notice, captioned $TITLE" shown "$TITLE"
notice=$X_SEEN
wait_until 5 "the panel leaves the top layer while the notice is open" lacks_state "$panel" _NET_WM_STATE_ABOVE
expect "the notice lies over the panel" stacked_above "$notice" "$panel"
wait_until 2 "the notice's frame is centred on the work area" frame_centred "$notice"
wait_until 5 "the notice takes the keyboard" is_active "$notice"
xdotool key Escape
wait_until 5 "Esc closes the notice" not_shown "$TITLE"
wait_until 5 "the panel returns to the top layer once the notice is closed" has_state "$panel" _NET_WM_STATE_ABOVE
pass "the maker's notice: shown over the panel, which leaves the top layer until Esc closes it"

close_board_and_expect_exit
pass "closing the board with the panel shown ends the program with status 0"
