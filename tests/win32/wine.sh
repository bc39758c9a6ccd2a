#!/usr/bin/env bash
# The Wine that a test run of the Windows build runs its programs under: a fresh prefix in the
# build tree, a private Xvfb with a window manager for the windows, and a persistent wine
# server, warmed before the first test (without it each start takes seconds, or hangs). Wine
# waits for a window manager to let go of each window it hides or destroys, two seconds where
# there is none.
#   wine.sh start STATE_DIR [DPI]       makes the prefix and starts Xvfb, openbox and the server;
#                                       with DPI, the system's resolution is that (96 otherwise)
#   wine.sh run STATE_DIR PROGRAM ARG...  runs a Windows program there, with its exit status
#   wine.sh show STATE_DIR PROGRAM ARG... the same, its windows on the caller's DISPLAY (an X
#                                       session with a window manager)
#   wine.sh stop STATE_DIR              ends the server and Xvfb by their ids
source "$(dirname "$0")/../../scripts/lib/x_session.sh"
set -uo pipefail
usage="usage: wine.sh start|run|show|stop STATE_DIR [DPI | PROGRAM ARG...]"
command=${1:?$usage}
state=$(realpath -m "${2:?$usage}")
shift 2

# No Mono or Gecko install is offered, nor menu entries made on this machine for a Windows
# program's shortcuts, and Wine's own messages stay out of the tests' output unless a test asks
# for some.
export WINEPREFIX=$state/prefix WINEDEBUG=${WINEDEBUG:--all} WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"

# Ends the process whose id is in FILE, waiting for it to go.
end_recorded() {
  local pid
  pid=$(cat "$1" 2>/dev/null) || return 0
  kill "$pid" 2>/dev/null
  retry 10 bash -c "! kill -0 $pid 2>/dev/null" || kill -KILL "$pid" 2>/dev/null
  rm -f "$1"
}

# Wine's desktop process serves the clipboard, from the display it was started on, and stays a
# few seconds after the last program of the prefix has ended: a program started meanwhile on
# another display would paste what that one holds. Programs are shown once no desktop of the
# prefix is left on another display (a second start beside a running program shares its own).
no_desktop_elsewhere() {
  local pid environment
  for pid in $(pgrep -f 'explorer\.exe'); do
    environment=$(tr '\0' '\n' <"/proc/$pid/environ" 2>/dev/null) || continue
    grep -qxF "WINEPREFIX=$WINEPREFIX" <<<"$environment" && ! grep -qxF "DISPLAY=${DISPLAY:-}" <<<"$environment" &&
      { echo "Wine's desktop $pid still runs on another display"; return 1; }
  done
  return 0
}

case $command in
start)
  [ ! -e "$state/server.pid" ] || "$0" stop "$state"
  rm -rf "$state"
  mkdir -p "$WINEPREFIX"
  # Neither server keeps this script's output open: CTest waits for that to close.
  # Wine's desktop takes this display's size, and no window grows beyond it: Windows keeps a
  # window within the screen, so the screen holds the board at 1.5 times its designed size, and
  # at a higher resolution as many more pixels.
  screen=$(awk -v dpi="${1:-96}" 'BEGIN { printf "%dx%d", 2560 * dpi / 96, 1440 * dpi / 96 }')
  Xvfb -displayfd 5 -screen 0 "${screen}x24" -nolisten tcp -noreset 5>"$state/display" >/dev/null \
    2>"$state/xvfb.log" </dev/null &
  echo $! >"$state/xvfb.pid"
  wait_until 30 "Xvfb started" test -s "$state/display"
  export DISPLAY=":$(cat "$state/display")"
  openbox >"$state/wm.log" 2>&1 </dev/null &
  echo $! >"$state/wm.pid"
  wait_until 30 "openbox started" x_wm_ready
  wineserver -f -p >"$state/server.log" 2>&1 </dev/null &
  echo $! >"$state/server.pid"
  wineboot -i >"$state/wineboot.log" 2>&1 || fail "wineboot could not make $WINEPREFIX: $(tail -n 5 "$state/wineboot.log")"
  if [ $# -gt 0 ]; then
    # Wine has one resolution for the whole system, read when its server starts.
    wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null 2>&1 ||
      fail "wine reg could not set the resolution to $1"
    wineserver -k
    end_recorded "$state/server.pid"
    wineserver -f -p >"$state/server.log" 2>&1 </dev/null &
    echo $! >"$state/server.pid"
  fi
  wine cmd /c exit 0 >/dev/null 2>&1 || fail "wine did not run cmd in $WINEPREFIX"
  pass "Wine is up on $DISPLAY, its server $(cat "$state/server.pid")"
  ;;
run)
  [ -s "$state/display" ] || fail "the test run's Wine is not up (ctest starts it): no $state/display"
  export DISPLAY=":$(cat "$state/display")"
  wait_until 20 "Wine's desktop of the program before has gone" no_desktop_elsewhere
  exec wine "$@"
  ;;
show)
  [ -s "$state/display" ] || fail "the test run's Wine is not up (ctest starts it): no $state/display"
  wait_until 20 "Wine's desktop of the program before has gone" no_desktop_elsewhere
  exec wine "$@"
  ;;
stop)
  # The server first, which ends any program left in the prefix, then the display.
  [ ! -e "$state/server.pid" ] || wineserver -k 2>/dev/null
  end_recorded "$state/server.pid"
  end_recorded "$state/wm.pid"
  end_recorded "$state/xvfb.pid"
  pass "Wine and its display ended"
  ;;
*) fail "$usage" ;;
esac
