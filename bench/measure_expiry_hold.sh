#!/usr/bin/env bash
# Measures how long the game clock's expiry holds the program while the sound server is
# stopped: the whole program under Xvfb + openbox with a PulseAudio server of its own, stopped
# (SIGSTOP) just before the expiry and continued 8 s and 40 s later, three runs each. Each run
# is tests/app/sound_server_stopped_test.sh, which reads the hold from the board; this prints
# every run's hold and the median of each stop.
#
#   bench/measure_expiry_hold.sh build/default/app/marvolt [RUNS]
#
# About 3 minutes. A run whose hold exceeds the player's bound fails the test; its hold is
# measured all the same.
set -euo pipefail
program=$(realpath "${1:?usage: bench/measure_expiry_hold.sh MARVOLT [RUNS]}")
runs=${2:-3}
cd "$(dirname "$0")/.."

for stop_s in 8 40; do
    holds=()
    for ((run = 1; run <= runs; run++)); do
        report=$(tests/app/sound_server_stopped_test.sh "$program" "$stop_s" 2>&1 || true)
        hold=$(grep -o 'held 00:01 for [0-9.]* s' <<<"$report" | head -1 | awk '{print $4}')
        [ -n "$hold" ] || {
            echo "run $run with the server stopped for $stop_s s measured no hold:" >&2
            echo "$report" >&2
            exit 1
        }
        echo "server stopped for $stop_s s, run $run: the expiry held the program for $hold s"
        holds+=("$hold")
    done
    printf '%s\n' "${holds[@]}" | sort -n |
        awk -v s="$stop_s" '{h[NR] = $1} END {printf "server stopped for %s s: median hold %.3f s of %d runs\n", s, h[int((NR + 1) / 2)], NR}'
done
