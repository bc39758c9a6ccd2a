#!/usr/bin/env bash
# The expiry sound played for real, through a PulseAudio server of the test's own with a
# null sink whose monitor is recorded; sox measures the recording. Every wait is bounded.
#
#   expiry_sound_test.sh CASE PLAYER FANFARE
#
# CASE is one of:
#   background     play() returns at once and the fanfare reaches the sink
#   waiting        play() returns once the fanfare has played, and it reached the sink
#   missing_file   a file that does not exist: silence in the background, the theme's event
#                  sound when waiting
#   server_stalls  a server that stops answering mid-sound does not hold a waiting play()
#   no_server      without a server both modes return at once, silently
set -euo pipefail
case_name=${1:?usage: expiry_sound_test.sh CASE PLAYER FANFARE}
player=${2:?usage: expiry_sound_test.sh CASE PLAYER FANFARE}
fanfare=${3:?usage: expiry_sound_test.sh CASE PLAYER FANFARE}

# The library may give a waiting sound this much beyond its length before it stops waiting.
WAIT_SLACK_MS=3000
# A background play() opens the connection to the server, so "at once" allows for that.
AT_ONCE_MS=500

source "$(dirname "$0")/sound_server.sh"
# No display either: a display's root window may name another sound server.
unset DISPLAY

# play MODE FILE STAY_MS: runs the player, bounded; $took is how long play() took, in ms.
play() {
    took=$(timeout 30 "$player" "$@") || fail "the player failed or hung (playing $2 in $1 mode)"
}

fanfare_ms=$(soxi -D "$fanfare" | awk '{printf "%d", $1 * 1000}')

case $case_name in
background)
    start_server
    start_recording
    play background "$fanfare" $((fanfare_ms + 1000))
    stop_recording
    [ "$took" -lt "$AT_ONCE_MS" ] || fail "a background play() took $took ms, more than $AT_ONCE_MS ms"
    expect_heard "the fanfare in the background"
    pass "a background play() returned after $took ms and the sink heard the fanfare (RMS $(heard_rms))"
    ;;
waiting)
    start_server
    start_recording
    play waiting "$fanfare" 0
    stop_recording
    [ "$took" -ge "$fanfare_ms" ] ||
        fail "a waiting play() returned after $took ms, before the fanfare's $fanfare_ms ms had played"
    # The end is reported by the server, well before the bound runs out.
    [ "$took" -lt $((fanfare_ms + WAIT_SLACK_MS)) ] ||
        fail "a waiting play() took $took ms: it waited out its bound instead of the reported end"
    expect_heard "the waited-for fanfare"
    pass "a waiting play() of the $fanfare_ms ms fanfare returned after $took ms and the sink heard it"
    ;;
missing_file)
    start_server
    start_recording
    play background "$SOUND_DIR/no such file.wav" 1500
    stop_recording
    expect_silence "a background play() of a missing file"
    pass "a background play() of a missing file was silent (RMS $(heard_rms))"
    start_recording
    play waiting "$SOUND_DIR/no such file.wav" 0
    stop_recording
    expect_heard "the event sound in place of a missing file"
    [ "$took" -lt "$WAIT_SLACK_MS" ] || fail "the event sound's play() took $took ms: it waited out its bound"
    pass "a waiting play() of a missing file played the event sound (RMS $(heard_rms)) in $took ms"
    ;;
server_stalls)
    start_server
    # The server stops answering while the fanfare plays, so it never reports the end.
    (sleep 0.5 && kill -STOP "$server_pid") &
    play waiting "$fanfare" 0
    [ "$took" -le $((fanfare_ms + WAIT_SLACK_MS + 500)) ] ||
        fail "with a stalled server a waiting play() took $took ms, beyond the fanfare's $fanfare_ms ms and its bound"
    pass "with a stalled server a waiting play() gave up after $took ms"
    ;;
no_server)
    for mode in background waiting; do
        play "$mode" "$fanfare" 0
        [ "$took" -lt "$AT_ONCE_MS" ] || fail "without a server a $mode play() took $took ms"
        pass "without a server a $mode play() returned after $took ms"
    done
    ;;
*) fail "unknown case $case_name" ;;
esac
