#!/usr/bin/env bash
# Without a display to reach, the program says which display it could not open and ends with
# a failure status of its own: it is not aborted.
set -euo pipefail
program=${1:?usage: bare_no_display_test.sh PATH_TO_MARVOLT}
source "$(dirname "$0")/../../scripts/lib/checks.sh"

# A display number no X server here has claimed: it has no lock file.
nowhere=5000
while [ -e "/tmp/.X$nowhere-lock" ]; do nowhere=$((nowhere + 1)); done

work=$(mktemp -d)
on_exit rm -rf "$work"
ulimit -c 0  # an abort must not leave a core where the test was started

# what the environment holds | its DISPLAY (or "unset") | the platform asked for | what stderr must name
cases=(
    "DISPLAY unset|unset||DISPLAY is not set"
    "DISPLAY empty|||DISPLAY is not set"
    "DISPLAY at no server|:$nowhere||\":$nowhere\""
    "DISPLAY at no server, xcb asked for|:$nowhere|xcb|\":$nowhere\""
)
for row in "${cases[@]}"; do
    IFS='|' read -r what display platform named <<<"$row"
    settings=(-u DISPLAY -u QT_QPA_PLATFORM)
    [ "$display" = unset ] || settings+=("DISPLAY=$display")
    [ -z "$platform" ] || settings+=("QT_QPA_PLATFORM=$platform")
    status=0
    env "${settings[@]}" timeout 30 "$program" >"$work/out" 2>"$work/err" || status=$?
    problem=""
    if [ "$status" = 0 ]; then
        problem="it ended with status 0"
    elif [ "$status" = 124 ]; then
        problem="it still ran after 30 s"
    elif [ "$status" -gt 128 ]; then
        problem="it was ended by signal $((status - 128))"
    elif ! grep -qF -- "$named" "$work/err"; then
        problem="its message does not name $named"
    fi
    if [ -n "$problem" ]; then
        miss "$what: $problem; stderr: $(cat "$work/err")"
    else
        pass "$what: status $status, stderr: $(cat "$work/err")"
    fi
done
fail_if_missed
