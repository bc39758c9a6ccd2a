#!/usr/bin/env bash
# With no sound server to reach, and none that could be started on demand, both expiries pass
# without a hang: the game clock, started from 2 s, runs out (its sound is waited for) and the
# board goes on following the panel; the 20-second shot clock (its sound is not waited for)
# stops counting 20 s after "start 20"; closing the board ends the program with status 0.
program=${1:?usage: bare_no_sound_test.sh PATH_TO_MARVOLT}
# A private session with an empty runtime folder and autospawn off; no server is started.
source "$(dirname "$0")/../sound/sound_server.sh"
source "$(dirname "$0")/session.sh"
export PULSE_SERVER=unix:$SOUND_DIR/run/nothing-listens-here

now_ms() { echo $((${EPOCHREALTIME/./} / 1000)); }

# home_score_changes BUTTON WHAT: a click on the panel's BUTTON changes the board's home score.
home_score_changes() {
    grab home "$board" ${BOARD_BOX[Label1]}
    click "$panel" ${PANEL_BOX[$1]}
    wait_until 5 "$2" differs home "$board" ${BOARD_BOX[Label1]}
}

start_program "$program"
move_panel_clear
wait_until 5 "the board's 20-second clock stands still before start 20" steady twenty Label5
click "$panel" ${PANEL_BOX[Button6]}
started_ms=$(now_ms)
wait_until 3 "start 20 sets the board's 20-second clock counting" differs twenty "$board" ${BOARD_BOX[Label5]}

start_game_clock_from 2
wait_until 5 "the board's game clock runs out and stands still" steady zero Label6
expect "the game clock stands elsewhere than at its start" differs start "$board" ${BOARD_BOX[Label6]}
home_score_changes Button1 "after the game clock's expiry, 1+ on the panel changes the board's home score"
pass "without a sound server the game clock runs out and the board goes on following the panel"

wait_until 30 "the board's 20-second clock runs out and stands still" steady twenty Label5
ran_ms=$(($(now_ms) - started_ms))
# The clock's last change comes 20 s after the click, and steady() looks for 1.2 s after it: a
# clock that stood still sooner stopped short of 0.
[ "$ran_ms" -ge 21000 ] && [ "$ran_ms" -le 26000 ] ||
    fail "the board's 20-second clock stood still $ran_ms ms after start 20, not 21 to 26 s after it"
home_score_changes Button2 "after the shot clock's expiry, 1- on the panel changes the board's home score"
pass "without a sound server the 20-second clock runs out $ran_ms ms after start 20 and the board goes on"

# A sound server started on demand makes its folder in the runtime folder; other services
# of a desktop, such as a session bus, may leave files of their own there.
no_sound_server() {
    echo "the runtime folder holds: $(ls -A "$XDG_RUNTIME_DIR")"
    [ ! -e "$XDG_RUNTIME_DIR/pulse" ] && [ ! -e "$XDG_RUNTIME_DIR/pipewire-0" ]
}

close_board_and_expect_exit
expect "no sound server was started on demand" no_sound_server
pass "closing the board ends the program with status 0; no sound server was started"
