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
# A recording is silent below this RMS amplitude; the null sink records true zeros.
SILENCE_RMS=0.01

work=$(mktemp -d)
server_pid=""
keeper_pid=""
recorder_pid=""
cleanup() {
    local pid
    [ -z "$server_pid" ] || kill -CONT "$server_pid" 2>/dev/null || true
    for pid in $recorder_pid $keeper_pid $server_pid; do
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    [ ! -s "$work/server.log" ] || { echo "--- the server's log:" >&2; tail -20 "$work/server.log" >&2; }
    exit 1
}
pass() { echo "ok: $*"; }

# A private session: its own runtime folder and home, no display, and no server started on demand.
mkdir -p "$work/run" "$work/home/.config/pulse"
chmod 700 "$work/run"
echo "autospawn = no" >"$work/home/.config/pulse/client.conf"
export XDG_RUNTIME_DIR=$work/run HOME=$work/home XDG_CONFIG_HOME=$work/home/.config
unset DISPLAY PULSE_SERVER

# wait_for SECONDS WHAT CMD...: retries CMD every tenth of a second, else fails with WHAT.
wait_for() {
    local seconds=$1 what=$2 tries=$(($1 * 10))
    shift 2
    while ! "$@"; do
        tries=$((tries - 1))
        [ "$tries" -gt 0 ] || fail "$what (within $seconds s)"
        sleep 0.1
    done
}

server_answers() { pactl info >/dev/null 2>&1; }

# The server with its null sink, and a silent stream that keeps the sink rendering in 20 ms
# steps: an idle null sink renders in steps of two seconds, so its monitor would lag and
# the end of a sound would be reported that late.
start_server() {
    pulseaudio -n --daemonize=no --exit-idle-time=-1 -L module-native-protocol-unix \
        -L "module-null-sink sink_name=test_sink" >"$work/server.log" 2>&1 &
    server_pid=$!
    wait_for 10 "the sound server answers" server_answers
    pacat --playback --raw --latency-msec=20 </dev/zero &
    keeper_pid=$!
}

# The recording has begun once samples arrive beyond the wave header.
recording_grows() { [ "$(stat -c %s "$work/heard.wav" 2>/dev/null || echo 0)" -gt 4096 ]; }

start_recording() {
    rm -f "$work/heard.wav"
    parecord --latency-msec=20 --device=test_sink.monitor --file-format=wav "$work/heard.wav" &
    recorder_pid=$!
    wait_for 10 "the recorder hears the sink" recording_grows
}

stop_recording() {
    kill -INT "$recorder_pid"
    wait "$recorder_pid" || true
    recorder_pid=""
}

# Prints the RMS amplitude of the recording.
heard_rms() { sox "$work/heard.wav" -n stat 2>&1 | awk '/^RMS +amplitude/ {print $3}'; }

heard_something() {
    local rms
    rms=$(heard_rms)
    [[ $rms =~ ^[0-9.]+$ ]] || fail "the recording cannot be measured (RMS amplitude '${rms}')"
    awk -v rms="$rms" -v silence="$SILENCE_RMS" 'BEGIN {exit !(rms > silence)}'
}

expect_heard() { heard_something || fail "$1: the sink heard nothing (RMS amplitude $(heard_rms))"; }

expect_silence() { ! heard_something || fail "$1: the sink heard something (RMS amplitude $(heard_rms))"; }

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
    play background "$work/no such file.wav" 1500
    stop_recording
    expect_silence "a background play() of a missing file"
    pass "a background play() of a missing file was silent (RMS $(heard_rms))"
    start_recording
    play waiting "$work/no such file.wav" 0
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
