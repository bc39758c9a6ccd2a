#!/usr/bin/env bash
# The game clock's expiry holds the board while the fanfare plays: with the clock started
# from 2 s, the board's game-clock box shows 00:01 from the tick before the expiry until the
# sink has heard the whole fanfare, and only then changes to 00:00, where it stays.
#
# The box is grabbed over and over, each grab stamped with the wall clock before and after
# it; the recording is placed on the same clock by the moment it was stopped and its length.
[ $# -gt 0 ] || { echo "usage: game_clock_expiry_test.sh PATH_TO_MARVOLT | COMMAND..." >&2; exit 2; }
# The sound the program plays lies beside it, marvolt or marvolt.exe, the last word of the command.
fanfare=$(dirname "${!#}")/fanfare.wav
source "$(dirname "$0")/../sound/sound_server.sh"
source "$(dirname "$0")/session.sh"

# A sample this far from zero is heard; the null sink records true zeros.
HEARD_SAMPLE=0.01
# How long the box is watched once it shows 00:01: a tick, the fanfare and room to spare.
WATCH_S=6

now() { echo "$EPOCHREALTIME"; }

# heard_span FILE: prints the seconds into the file of its first and of its last heard sample.
heard_span() {
    sox "$1" -t dat -c 1 - |
        awk -v level="$HEARD_SAMPLE" '!/^;/ && ($2 > level || -$2 > level) {if (first == "") first = $1; last = $1}
                                      END {if (first == "") exit 1; print first, last}'
}

read -r fanfare_from fanfare_to < <(heard_span "$fanfare") || fail "the fanfare $fanfare has no heard sample"
fanfare_s=$(awk -v a="$fanfare_from" -v b="$fanfare_to" 'BEGIN {printf "%.3f", b - a}')

start_server
start_program "$@"
move_panel_clear
start_recording

start_game_clock_from 2
cp "$GRABS/start-again.png" "$GRABS/one.png"

# Grabs of the box, one line each in the log: number, wall clock before, wall clock after.
log=$GRABS/watch.log
: >"$log"
end=$(awk -v t="$(now)" -v s="$WATCH_S" 'BEGIN {printf "%.6f", t + s}')
n=0
while awk -v t="$(now)" -v e="$end" 'BEGIN {exit !(t < e)}'; do
    before=$(now)
    grab "watch-$n" "$board" ${BOARD_BOX[Label6]} || fail "grab $n of the board's game clock failed"
    echo "$n $before $(now)" >>"$log"
    n=$((n + 1))
done
stopped_at=$(now)
stop_recording
expect_heard "the game clock's expiry"

heard_s=$(soxi -D "$SOUND_DIR/heard.wav")
read -r heard_from heard_to < <(heard_span "$SOUND_DIR/heard.wav") || fail "the sink heard no sample"
# Wall-clock times of the first and the last heard sample.
onset=$(awk -v s="$stopped_at" -v d="$heard_s" -v f="$heard_from" 'BEGIN {printf "%.6f", s - d + f}')
ended=$(awk -v s="$stopped_at" -v d="$heard_s" -v f="$heard_to" 'BEGIN {printf "%.6f", s - d + f}')

# Each grab is 00:01 ("one"), the last grab ("zero"), or neither. A grab takes some tens of
# milliseconds and shows the box at some moment within it.
same() { [ "$(compare -metric AE "$GRABS/$1.png" "$GRABS/$2.png" null: 2>&1 || true)" = 0 ]; }
last=$((n - 1))
while read -r i before after; do
    if same one "watch-$i"; then state=one; elif same "watch-$last" "watch-$i"; then state=zero; else state=other; fi
    echo "$i $before $after $state"
done <"$log" >"$GRABS/states.log"
same start "watch-$last" && fail "the board's game clock ends where it started, at 00:02"
# one_seen: the start of the last grab showing 00:01; zero_from: the end of the first that does not.
read -r one_seen zero_from < <(awk '$4 == "one" {if (zero != "") bad = 1; one = $2}
                                    $4 != "one" {if (zero == "") zero = $3; if ($4 == "other") bad = 1}
                                    END {if (bad || one == "" || zero == "") exit 1; print one, zero}' \
                                   "$GRABS/states.log") ||
    fail "the board's game clock does not go from 00:01 straight to one steady 00:00 (see states.log)"

within() { awk -v v="$1" -v lo="$2" -v hi="$3" 'BEGIN {exit !(v >= lo && v <= hi)}'; }
seconds() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.3f", b - a}'; }
heard_for=$(seconds "$onset" "$ended")
within "$heard_for" "$(seconds 0.1 "$fanfare_s")" "$(seconds -0.1 "$fanfare_s")" ||
    fail "the sink heard sound for $heard_for s, not the fanfare's $fanfare_s s"
within "$one_seen" "$onset" "$end" || fail "the board no longer showed 00:01 once the sink heard the fanfare"
held_for=$(seconds "$onset" "$zero_from")
late_by=$(seconds "$ended" "$zero_from")
within "$held_for" "$fanfare_s" "$WATCH_S" ||
    fail "the board showed 00:00 $held_for s after the sink began to hear the fanfare, which is $fanfare_s s long"
within "$late_by" 0 0.5 || fail "the board showed 00:00 $late_by s after the fanfare ended, not within 0.5 s after it"
pass "the board held 00:01 for $held_for s after the fanfare began (heard for $heard_for s, RMS" \
    "$(heard_rms)) and showed 00:00 within $late_by s after it ended"
