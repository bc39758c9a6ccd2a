#!/usr/bin/env bash
# The board shows what the panel does: the panel opens above it, the game clock counts from
# start-up, a score goes up and back down on both windows, a typed team name reaches the
# board, and a bad number opens an error box while the clock goes on counting.
#   board_follows_panel_test.sh PATH_TO_MARVOLT, or the command that runs it (Wine and marvolt.exe)
[ $# -gt 0 ] || { echo "usage: board_follows_panel_test.sh PATH_TO_MARVOLT | COMMAND..." >&2; exit 2; }
source "$(dirname "$0")/session.sh"

start_program "$@"
wait_until 5 "the panel is stacked above the board" stacked_above "$panel" "$board"
move_panel_clear
expect_clock_counting "from start-up"
pass "the panel opens above the board, and the game clock counts from start-up"

# home_scores CHECK WHAT: checks the home score's box on both windows against its start image.
home_scores() {
    wait_until 5 "$2 on the board" "$1" home-board "$board" ${BOARD_BOX[Label1]}
    wait_until 5 "$2 on the panel" "$1" home-panel "$panel" ${PANEL_BOX[Label1]}
}
grab home-board "$board" ${BOARD_BOX[Label1]}
grab home-panel "$panel" ${PANEL_BOX[Label1]}
click "$panel" ${PANEL_BOX[Button1]}
home_scores differs "1+ changes the home score"
click "$panel" ${PANEL_BOX[Button2]}
home_scores matches "1- brings the home score back"
pass "1+ and 1- change the home score on both windows"

grab home-name "$board" ${BOARD_BOX[Label8]}
type_into "$panel" ${PANEL_BOX[Edit1]} "Sharks"
wait_until 5 "typing into Edit1 changes the home team's name on the board" \
    differs home-name "$board" ${BOARD_BOX[Label8]}
pass "the home team's name follows Edit1"

type_into "$panel" ${PANEL_BOX[Edit4]} "<b>x</b>"
click "$panel" ${PANEL_BOX[Button13]}
box_opens "reset 8 with a bad number"
expect_clock_counting "while the error box is open"
close_box Return
expect "the program runs on after the error" program_running
expect_clock_counting "after the error box"
pass "a bad number: an error box, the clock counts on, Enter closes it"

close_board_and_expect_exit
