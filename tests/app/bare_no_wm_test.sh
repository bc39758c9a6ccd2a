#!/usr/bin/env bash
# On a plain X server, with no window manager: both windows map and draw, the panel lies above
# the board that was mapped after it, the game clock counts, "1+" on the panel changes the
# board's home score, and closing the board (as a window manager would ask) ends the program
# with status 0.
program=${1:?usage: bare_no_wm_test.sh PATH_TO_MARVOLT PATH_TO_CLOSE_WINDOW}
close_window=${2:?usage: bare_no_wm_test.sh PATH_TO_MARVOLT PATH_TO_CLOSE_WINDOW}
X_SESSION_WM=none
source "$(dirname "$0")/session.sh"

no_window_manager() { ! x_wm_ready || { echo "a window manager claims the screen"; return 1; }; }

# stacked_over UPPER LOWER: the server's own stacking of the top-level windows, which
# xwininfo lists top first.
stacked_over() {
    local order
    order=$(xwininfo -root -children | awk '$1 ~ /^0x/ {printf "%s ", $1}')
    echo "top first: $order, looking for $(hex "$1") over $(hex "$2")"
    [[ " $order" == *" $(hex "$1") "*"$(hex "$2") "* ]]
}

expect "no window manager runs" no_window_manager
start_program "$program"
expect "the panel lies above the board" stacked_over "$panel" "$board"
pass "both windows map and draw; the panel lies above the board"

move_panel_clear
expect_clock_counting "from start-up"
grab home "$board" ${BOARD_BOX[Label1]}
click "$panel" ${PANEL_BOX[Button1]}
wait_until 5 "1+ on the panel changes the board's home score" differs home "$board" ${BOARD_BOX[Label1]}
pass "the game clock counts and 1+ on the panel changes the board's home score"

close_board_and_expect_exit "$close_window"
pass "closing the board ends the program with status 0"
