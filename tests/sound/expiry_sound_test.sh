#!/usr/bin/env bash
# The expiry sound played for real, through a PulseAudio server of the test's own with a
# null sink whose monitor is recorded; sox measures the recording. Every wait is bounded.
#
#   expiry_sound_test.sh CASE PLAYER FANFARE [SECONDS]
#
# CASE is one of:
#   background      play() returns at once and the fanfare reaches the sink
#   waiting         play() returns once the fanfare has played, and it reached the sink
#   missing_file    a file that does not exist: silence in the background, the theme's event
#                   sound when waiting
#   server_stalls   a server that stops answering mid-sound does not hold a waiting play()
#   server_stopped  a server stopped (SIGSTOP) for SECONDS: a waiting play() holds no longer
#                   than its bound and a background one not at all; once the server is continued
#                   the next play() is heard; the player ends at once although the server is
#                   stopped again
#   server_replaced a server stopped while the connection waits on it, then killed, and a new
#                   one started: the next waiting play() is heard on the new one
#   no_server       without a server both modes return at once, silently
set -euo pipefail
usage="usage: expiry_sound_test.sh CASE PLAYER FANFARE [SECONDS]"
case_name=${1:?$usage}
player=${2:?$usage}
fanfare=${3:?$usage}

# The library may give a waiting sound this much beyond its length before it stops waiting.
WAIT_SLACK_MS=3000
# A background play() opens the connection to the server, so "at once" allows for that.
AT_ONCE_MS=500
# A waiting play() may return this much later than its bound, for a machine under load.
LATE_MS=500

source "$(dirname "$0")/sound_server.sh"
# No display either: a display's root window may name another sound server.
unset DISPLAY

fanfare_ms=$(soxi -D "$fanfare" | awk '{printf "%d", $1 * 1000}')
bound_ms=$((fanfare_ms + WAIT_SLACK_MS))

# start_player FILE: the player, fed one mode a line through a pipe; ended at exit.
player_pid=""
start_player() {
    rm -f "$SOUND_DIR/to_player" "$SOUND_DIR/from_player"
    mkfifo "$SOUND_DIR/to_player" "$SOUND_DIR/from_player"
    "$player" "$1" <"$SOUND_DIR/to_player" >"$SOUND_DIR/from_player" &
    player_pid=$!
    exec {to_player}>"$SOUND_DIR/to_player" {from_player}<"$SOUND_DIR/from_player"
}
end_player_at_exit() { [ -z "$player_pid" ] || kill -9 "$player_pid" 2>/dev/null || true; }
on_exit end_player_at_exit

# play MODE: one play() of the player's file; $took is how long it took, in ms.
play() {
    echo "$1" >&"$to_player"
    read -r -t 60 took <&"$from_player" || fail "the player failed or hung (a $1 play())"
}

player_runs() { kill -0 "$player_pid" 2>/dev/null && echo "the player still runs"; }
player_ended() { ! player_runs; }

# end_player: the player is destroyed and must end within a second. It is told so, since the
# processes started since it was hold its pipe open.
end_player() {
    echo end >&"$to_player"
    exec {to_player}>&-
    wait_until 1 "the player ends once told to" player_ended
    exec {from_player}<&-
    wait "$player_pid" || fail "the player ended with status $?"
    player_pid=""
}

# play_and_end MODE FILE [STAY_S]: one play() by a fresh player, which is ended STAY_S later.
play_and_end() {
    start_player "$2"
    play "$1"
    sleep "${3:-0}"
    end_player
}

case $case_name in
background)
    start_server
    start_recording
    play_and_end background "$fanfare" $((fanfare_ms / 1000 + 1))
    stop_recording
    [ "$took" -lt "$AT_ONCE_MS" ] || fail "a background play() took $took ms, more than $AT_ONCE_MS ms"
    expect_heard "the fanfare in the background"
    pass "a background play() returned after $took ms and the sink heard the fanfare (RMS $(heard_rms))"
    ;;
waiting)
    start_server
    start_recording
    play_and_end waiting "$fanfare"
    stop_recording
    [ "$took" -ge "$fanfare_ms" ] ||
        fail "a waiting play() returned after $took ms, before the fanfare's $fanfare_ms ms had played"
    # The end is reported by the server, well before the bound runs out.
    [ "$took" -lt "$bound_ms" ] || fail "a waiting play() took $took ms: it waited out its bound instead of the reported end"
    expect_heard "the waited-for fanfare"
    pass "a waiting play() of the $fanfare_ms ms fanfare returned after $took ms and the sink heard it"
    ;;
missing_file)
    start_server
    start_recording
    play_and_end background "$SOUND_DIR/no such file.wav" 1.5
    stop_recording
    expect_silence "a background play() of a missing file"
    pass "a background play() of a missing file was silent (RMS $(heard_rms))"
    start_recording
    play_and_end waiting "$SOUND_DIR/no such file.wav"
    stop_recording
    expect_heard "the event sound in place of a missing file"
    [ "$took" -lt "$WAIT_SLACK_MS" ] || fail "the event sound's play() took $took ms: it waited out its bound"
    pass "a waiting play() of a missing file played the event sound (RMS $(heard_rms)) in $took ms"
    ;;
server_stalls)
    start_server
    # The server stops answering while the fanfare plays, so it never reports the end.
    (sleep 0.5 && kill -STOP "$server_pid") &
    play_and_end waiting "$fanfare"
    [ "$took" -le $((bound_ms + LATE_MS)) ] ||
        fail "with a stalled server a waiting play() took $took ms, beyond the fanfare's $fanfare_ms ms and its bound"
    pass "with a stalled server a waiting play() gave up after $took ms"
    ;;
server_stopped)
    stop_s=${4:?$usage}
    start_server
    start_player "$fanfare"
    play waiting  # the connection is open, as after an earlier expiry
    kill -STOP "$server_pid"
    (sleep "$stop_s" && kill -CONT "$server_pid") &
    continuer_pid=$!
    play waiting
    [ "$took" -le $((bound_ms + LATE_MS)) ] ||
        fail "with the server stopped for $stop_s s a waiting play() held for $took ms, beyond its bound of $bound_ms ms"
    held_ms=$took
    play background
    [ "$took" -lt "$AT_ONCE_MS" ] || fail "with the server stopped a background play() held for $took ms"
    background_ms=$took
    wait "$continuer_pid"
    wait_until 10 "the continued server answers" server_answers
    start_recording
    play waiting
    stop_recording
    expect_heard "a waiting play() once the server was continued"
    [ "$took" -ge "$fanfare_ms" ] && [ "$took" -lt "$bound_ms" ] ||
        fail "once the server was continued a waiting play() took $took ms: the server did not report the fanfare's end"
    heard_ms=$took
    kill -STOP "$server_pid"
    play waiting
    end_player
    kill -CONT "$server_pid"
    pass "with the server stopped for $stop_s s a waiting play() held for $held_ms ms (bound $bound_ms ms)" \
        "and a background one for $background_ms ms; once continued the fanfare was heard to its end" \
        "($heard_ms ms); the player ended at once with the server stopped again"
    ;;
server_replaced)
    start_server
    start_player "$fanfare"
    play waiting
    kill -STOP "$server_pid"
    play waiting
    [ "$took" -le $((bound_ms + LATE_MS)) ] || fail "with the server stopped a waiting play() held for $took ms"
    # The stopped server is killed and another one started, as a desktop session restarts its own.
    old_keeper_pid=$keeper_pid
    kill -KILL "$server_pid"
    wait "$server_pid" "$old_keeper_pid" 2>/dev/null || true
    start_server
    start_recording
    play waiting
    stop_recording
    expect_heard "a waiting play() on the new server"
    [ "$took" -ge "$fanfare_ms" ] && [ "$took" -lt "$bound_ms" ] ||
        fail "on the new server a waiting play() took $took ms: the server did not report the fanfare's end"
    end_player
    pass "once the stopped server was replaced by a new one, a waiting play() was heard to its end ($took ms)"
    ;;
no_server)
    for mode in background waiting; do
        play_and_end "$mode" "$fanfare"
        [ "$took" -lt "$AT_ONCE_MS" ] || fail "without a server a $mode play() took $took ms"
        pass "without a server a $mode play() returned after $took ms"
    done
    ;;
*) fail "unknown case $case_name" ;;
esac
