# Sourced by the sound tests: a PulseAudio server of the test's own with a null sink, whose
# monitor is recorded and measured with sox. Every wait is bounded.
#
#   start_server                 starts the server, exporting a private session for its clients
#   start_recording / stop_recording  records the sink's monitor
#   heard_rms [EFFECT...]        prints the recording's RMS amplitude, after sox effects such
#                                as "trim 0 15" that pick out a stretch of it
#   expect_heard WHAT [EFFECT...] / expect_silence WHAT [EFFECT...]
#                                the recording (or that stretch) is above / below silence
# The recorder and the server are ended at exit; a failed test shows the server's log.

source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib/checks.sh"

# A recording is silent below this RMS amplitude; the null sink records true zeros.
SILENCE_RMS=0.01

SOUND_DIR=$(mktemp -d)
server_pid=""
keeper_pid=""
recorder_pid=""

sound_server_stop() {
    local pid
    [ -z "$server_pid" ] || kill -CONT "$server_pid" 2>/dev/null || true
    for pid in $recorder_pid $keeper_pid $server_pid; do
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    if [ "$EXIT_STATUS" != 0 ] && [ -s "$SOUND_DIR/server.log" ]; then
        echo "--- the sound server's log:" >&2
        tail -20 "$SOUND_DIR/server.log" >&2
    fi
    rm -rf "$SOUND_DIR"
}
on_exit sound_server_stop

# A private session: its own runtime folder and home, and no server started on demand.
mkdir -p "$SOUND_DIR/run" "$SOUND_DIR/home/.config/pulse"
chmod 700 "$SOUND_DIR/run"
echo "autospawn = no" >"$SOUND_DIR/home/.config/pulse/client.conf"
export XDG_RUNTIME_DIR=$SOUND_DIR/run HOME=$SOUND_DIR/home XDG_CONFIG_HOME=$SOUND_DIR/home/.config
unset PULSE_SERVER

server_answers() { pactl info >/dev/null 2>&1; }

# The server with its null sink, and a silent stream that keeps the sink rendering in 20 ms
# steps: an idle null sink renders in steps of two seconds, so its monitor would lag and
# the end of a sound would be reported that late. The server gets no display, so that it
# starts no session bus of its own.
start_server() {
    env -u DISPLAY pulseaudio -n --daemonize=no --exit-idle-time=-1 -L module-native-protocol-unix \
        -L "module-null-sink sink_name=test_sink" >"$SOUND_DIR/server.log" 2>&1 &
    server_pid=$!
    wait_until 10 "the sound server answers" server_answers
    pacat --playback --raw --latency-msec=20 </dev/zero &
    keeper_pid=$!
}

# The recording has begun once samples arrive beyond the wave header.
recording_grows() { [ "$(stat -c %s "$SOUND_DIR/heard.wav" 2>/dev/null || echo 0)" -gt 4096 ]; }

start_recording() {
    rm -f "$SOUND_DIR/heard.wav"
    parecord --latency-msec=20 --device=test_sink.monitor --file-format=wav "$SOUND_DIR/heard.wav" &
    recorder_pid=$!
    wait_until 10 "the recorder hears the sink" recording_grows
}

stop_recording() {
    kill -INT "$recorder_pid"
    wait "$recorder_pid" || true
    recorder_pid=""
}

heard_rms() { sox "$SOUND_DIR/heard.wav" -n "$@" stat 2>&1 | awk '/^RMS +amplitude/ {print $3}'; }

heard_something() {
    local rms
    rms=$(heard_rms "$@")
    [[ $rms =~ ^[0-9.]+$ ]] || fail "the recording cannot be measured (RMS amplitude '${rms}')"
    awk -v rms="$rms" -v silence="$SILENCE_RMS" 'BEGIN {exit !(rms > silence)}'
}

expect_heard() {
    local what=$1
    shift
    heard_something "$@" || fail "$what: the sink heard nothing (RMS amplitude $(heard_rms "$@"))"
}

expect_silence() {
    local what=$1
    shift
    ! heard_something "$@" || fail "$what: the sink heard something (RMS amplitude $(heard_rms "$@"))"
}
