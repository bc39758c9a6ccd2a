#!/usr/bin/env bash
# A sound server that stops answering does not freeze the program: with the server stopped
# (SIGSTOP) just before the game clock runs out and continued SECONDS later, the board holds
# 00:01 at the expiry for no longer than the player's bound (the fanfare's length and 3 s),
# then shows 00:00 and answers clicks on both windows while the server is still stopped; once
# the server is continued, the next expiry is heard. The expiry is the program's first sound, so
# its connection to the server is opened while the server is stopped.
#
#   sound_server_stopped_test.sh PATH_TO_MARVOLT SECONDS
#
# The hold is read from the board: from the first grab that shows 00:01 to the first that
# shows 00:00, less the tick between them; each end is seen a grab late at most (a tenth of
# a second and the grab's own time).
program=${1:?usage: sound_server_stopped_test.sh PATH_TO_MARVOLT SECONDS}
stop_s=${2:?usage: sound_server_stopped_test.sh PATH_TO_MARVOLT SECONDS}
fanfare=$(dirname "$program")/fanfare.wav  # the sound the program plays lies beside it
source "$(dirname "$0")/../sound/sound_server.sh"
source "$(dirname "$0")/session.sh"

# The player's bound on a waiting sound, and what the grabs may add to it.
bound_s=$(soxi -D "$fanfare" | awk '{printf "%.3f", $1 + 3}')
LATE_S=0.5

now() { echo "$EPOCHREALTIME"; }
seconds() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.3f", b - a}'; }

start_server
start_program "$program"
move_panel_clear

start_game_clock_from 2
one_seen=$(now)
kill -STOP "$server_pid"
(sleep "$stop_s" && kill -CONT "$server_pid") &
continuer_pid=$!
STARTED+=("$continuer_pid")
cp "$GRABS/start-again.png" "$GRABS/one.png"
# A frozen board is waited for to its end, so that the failure says how long it held.
wait_until $((stop_s + 10)) "the board's game clock leaves 00:01" differs one "$board" ${BOARD_BOX[Label6]}
held_s=$(awk -v a="$one_seen" -v b="$(now)" 'BEGIN {printf "%.3f", b - a - 1}')
awk -v h="$held_s" -v b="$bound_s" -v l="$LATE_S" 'BEGIN {exit !(h <= b + l)}' ||
    fail "with the sound server stopped for $stop_s s the board held 00:01 for $held_s s at the expiry, beyond the player's bound of $bound_s s"
expect "the board's game clock stays at 00:00" steady zero Label6

# Both windows answer a click while the server is still stopped.
kill -0 "$continuer_pid" 2>/dev/null || fail "the server was continued before the program could be tried without it"
grab home-board "$board" ${BOARD_BOX[Label1]}
grab home-panel "$panel" ${PANEL_BOX[Label1]}
click "$panel" ${PANEL_BOX[Button1]}  # "1+" for the home team
wait_until 2 "the board shows the home score raised" differs home-board "$board" ${BOARD_BOX[Label1]}
wait_until 1 "the panel shows the home score raised" differs home-panel "$panel" ${PANEL_BOX[Label1]}
kill -0 "$continuer_pid" 2>/dev/null || fail "the server was continued before the click was answered"

wait "$continuer_pid"
wait_until 10 "the continued server answers" server_answers
start_recording
start_game_clock_from 2
cp "$GRABS/start-again.png" "$GRABS/one.png"
wait_until $((${bound_s%.*} + 3)) "the board's game clock reaches 00:00 again" differs one "$board" ${BOARD_BOX[Label6]}
stop_recording
expect_heard "the game clock's expiry once the server was continued"
pass "with the sound server stopped for $stop_s s the board held 00:01 for $held_s s at the expiry (bound $bound_s s)," \
    "answered a click on both windows with the server stopped, and the next expiry was heard (RMS $(heard_rms))"
