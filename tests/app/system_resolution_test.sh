#!/usr/bin/env bash
# With the system's resolution at 144 dots per inch, both windows open at one and a half times
# their designed size with everything in them: the client areas and the panel's fixed size,
# every figure whole in its scaled box, and a click on the scaled "start 30" reaching it. On
# X11 the resolution is the Xft.dpi resource, which the test sets; Windows has one of its own
# for the whole system, which the caller's Wine is set to (tests/win32/wine.sh start STATE 144).
#   system_resolution_test.sh PATH_TO_MARVOLT, or the command that runs it (Wine and marvolt.exe)
[ $# -gt 0 ] || { echo "usage: system_resolution_test.sh PATH_TO_MARVOLT | COMMAND..." >&2; exit 2; }
X_SESSION_SCREEN=2400x1350  # 1600 x 900 at 1.5
source "$(dirname "$0")/session.sh"

echo "Xft.dpi: 144" | xrdb -merge
PROGRAM_RATIO=1.5

at_1_5() { at_ratio 1.5 "$@"; }

start_program "$@"
wait_until 5 "the board opens at 1.5 times its designed size" client_size_is "$board" 1914x1107
expect "the panel opens at 1.5 times its designed size" client_size_is "$panel" 306x992
expect "the panel's fixed size is 1.5 times its designed one" size_fixed_at "$panel" 306 992
pass "both windows open at 1.5 times their designed size"

xdotool windowmove "$panel" 2000 40
wait_until 5 "the panel moves clear of the board" placed_at "$panel" 2000 40
for figure in "Label1 $AMBER" "Label2 $AMBER" "Label4 $RED" "Label5 $LIME" "Label11 $LIME" "Label13 $AMBER" "Label6 $AMBER"; do
    read -r label colour <<<"$figure"
    wait_until 5 "the board's $label is whole in its box at 1.5" figure_whole "$colour" "$board" $(at_1_5 ${BOARD_BOX[$label]})
done
for figure in "Label1 $AMBER" "Label2 $AMBER" "Label4 $RED" "Label5 $LIME" "Label11 $LIME" "Label9 $AMBER" "Label6 $AMBER"; do
    read -r label colour <<<"$figure"
    wait_until 5 "the panel's $label is whole in its box at 1.5" figure_whole "$colour" "$panel" $(at_1_5 ${PANEL_BOX[$label]})
done
pass "every figure is whole in its box at 1.5 on both windows"

grab shot30 "$board" $(at_1_5 ${BOARD_BOX[Label4]})
click "$panel" $(at_1_5 ${PANEL_BOX[Button5]})
wait_until 3 "start 30, clicked where it lies at 1.5, runs the board's shot clock" \
    differs shot30 "$board" $(at_1_5 ${BOARD_BOX[Label4]})
pass "start 30 is where 1.5 times its designed place puts it"

close_board_and_expect_exit
