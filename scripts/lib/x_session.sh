# Sourced: a private X server with a real window manager, for screenshots and window tests.
#   x_session_start             starts Xvfb and openbox and exports DISPLAY; with
#                               X_SESSION_BARE=1, Xvfb alone, with no window manager
#   x_session_stop              ends both (x_session_start arranges it on EXIT)
#   x_wait_until SECONDS CMD... runs CMD until it succeeds, at most SECONDS; CMD's last
#                               output is left in X_SEEN, also when time runs out
#   x_window PID CAPTION        prints the process's shown window with exactly that caption
#   x_shown WINDOW              succeeds while WINDOW is mapped and not minimised

# The captions of marvolt's two windows.
BOARD_CAPTION="صفحه نمایش امتیازات واترپلو Zendar"
PANEL_CAPTION="Zendar"

x_session_start() {
  local dir
  dir=$(mktemp -d)
  X_SESSION_DIR=$dir
  # -displayfd picks a free display number and writes it once the server is listening.
  # Neither server keeps the caller's output open: a test runner waits for that to close.
  # The server must not reset when its last client leaves: it drops whoever connects
  # meanwhile, such as openbox or the program while a wait polls for them.
  Xvfb -displayfd 5 -screen 0 1600x900x24 -nolisten tcp -noreset 5>"$dir/display" >/dev/null 2>"$dir/xvfb.log" &
  X_SESSION_XVFB=$!
  trap x_session_stop EXIT
  # Generous bounds: on a loaded machine both servers may take many seconds to come up.
  x_wait_until 30 test -s "$dir/display" || { echo "Xvfb did not start: $(cat "$dir/xvfb.log")" >&2; return 1; }
  export DISPLAY=":$(cat "$dir/display")"
  [ -z "${X_SESSION_BARE:-}" ] || return 0
  openbox >/dev/null 2>&1 </dev/null &
  X_SESSION_WM=$!
  x_wait_until 30 x_wm_ready || { echo "openbox did not start: $X_SEEN; $(cat "$dir/xvfb.log")" >&2; return 1; }
}

# openbox is ready once it has claimed the screen.
x_wm_ready() { xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'; }

# Under set -e a failed kill of a server that has already ended would stop this short.
x_session_stop() {
  [ -z "${X_SESSION_WM:-}" ] || kill "$X_SESSION_WM" 2>/dev/null || true
  [ -z "${X_SESSION_XVFB:-}" ] || kill "$X_SESSION_XVFB" 2>/dev/null || true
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
  # Qt replaces a window's X window when the window manager closes it, so look it up anew.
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
