#!/usr/bin/env bash
# The operator's hands on the panel, with the X server repeating a held key as a keyboard does:
#  1. Space held down for 3 s on the home "1+" raises the home score by exactly one;
#  2. Enter held down for 3 s on the visitor "1+" raises the visitor score by exactly one;
#  3. with a megabyte pasted into each team-name box, the program is idle while the focus
#     stays in the box, a click on the home "1+" shows on the panel within a second, and the
#     program is idle after it.
# Every figure is printed and every check is made; the test fails at the end if any missed.
[ $# -gt 0 ] || { echo "usage: operator_hands_test.sh PATH_TO_MARVOLT | COMMAND..." >&2; exit 2; }
source "$(dirname "$0")/session.sh"
source "$(dirname "$0")/../../scripts/lib/process_cpu.sh"

# part WHAT CMD...: runs CMD's checks, and passes WHAT if none of them missed.
part() {
    local what=$1 missed=${#MISSED[@]}
    shift
    "$@"
    [ ${#MISSED[@]} != "$missed" ] || pass "$what"
}

now_ms() { echo $((${EPOCHREALTIME/[.,]/} / 1000)); }

# rise LABEL LOWER: how far the panel's score LABEL stands above the 0 grabbed as zero-LABEL,
# counted in clicks of its "1-" LOWER, each waited for, down to that 0.
rise() {
    local clicks=0
    until matches "zero-$1" "$panel" ${PANEL_BOX[$1]} >/dev/null; do
        [ "$clicks" -lt 300 ] || { echo "more than 300"; return; }
        grab before "$panel" ${PANEL_BOX[$1]}
        click "$panel" ${PANEL_BOX[$2]}
        wait_until 5 "$2 lowers the score" differs before "$panel" ${PANEL_BOX[$1]}
        clicks=$((clicks + 1))
    done
    echo "$clicks"
}

# held KEY RAISE LOWER LABEL: RAISE gets the keyboard focus with its score at 0, by a click on
# it, one on LOWER and Shift+Tab back; then KEY is held down on it for 3 s.
held() {
    local key=$1 raise=$2 lower=$3 label=$4
    grab "zero-$label" "$panel" ${PANEL_BOX[$label]}
    click "$panel" ${PANEL_BOX[$raise]}
    wait_until 5 "$raise raises the score" differs "zero-$label" "$panel" ${PANEL_BOX[$label]}
    grab "one-$label" "$panel" ${PANEL_BOX[$label]}
    click "$panel" ${PANEL_BOX[$lower]}
    wait_until 5 "$lower lowers the score to 0" matches "zero-$label" "$panel" ${PANEL_BOX[$label]}
    xdotool key shift+Tab
    wait_until 5 "the panel has the keyboard" is_active "$panel"
    xdotool keydown "$key"
    sleep 3
    xdotool keyup "$key"
    sleep 1  # what the held key did has been drawn by now
    local by=1
    matches "one-$label" "$panel" ${PANEL_BOX[$label]} >/dev/null || by=$(rise "$label" "$lower")
    echo "figure: $key held down for 3 s on $raise raised the score by $by"
    [ "$by" = 1 ] || miss "$key held down on $raise raised the score by $by, not 1"
}

# paste_into EDIT NAME: the clipboard's text replaces the box's, and the board's label NAME
# shows it.
paste_into() {
    grab name "$board" ${BOARD_BOX[$2]}
    click "$panel" ${PANEL_BOX[$1]}
    wait_until 5 "the panel has the keyboard" is_active "$panel"
    local began
    began=$(now_ms)
    xdotool key ctrl+a ctrl+v
    wait_until 120 "the board shows the name pasted into $1" differs name "$board" ${BOARD_BOX[$2]}
    echo "figure: a megabyte pasted into $1 is on the board after $(($(now_ms) - began)) ms"
}

# idle WHEN: the program uses less than 5 % of one core over 3 s.
idle() {
    local busy
    busy=$(cpu_percent "$PROGRAM_PID" 3)
    echo "figure: $1, the program used $busy % of one core over 3 s"
    awk -v busy="$busy" 'BEGIN { exit !(busy < 5) }' || miss "$1, the program used $busy % of one core"
}

# answers: a click on the home "1+" shows on the panel within a second, beyond the time one
# look at the panel takes on this machine.
answers() {
    grab score "$panel" ${PANEL_BOX[Label1]}
    local began look answered
    began=$(now_ms)
    differs score "$panel" ${PANEL_BOX[Label1]} >/dev/null || true
    look=$(($(now_ms) - began))
    began=$(now_ms)
    click "$panel" ${PANEL_BOX[Button1]}
    retry 60 differs score "$panel" ${PANEL_BOX[Label1]} || { miss "1+ shows no new score within 60 s"; return 0; }
    answered=$(($(now_ms) - began))
    echo "figure: with a megabyte in each name box, 1+ shows on the panel after $answered ms; one look takes $look ms"
    [ "$answered" -le $((1000 + look)) ] || miss "1+ took $answered ms to show, more than 1000 + $look"
}

# A megabyte in each name box, then the focus left in the second.
megabyte_names() {
    awk -v n=$((1 << 20)) 'BEGIN { for (i = 0; i < n; i += 10) printf "%s", substr("Polo team ", 1, n - i) }' >"$GRABS/megabyte"
    xclip -quiet -selection clipboard -in "$GRABS/megabyte" >/dev/null 2>&1 &
    STARTED+=($!)
    wait_until 5 "xclip holds the clipboard" xclip -out -selection clipboard -target TARGETS
    paste_into Edit1 Label8
    paste_into Edit2 Label9
    sleep 1  # the paste's own repaints are over
    idle "with the focus in Edit2"
    answers
    idle "after 1+"
}

xset r on
xset r rate 250 25
start_program "$@"
move_panel_clear

part "1. Space held down on the home 1+ clicks it once" held space Button1 Button2 Label1
part "2. Enter held down on the visitor 1+ clicks it once" held Return Button3 Button4 Label2
part "3. with a megabyte in each name box the program is idle and answers" megabyte_names

fail_if_missed
