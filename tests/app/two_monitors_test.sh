#!/usr/bin/env bash
# Two monitors side by side, the right one at one and a half times the left one's ratio.
# A window moved onto the denser monitor grows with everything on it, so the board shows
# its far boxes whole there and the fixed panel's size limits follow; moved back, each
# shrinks by the same ratio.
program=${1:?usage: two_monitors_test.sh PATH_TO_MARVOLT}
X_SESSION_SCREEN=3200x900
source "$(dirname "$0")/session.sh"

xrandr --setmonitor A 1600/406x900/229+0+0 screen >/dev/null
xrandr --setmonitor B 1600/406x900/229+1600+0 none >/dev/null
export QT_SCREEN_SCALE_FACTORS="A=1;B=1.5"

at_1_5() { at_ratio 1.5 "$@"; }

start_program "$program"
expect "the board starts at its designed size" client_size_is "$board" 1276x738
expect "the panel starts at its designed size" size_fixed_at "$panel" 204 661

# Openbox keeps to the resize steps Qt asks for, one of its units: two X pixels at 1.5.
# The board's 738 rows are 1107 there, an odd number, and 738 again back at 1.
xdotool windowmove "$board" 1280 20
wait_until 5 "the board grows by half on the denser monitor" client_size_is "$board" 1914x1107
# The visitor's score lies wholly right of the board's old width, the game clock across it.
wait_until 5 "the board shows the visitor's score there" \
    shows_colour "$AMBER" "$board" $(at_1_5 ${BOARD_BOX[Label2]})
expect "the board shows its game clock there" shows_colour "$AMBER" "$board" $(at_1_5 ${BOARD_BOX[Label6]})
xdotool windowmove "$board" 100 20
wait_until 5 "the board shrinks back on the first monitor" client_size_is "$board" 1276x738
wait_until 5 "the board shows the visitor's score back there" shows_colour "$AMBER" "$board" ${BOARD_BOX[Label2]}
# A size the operator gave it, smaller than the designed one and odd, goes the same way.
xdotool windowsize "$board" 801 501
wait_until 5 "the operator makes the board smaller" client_size_is "$board" 801x501
xdotool windowmove "$board" 1280 20
wait_until 5 "the smaller board grows by half on the denser monitor" client_size_is "$board" 1202x752
xdotool windowmove "$board" 100 20
wait_until 5 "the smaller board shrinks back on the first monitor" client_size_is "$board" 801x501
pass "the board scales its client area to the denser monitor and back"

xdotool windowmove "$panel" 2000 20
wait_until 5 "the panel grows by half on the denser monitor" client_size_is "$panel" 306x992
expect "the panel's fixed size grows with it" size_fixed_at "$panel" 306 992
wait_until 5 "the panel shows its game clock there" \
    shows_colour "$AMBER" "$panel" $(at_1_5 ${PANEL_BOX[Label6]})
xdotool windowmove "$panel" 1100 20
wait_until 5 "the panel shrinks back on the first monitor" client_size_is "$panel" 204x661
expect "the panel's fixed size is its designed one again" size_fixed_at "$panel" 204 661
pass "the panel's fixed size follows it to the denser monitor and back"

close_board_and_expect_exit
