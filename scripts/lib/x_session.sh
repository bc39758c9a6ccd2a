# Sourced: a private X server with a real window manager, for screenshots and window tests.
#   x_session_start             starts Xvfb, a session bus and the window manager named by
#                               X_SESSION_WM (openbox, the default; xfwm4, kwin, mutter,
#                               metacity, marco, muffin, icewm, fluxbox; none for Xvfb
#                               alone), exports DISPLAY and
#                               DBUS_SESSION_BUS_ADDRESS, and ends them all by their ids at exit
#   x_window PID CAPTION        prints the process's shown window with exactly that caption
#   x_shown WINDOW              succeeds while WINDOW is mapped and not minimised
#   x_read COMMAND...           runs a command that walks the window tree (xdotool search,
#                               xwininfo -children), again while the X server fails it

source "$(dirname "${BASH_SOURCE[0]}")/checks.sh"

x_session_start() {
  local dir wm=${X_SESSION_WM:-openbox}
  dir=$(mktemp -d)
  on_exit rm -rf "$dir"
  # -displayfd picks a free display number and writes it once the server is listening.
  # Neither server keeps the caller's output open: a test runner waits for that to close.
  # The server must not reset when its last client leaves: it drops whoever connects
  # meanwhile, such as the window manager or the program while a wait polls for them.
  Xvfb -displayfd 5 -screen 0 "${X_SESSION_SCREEN:-1600x900}x24" -nolisten tcp -noreset \
    5>"$dir/display" >/dev/null 2>"$dir/xvfb.log" &
  end_at_exit $!
  # Generous bounds: on a loaded machine the servers may take many seconds to come up.
  retry 30 test -s "$dir/display" || fail "Xvfb did not start: $(cat "$dir/xvfb.log")"
  export DISPLAY=":$(cat "$dir/display")"
  [ "$wm" != none ] || return 0
  # A desktop's session bus, which kwin and mutter need; the others and Qt use it if present.
  local bus
  bus=$(dbus-daemon --session --fork --nopidfile --print-address=1 --print-pid=1 </dev/null) ||
    fail "the session bus did not start"
  export DBUS_SESSION_BUS_ADDRESS=${bus%%$'\n'*}
  end_at_exit "${bus##*$'\n'}"
  local command
  case $wm in
    openbox) command=(openbox) ;;
    xfwm4) command=(xfwm4 --replace --compositor=off) ;;
    kwin) command=(env QT_QPA_PLATFORM=xcb kwin_x11 --replace) ;;
    mutter) command=(mutter --x11 --replace) ;;
    metacity) command=(metacity --replace) ;;
    marco) command=(marco --replace --no-composite) ;;
    muffin) command=(muffin --replace) ;;
    icewm) command=(icewm) ;;
    # fluxbox keeps its settings in the home folder, and its first start there sets a wallpaper
    # or, failing that, opens a window saying so: a home of the session's own, without one.
    fluxbox)
      mkdir -p "$dir/home/.fluxbox"
      echo "background: none" >"$dir/home/.fluxbox/overlay"
      command=(env HOME="$dir/home" fluxbox)
      ;;
    *) fail "no window manager called '$wm'" ;;
  esac
  "${command[@]}" >"$dir/wm.log" 2>&1 </dev/null &
  X_SESSION_WM_PID=$!
  end_at_exit "$X_SESSION_WM_PID"
  retry 30 x_wm_started || fail "$wm did not start: $SEEN; $(tail -n 20 "$dir/wm.log")"
}

x_wm_started() {
  kill -0 "$X_SESSION_WM_PID" 2>/dev/null || { echo "it ended"; return 1; }
  x_wm_ready
}

# A window manager is ready once it has claimed the screen and says which states it keeps.
x_wm_ready() {
  xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id' && xprop -root _NET_SUPPORTED | grep -q _NET_WM_STATE_ABOVE
}

x_window() {
  local id
  for id in $(x_read xdotool search --pid "$1"); do
    [ "$(xdotool getwindowname "$id" 2>/dev/null)" = "$2" ] && x_shown "$id" && { echo "$id"; return 0; }
  done
  echo "no shown window captioned '$2'"
  return 1
}

x_shown() {
  xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable' &&
    ! xprop -id "$1" _NET_WM_STATE 2>/dev/null | grep -q _NET_WM_STATE_HIDDEN
}

# xdotool and xwininfo give up on a whole walk of the tree when one window in it is destroyed
# meanwhile (BadWindow), as the window manager's frames and other programs' windows may be at
# any time: the walk is made again, a few times at most, until the server answers it whole.
x_read() {
  local errors output status attempt
  errors=$(mktemp)
  for attempt in 1 2 3 4 5 6 7 8 9 10; do
    status=0
    output=$("$@" 2>"$errors") || status=$?
    grep -q '^X Error' "$errors" || break
  done
  rm -f "$errors"
  [ -z "$output" ] || printf '%s\n' "$output"
  return "$status"
}
