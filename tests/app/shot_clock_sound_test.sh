#!/usr/bin/env bash
# The real program sounds the fanfare that lies beside it when a shot clock runs out: after
# "start 20" on the panel the sink stays silent while the clock counts, and hears the
# fanfare once it reaches 0, within 25 s of the click.
[ $# -gt 0 ] || { echo "usage: shot_clock_sound_test.sh PATH_TO_MARVOLT | COMMAND..." >&2; exit 2; }
source "$(dirname "$0")/../sound/sound_server.sh"
source "$(dirname "$0")/session.sh"

start_server
start_program "$@"
start_recording
click "$panel" ${PANEL_BOX[Button6]}  # "start 20"
sleep 25
stop_recording
expect_silence "while the 20-second shot clock counts" trim 0 18
expect_heard "when the 20-second shot clock runs out" trim 18
pass "the sink was silent for 18 s after start 20 and heard the fanfare (RMS $(heard_rms trim 18)) by 25 s"
