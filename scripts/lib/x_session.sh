# Sourced: a private X server with a real window manager, for screenshots and window tests.
#   x_session_start             starts Xvfb, a session bus and the window manager named by
#                               X_SESSION_WM (openbox, the default; xfwm4, kwin, mutter,
#                               metacity; none for Xvfb alone) and exports DISPLAY and
#                               DBUS_SESSION_BUS_ADDRESS
#   x_session_stop              ends them all by their ids (x_session_start arranges it on EXIT)
#   x_wait_until SECONDS CMD... runs CMD until it succeeds, at most SECONDS; CMD's last
#                               output is left in X_SEEN, also when time runs out
#   x_window PID CAPTION        prints the process's shown window with exactly that caption
#   x_shown WINDOW              succeeds while WINDOW is mapped and not minimised

# The captions of marvolt's two windows.
BOARD_CAPTION="صفحه نمایش امتیازات واترپلو Zendar"
PANEL_CAPTION="Zendar"

x_session_start() {
  local dir wm=${X_SESSION_WM:-openbox}
  dir=$(mktemp -d)
  X_SESSION_DIR=$dir
  # -displayfd picks a free display number and writes it once the server is listening.
  # Neither server keeps the caller's output open: a test runner waits for that to close.
  # The server must not reset when its last client leaves: it drops whoever connects
  # meanwhile, such as the window manager or the program while a wait polls for them.
  Xvfb -displayfd 5 -screen 0 "${X_SESSION_SCREEN:-1600x900}x24" -nolisten tcp -noreset \
    5>"$dir/display" >/dev/null 2>"$dir/xvfb.log" &
  X_SESSION_XVFB=$!
  trap x_session_stop EXIT
  # Generous bounds: on a loaded machine the servers may take many seconds to come up.
  x_wait_until 30 test -s "$dir/display" || { echo "Xvfb did not start: $(cat "$dir/xvfb.log")" >&2; return 1; }
  export DISPLAY=":$(cat "$dir/display")"
  [ "$wm" != none ] || return 0
  # A desktop's session bus, which kwin and mutter need; the others and Qt use it if present.
  local bus
  bus=$(dbus-daemon --session --fork --nopidfile --print-address=1 --print-pid=1 </dev/null) ||
    { echo "the session bus did not start" >&2; return 1; }
  export DBUS_SESSION_BUS_ADDRESS=${bus%%$'\n'*}
  X_SESSION_BUS=${bus##*$'\n'}
  local command
  case $wm in
    openbox) command=(openbox) ;;
    xfwm4) command=(xfwm4 --replace --compositor=off) ;;
    kwin) command=(env QT_QPA_PLATFORM=xcb kwin_x11 --replace) ;;
    mutter) command=(mutter --x11 --replace) ;;
    metacity) command=(metacity --replace) ;;
    *) echo "no window manager called '$wm'" >&2; return 1 ;;
  esac
  "${command[@]}" >"$dir/wm.log" 2>&1 </dev/null &
  X_SESSION_WM_PID=$!
  x_wait_until 30 x_wm_started ||
    { echo "$wm did not start: $X_SEEN; $(tail -n 20 "$dir/wm.log")" >&2; return 1; }
}

x_wm_started() {
  kill -0 "$X_SESSION_WM_PID" 2>/dev/null || { echo "it ended"; return 1; }
  x_wm_ready
}

# A window manager is ready once it has claimed the screen and says which states it keeps.
x_wm_ready() {
  xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id' && xprop -root _NET_SUPPORTED | grep -q _NET_WM_STATE_ABOVE
}

# Under set -e a failed kill of a server that has already ended would stop this short.
x_session_stop() {
  local pid
  for pid in "${X_SESSION_WM_PID:-}" "${X_SESSION_BUS:-}" "${X_SESSION_XVFB:-}"; do
    [ -z "$pid" ] || kill "$pid" 2>/dev/null || true
  done
  [ -z "${X_SESSION_DIR:-}" ] || rm -rf "$X_SESSION_DIR"
}

x_wait_until() {
  local deadline=$((${EPOCHREALTIME/./} + $1 * 1000000))
  shift
  until X_SEEN=$("$@" 2>&1); do
    [ "${EPOCHREALTIME/./}" -lt "$deadline" ] || return 1
    sleep 0.1
  done
}

x_window() {
  local id
  for id in $(xdotool search --pid "$1" 2>/dev/null); do
    [ "$(xdotool getwindowname "$id" 2>/dev/null)" = "$2" ] && x_shown "$id" && { echo "$id"; return 0; }
  done
  echo "no shown window captioned '$2'"
  return 1
}

x_shown() {
  xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable' &&
    ! xprop -id "$1" _NET_WM_STATE 2>/dev/null | grep -q _NET_WM_STATE_HIDDEN
}
