#!/usr/bin/env bash
# An operator's whole match on the panel, every change on the board by the time the panel,
# whose label is written first, shows it:
#  0. every figure is whole in its box on both windows, the board's boxes in their places;
#  1. each "1+" and "1-" moves its score or the period on both windows, never below 0;
#  2. each shot clock's "start", "stop" and "reset", and "stop 8": a start runs its shot clock
#     with the game and minute clocks, a stop stops all three, a reset shows the clock's start;
#  3. the minute clock's "start" and "stop" and "start 8" open the maker's notice with the
#     running clocks ticking behind it, and Esc closes it: "start" runs the minute clock only
#     once the notice is closed, "stop" has stopped it before, "start 8" runs the game clock;
#  4. a bad number in each seconds box opens the error box while the clocks go on, and changes
#     nothing: "reset" of the minute clock, "reset 8", and "start 8" after its notice;
#  5. every clock to 0: the minute clock runs on at 00:00, the game clock stops at 00:00, both
#     shot clocks stop at 0, and the 30-second one's end stops the minute clock;
#  6. "display" makes the board the active window and changes no figure;
#  7. "بدون بک گراند" leaves the board's bare dark grey, where a click brings a closed panel
#     back, and "بک گراند یک" brings the photograph back;
#  8. "set name" puts the venue title typed into Edit6 on the board, and only then;
#  9. a Persian and a Latin team name, typed and then pasted, reach the board the same, the
#     Persian one joined and right to left.
#   whole_match_test.sh PATH_TO_MARVOLT, or the command that runs it (Wine and marvolt.exe)
[ $# -gt 0 ] || { echo "usage: whole_match_test.sh PATH_TO_MARVOLT | COMMAND..." >&2; exit 2; }
source "$(dirname "$0")/session.sh"

DARK_GREY='#535353'
BARE_BOX="306 190 104 50"  # the photograph between the home score, the minute clock and the shot clocks

# Each pair's panel label and board label.
declare -A PAIR=(
    [home]="Label1 Label1" [visitor]="Label2 Label2" [period]="Label11 Label11"
    [shot30]="Label4 Label4" [shot20]="Label5 Label5" [game]="Label6 Label6" [minute]="Label9 Label13"
)
panel_box() { local labels=(${PAIR[$1]}); echo ${PANEL_BOX[${labels[0]}]}; }
board_box() { local labels=(${PAIR[$1]}); echo ${BOARD_BOX[${labels[1]}]}; }

# grab_pair IMAGE PAIR: both boxes of the pair, as IMAGE-panel and IMAGE-board, in the order
# they are written, so that a tick between the two grabs cannot leave the panel's image the
# newer one.
grab_pair() {
    grab "$1-panel" "$panel" $(panel_box "$2")
    grab "$1-board" "$board" $(board_box "$2")
}

# both CHECK IMAGE PAIR WHAT: the board's box of the pair passes CHECK (differs, matches)
# against IMAGE within five seconds, and the panel's passes it as soon as the board's does.
both() {
    wait_until 5 "$4 on the board" "$1" "$2-board" "$board" $(board_box "$3")
    expect "$4 on the panel by the time the board shows it" "$1" "$2-panel" "$panel" $(panel_box "$3")
}

counts() {
    grab_pair tick "$1"
    both differs tick "$1" "$2"
}

# The pair's clock stands: neither box changes for longer than a tick.
pair_steady() {
    grab_pair steady "$1" || return 1
    sleep 1.2
    matches steady-board "$board" $(board_box "$1") && matches steady-panel "$panel" $(panel_box "$1")
}

stands() { wait_until 5 "$2" pair_steady "$1"; }

# While a box is open it may cover part of the board, and the clocks are read there alone.
board_counts() {
    grab tick-board "$board" $(board_box "$1")
    wait_until 2 "$2" differs tick-board "$board" $(board_box "$1")
}

board_stands() { wait_until 5 "$2" steady "$1-still" "${PAIR[$1]#* }"; }

# only_colour COLOUR WINDOW X Y W H: every pixel of the box has that colour.
only_colour() {
    local colour=$1
    shift
    grab only "$@" || return 1
    local colours
    colours=$(convert "$GRABS/only.png" -format %c histogram:info:-)
    echo "$colours"
    [ "$(wc -l <<<"$colours")" = 1 ] && grep -qi "$colour" <<<"$colours"
}

# The clipboard holds TEXT, for as long as no other text replaces it.
clipboard_holds() {
    printf '%s' "$1" | xclip -quiet -selection clipboard -in >/dev/null 2>&1 &
    STARTED+=($!)
    wait_until 5 "the clipboard holds '$1'" bash -c '[ "$(xclip -out -selection clipboard)" = "$1" ]' - "$1"
}

# paste_into EDIT TEXT: replaces the edit box's whole text by a paste.
paste_into() {
    clipboard_holds "$2"
    click "$panel" ${PANEL_BOX[$1]}
    wait_until 5 "the panel becomes active" is_active "$panel"
    xdotool key ctrl+a ctrl+v
}

# set_seconds EDIT VALUE RESET: types the seconds and loads them with the reset button.
set_seconds() {
    type_into "$panel" ${PANEL_BOX[$1]} "$2"
    click "$panel" ${PANEL_BOX[$3]}
}

# corners_are COLOUR WINDOW X Y W H: the box's bottom corners have that colour (its top ones may
# lie under a caption).
corners_are() {
    local colour=$1 window=$2 x=$3 y=$4 w=$5 h=$6 corner at at_x at_y
    for corner in "$x $((y + h - 1))" "$((x + w - 1)) $((y + h - 1))"; do
        read -r at_x at_y <<<"$corner"
        grab corner "$window" "$at_x" "$at_y" 1 1 || return 1
        at=$(convert "$GRABS/corner.png" -format '#%[hex:p{0,0}]' info:)
        echo "the pixel at $at_x,$at_y is $at"
        [ "${at^^}" = "${colour^^}" ] || return 1
    done
}

# persian_shaped IMAGE: the image of the home team's box shows "استقلال" as Persian is written,
# in three bodies beside its dots: the first alef on the right, the five letters that join in
# one run, then the last lam on the left.
persian_shaped() {
    local bodies left right middle
    bodies=$(convert "$GRABS/$1.png" -colorspace gray -threshold 50% -negate \
        -define connected-components:verbose=true -connected-components 8 null: |
        awk '$NF == "gray(255)" && $(NF - 1) >= 40 { split($2, g, /[x+]/); print g[3], g[1], g[2] }' | sort -n)
    echo "the letters' bodies, each left, width and height: $(tr '\n' ';' <<<"$bodies")"
    [ "$(wc -l <<<"$bodies")" = 3 ] || return 1
    read -r -a left <<<"$(sed -n 1p <<<"$bodies")"
    read -r -a middle <<<"$(sed -n 2p <<<"$bodies")"
    read -r -a right <<<"$(sed -n 3p <<<"$bodies")"
    [ $((3 * right[1])) -lt "${right[2]}" ] && [ "${middle[1]}" -gt $((2 * left[1])) ] &&
        [ "${middle[1]}" -gt $((2 * right[1])) ]
}

start_program "$@"
move_panel_clear

# --- 0. the windows as they open ---
for figure in "Label1 $AMBER" "Label2 $AMBER" "Label4 $RED" "Label5 $LIME" "Label11 $LIME" "Label13 $AMBER" "Label6 $AMBER"; do
    read -r label colour <<<"$figure"
    wait_until 5 "the board's $label is whole in its box" figure_whole "$colour" "$board" ${BOARD_BOX[$label]}
done
for figure in "Label1 $AMBER" "Label2 $AMBER" "Label4 $RED" "Label5 $LIME" "Label11 $LIME" "Label9 $AMBER" "Label6 $AMBER"; do
    read -r label colour <<<"$figure"
    wait_until 5 "the panel's $label is whole in its box" figure_whole "$colour" "$panel" ${PANEL_BOX[$label]}
done
for box in Label1 Label2 Label4 Label5 Label11 Label13; do
    wait_until 5 "the board's $box is a black box in its place" corners_are '#000000' "$board" ${BOARD_BOX[$box]}
done
for box in Label8 Label9; do
    wait_until 5 "the board's $box is a white box in its place" corners_are '#FFFFFF' "$board" ${BOARD_BOX[$box]}
done
pass "0. every figure whole in its box on both windows, the board's boxes in their places"

# --- 1. the counters ---
for counter in "home Button1 Button2" "visitor Button3 Button4" "period Button14 Button15"; do
    read -r pair raise lower <<<"$counter"
    grab_pair start "$pair"
    click "$panel" ${PANEL_BOX[$raise]}
    both differs start "$pair" "$raise raises the $pair"
    click "$panel" ${PANEL_BOX[$lower]}
    both matches start "$pair" "$lower lowers the $pair back"
done
# The period starts at 1: once at 0, "1-" leaves it there.
click "$panel" ${PANEL_BOX[Button15]}
both differs start period "1- lowers the period to 0"
grab_pair zero period
click "$panel" ${PANEL_BOX[Button15]}
sleep 1
both matches zero period "1- at 0 leaves the period at 0"
click "$panel" ${PANEL_BOX[Button14]}
both matches start period "1+ raises the period from 0 to 1"
pass "1. each 1+ and 1- moves its figure on both windows, and none goes below 0"

# --- 2. the shot clocks' buttons ---
click "$panel" ${PANEL_BOX[Button12]}
stands game "stop 8 stops the game clock, counting from start-up"
for clock in "shot30 Button5 Button7 Button10" "shot20 Button6 Button8 Button9"; do
    read -r pair start stop reset <<<"$clock"
    grab_pair start "$pair"
    click "$panel" ${PANEL_BOX[$start]}
    for running in "$pair" game minute; do counts "$running" "$start runs the $running clock"; done
    click "$panel" ${PANEL_BOX[$stop]}
    for running in "$pair" game minute; do stands "$running" "$stop stops the $running clock"; done
    click "$panel" ${PANEL_BOX[$reset]}
    both matches start "$pair" "$reset shows the $pair clock's start again"
done
pass "2. each shot clock runs with the game and minute clocks, stops with them and resets"

# --- 3. the notices, the clocks ticking behind them ---
click "$panel" ${PANEL_BOX[Button17]}
box_opens "the minute clock's start"
board_stands minute "the minute clock waits for the notice to close"
close_box Escape
counts minute "the minute clock runs once the notice is closed"
click "$panel" ${PANEL_BOX[Button11]}
box_opens "start 8"
board_counts minute "the minute clock ticks behind the notice of start 8"
close_box Escape
counts game "start 8 runs the game clock once its notice is closed"
click "$panel" ${PANEL_BOX[Button18]}
box_opens "the minute clock's stop"
board_counts game "the game clock ticks behind the notice of the minute clock's stop"
board_stands minute "the minute clock has stopped before its notice"
close_box Escape
stands minute "the minute clock stays stopped"
counts game "the game clock counts on"
pass "3. the notices of start, stop and start 8: the clocks tick behind them and Esc closes them"

# --- 4. bad numbers ---
set_seconds Edit5 "x" Button19
box_opens "the minute clock's reset with a bad number"
board_counts game "the game clock ticks behind the error box"
close_box Return
stands minute "the minute clock's reset with a bad number changes nothing"
set_seconds Edit4 "8:00" Button13
box_opens "reset 8 with a bad number"
board_counts game "the game clock ticks behind the error box"
close_box Return
counts game "reset 8 with a bad number leaves the game clock running"
# "start 8" shows its notice before it reads the box; with the game clock stopped and the minute
# clock running it runs neither clock of its own.
click "$panel" ${PANEL_BOX[Button12]}
stands game "stop 8 stops the game clock"
click "$panel" ${PANEL_BOX[Button17]}
box_opens "the minute clock's start"
close_box Escape
counts minute "the minute clock runs"
click "$panel" ${PANEL_BOX[Button11]}
box_opens "start 8 with a bad number"
notice=$box
wait_until 5 "the notice has the keyboard" is_active "$notice"
xdotool key Escape
another_box() { box_shown >/dev/null && [ "$(box_shown)" != "$notice" ]; }
wait_until 5 "the error box follows the notice of start 8" another_box
box_opens "start 8 with a bad number"
board_counts minute "the minute clock ticks behind the error box"
close_box Return
stands game "start 8 with a bad number leaves the game clock stopped"
counts minute "the minute clock counts on"
pass "4. a bad number in either seconds box: the error box, the clocks go on, nothing changes"

# --- 5. every clock to 0 ---
set_seconds Edit5 0 Button19
stands minute "the minute clock, reset to 0, runs on at 00:00"
grab_pair minute-zero minute
set_seconds Edit5 3 Button19
both differs minute-zero minute "the minute clock's reset to 3 shows 00:03"
both matches minute-zero minute "the minute clock counts down to 00:00"
stands minute "the minute clock runs on at 00:00"
set_seconds Edit4 0 Button13
stands game "reset 8 to 0 shows 00:00"
grab_pair game-zero game
set_seconds Edit4 3 Button13
both differs game-zero game "reset 8 to 3 shows 00:03"
click "$panel" ${PANEL_BOX[Button11]}
box_opens "start 8"
close_box Escape
wait_until 10 "the game clock counts down to 00:00 on the board" matches game-zero-board "$board" ${BOARD_BOX[Label6]}
both matches game-zero game "the game clock shows 00:00"
stands game "the game clock stops at 00:00"
set_seconds Edit5 600 Button19
grab_pair shot30-start shot30
grab_pair shot20-start shot20
click "$panel" ${PANEL_BOX[Button6]}
click "$panel" ${PANEL_BOX[Button5]}
counts minute "the shot clocks run the minute clock"
sleep 18
wait_until 8 "the 20-second shot clock stops" pair_steady shot20
both differs shot20-start shot20 "the 20-second shot clock stops at 0"
wait_until 12 "the 30-second shot clock stops" pair_steady shot30
both differs shot30-start shot30 "the 30-second shot clock stops at 0"
stands minute "the 30-second shot clock's end stops the minute clock"
pass "5. every clock to 0: the minute clock runs on at 00:00, the others stop there"

# --- 6. display ---
for pair in home visitor period minute; do grab_pair "$pair-before" "$pair"; done
click "$panel" ${PANEL_BOX[Button16]}
program_activates "display makes the board the active window" "$board"
for pair in home visitor period minute; do both matches "$pair-before" "$pair" "display leaves the $pair as it was"; done
pass "6. display makes the board active and changes no figure"

# --- 7. the background ---
grab photograph "$board" $BARE_BOX
click "$panel" ${PANEL_BOX[Button21]}
wait_until 5 "without the background the board is bare dark grey" only_colour "$DARK_GREY" "$board" $BARE_BOX
click "$panel" ${PANEL_BOX[Button21]}
sleep 1
expect "pressed again, the board stays bare" only_colour "$DARK_GREY" "$board" $BARE_BOX
wmctrl -i -c "$panel"
wait_until 5 "closing the panel hides it" not_shown "$PANEL_CAPTION"
read -r x y w h <<<"$BARE_BOX"
click "$board" "$x" "$y" "$w" "$h"
wait_until 5 "a click on the bare board brings the panel back" shown "$PANEL_CAPTION"
click "$panel" ${PANEL_BOX[Button20]}
wait_until 5 "the background comes back" matches photograph "$board" $BARE_BOX
pass "7. the background switch: bare dark grey, where a click brings the panel back, and the photograph again"

# --- 8. set name ---
grab title "$board" ${BOARD_BOX[Label10]}
type_into "$panel" ${PANEL_BOX[Edit6]} "آزادی"
sleep 1
expect "typing the venue title changes nothing on the board" matches title "$board" ${BOARD_BOX[Label10]}
click "$panel" ${PANEL_BOX[Button22]}
wait_until 5 "set name puts the venue title on the board" differs title "$board" ${BOARD_BOX[Label10]}
grab title-set "$board" ${BOARD_BOX[Label10]}
click "$panel" ${PANEL_BOX[Button22]}
sleep 1
expect "set name again changes nothing more" matches title-set "$board" ${BOARD_BOX[Label10]}
pass "8. set name puts the venue title on the board, and only set name"

# --- 9. team names, typed and pasted ---
for team in "Edit1 Label8 استقلال" "Edit2 Label9 Sharks"; do
    read -r edit label name <<<"$team"
    grab name "$board" ${BOARD_BOX[$label]}
    type_into "$panel" ${PANEL_BOX[$edit]} "$name"
    wait_until 5 "'$name' typed into $edit reaches the board" differs name "$board" ${BOARD_BOX[$label]}
    sleep 0.5
    grab typed "$board" ${BOARD_BOX[$label]}
    [ "$edit" != Edit1 ] || expect "the Persian name is joined and reads right to left" persian_shaped typed
    type_into "$panel" ${PANEL_BOX[$edit]} "x"
    wait_until 5 "another name typed into $edit reaches the board" differs typed "$board" ${BOARD_BOX[$label]}
    paste_into "$edit" "$name"
    wait_until 5 "'$name' pasted into $edit shows on the board as typed" matches typed "$board" ${BOARD_BOX[$label]}
done
pass "9. a Persian and a Latin team name, typed or pasted, show the same on the board"

close_board_and_expect_exit
