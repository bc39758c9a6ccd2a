#!/usr/bin/env bash
# The real program under a real X server and window manager: the board opens with
# its caption, its designed client size and an icon, and closing it ends the program.
set -euo pipefail
program=${1:?usage: board_window_test.sh PATH_TO_MARVOLT}
source "$(dirname "$0")/../../scripts/lib/x_session.sh"
x_session_start

fail() { echo "FAIL: $*" >&2; exit 1; }

QT_QPA_PLATFORM=xcb "$program" & pid=$!
window=$(x_wait_windows "$pid") || fail "no window appeared"
[ "$(echo "$window" | wc -l)" -eq 1 ] || fail "expected one window, got: $window"

caption=$(xdotool getwindowname "$window")
[ "$caption" = "صفحه نمایش امتیازات واترپلو Zendar" ] || fail "caption is '$caption'"

geometry=$(xwininfo -id "$window")
width=$(awk '/Width:/ {print $2}' <<<"$geometry")
height=$(awk '/Height:/ {print $2}' <<<"$geometry")
[ "$width" = 1276 ] && [ "$height" = 738 ] || fail "client area is ${width}x${height}"

# The window manager gets the icon as the image we decoded: 225 x 225 leads the list,
# and its first pixel is the opaque white of the square around the flag.
icon=$(xprop -id "$window" -notype 32c _NET_WM_ICON)
[[ "$icon" == "_NET_WM_ICON = 225, 225, 4294967295, "* ]] || fail "not the 225x225 icon: ${icon:0:100}"

wmctrl -i -c "$window"
for _ in $(seq 50); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$pid" 2>/dev/null && fail "program still running after its window was closed"
wait "$pid" || fail "program exited with status $?"
echo "board window: caption, ${width}x${height}, icon, closes cleanly"
