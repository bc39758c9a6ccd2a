#!/usr/bin/env bash
# Closing the panel only hides it and the board counts on; a click on the board's
# background brings it back. Minimising the board takes the panel along, and restoring the
# board brings back only a panel that was not closed. Closing the board with the panel
# closed ends the program.
program=${1:?usage: panel_comes_back_test.sh PATH_TO_MARVOLT}
source "$(dirname "$0")/session.sh"

close_panel() {
    wmctrl -i -c "$panel"
    wait_until 5 "closing the panel hides it" not_shown "$PANEL_CAPTION"
}

start_program "$program"
# On the photograph between the figures, and on the strip above the title band.
for point in "350 200" "600 3"; do
    close_panel
    expect "closing the panel leaves the program running" program_running
    expect_clock_counting "while the panel is closed"
    click "$board" $point
    wait_until 5 "a click on the board at $point brings the panel back" shown "$PANEL_CAPTION"
    panel=$X_SEEN
    expect_panel_floats
    pass "closed, the panel hides and the board counts on; a click at $point brings it back"
done

xdotool windowminimize "$board"
wait_until 5 "minimising the board hides it" not_shown "$BOARD_CAPTION"
wait_until 5 "minimising the board takes the panel along" not_shown "$PANEL_CAPTION"
wmctrl -i -a "$board"
wait_until 5 "restoring the board shows it" shown "$BOARD_CAPTION"
wait_until 5 "restoring the board brings the panel back" shown "$PANEL_CAPTION"
panel=$X_SEEN
expect_panel_floats
pass "minimising the board takes the panel along, restoring it brings both back"

close_panel
xdotool windowminimize "$board"
wait_until 5 "minimising the board hides it" not_shown "$BOARD_CAPTION"
wmctrl -i -a "$board"
wait_until 5 "restoring the board shows it" shown "$BOARD_CAPTION"
wait_until 5 "the restored board becomes active" is_active "$board"
sleep 1  # a panel that came back with the board would be shown by now
expect "a closed panel stays hidden when the board is restored" not_shown "$PANEL_CAPTION"
pass "a closed panel stays hidden when the board is restored"

close_board_and_expect_exit
pass "closing the board with the panel closed ends the program with status 0"
