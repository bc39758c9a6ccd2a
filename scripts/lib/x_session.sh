# Sourced: a private X server with a real window manager, for screenshots and window tests.
#   x_session_start   starts Xvfb and openbox and exports DISPLAY
#   x_session_stop    ends both (x_session_start arranges it on EXIT)
#   x_wait_windows PID   prints the visible windows of a process once it has any

x_session_start() {
  local dir
  dir=$(mktemp -d)
  # -displayfd picks a free display number and writes it once the server is listening.
  Xvfb -displayfd 5 -screen 0 1600x900x24 -nolisten tcp 5>"$dir/display" 2>"$dir/xvfb.log" &
  X_SESSION_XVFB=$!
  trap x_session_stop EXIT
  for _ in $(seq 100); do
    [ -s "$dir/display" ] && break
    sleep 0.1
  done
  [ -s "$dir/display" ] || { echo "Xvfb did not start: $(cat "$dir/xvfb.log")" >&2; return 1; }
  export DISPLAY=":$(cat "$dir/display")"
  openbox >/dev/null 2>&1 &
  X_SESSION_WM=$!
  # openbox is ready once it has claimed the screen.
  for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
    sleep 0.1
  done
  echo "openbox did not start" >&2
  return 1
}

x_session_stop() {
  [ -n "${X_SESSION_WM:-}" ] && kill "$X_SESSION_WM" 2>/dev/null
  [ -n "${X_SESSION_XVFB:-}" ] && kill "$X_SESSION_XVFB" 2>/dev/null
  return 0
}

x_wait_windows() {
  local windows=""
  for _ in $(seq 100); do
    windows=$(xdotool search --onlyvisible --pid "$1" 2>/dev/null || true)
    [ -n "$windows" ] && { echo "$windows"; return 0; }
    sleep 0.1
  done
  return 1
}
