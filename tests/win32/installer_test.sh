#!/usr/bin/env bash
# The installer and the zip on a fresh machine: a Wine prefix of the test's own, with its own
# display and openbox. A silent install puts the program's folder (the zip's files and the
# uninstaller) under Program Files\marvolt, a Start-menu shortcut to the program and the
# uninstaller's entry in the system's list of programs; the program started through that
# shortcut opens both windows and ends with its board; the entry's quiet uninstall takes away
# every file and key the install made, the uninstaller's own copy in Temp at the next restart,
# as Windows removes a running program's file. The zip, unpacked into any folder, runs there.
#   installer_test.sh STATE_DIR INSTALLER ZIP VERSION
source "$(dirname "$0")/../../scripts/lib/x_session.sh"
source "$(dirname "$0")/../../scripts/lib/program_windows.sh"
set -uo pipefail
usage="usage: installer_test.sh STATE_DIR INSTALLER ZIP VERSION"
state=$(realpath -m "${1:?$usage}")
installer=$(realpath "${2:?$usage}")
zip=$(realpath "${3:?$usage}")
version=${4:?$usage}
here=$(dirname "$0")
wine=$here/wine.sh

"$wine" start "$state" || exit 1
on_exit "$wine" stop "$state"
export WINEPREFIX=$state/prefix DISPLAY=":$(cat "$state/display")"
drive=$WINEPREFIX/drive_c
folder=$drive/Program\ Files/marvolt
shortcut=$drive/ProgramData/Microsoft/Windows/Start\ Menu/Programs/marvolt.lnk
entry='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\marvolt'

run() { "$wine" run "$state" "$@"; }
# The files under C:, each with its size, and every registry line that names us.
files() { (cd "$drive" && find . -type f -printf '%p %s\n' | LC_ALL=C sort); }
our_keys() {
  local root
  for root in HKLM HKCU; do run reg query "$root" /s 2>/dev/null | tr -d '\r' | grep -i marvolt; done
}
value() { run reg query "$entry" /v "$1" 2>/dev/null | tr -d '\r' | sed -n "s/^ *$1 *REG_[A-Z_]* *//p"; }

# windows_seen PID WHAT: both windows appear, and closing the board ends the program started as
# PID with status 0.
windows_seen() {
  local starter=$1 what=$2 board
  wait_until 60 "$what: the board appears" bash -c "xdotool search --name '^$BOARD_CAPTION\$' >/dev/null"
  wait_until 10 "$what: the panel appears" bash -c "xdotool search --name '^$PANEL_CAPTION\$' >/dev/null"
  board=$(xdotool search --name "^$BOARD_CAPTION\$" | head -n 1)
  wait_until 30 "$what: the board is shown" x_shown "$board"
  pass "$what: the board and the panel are shown"
  # A board that is still starting up may miss the first close.
  wait_until 30 "$what: closing the board ends the program" \
    bash -c "kill -0 $starter 2>/dev/null && wmctrl -i -c $board 2>/dev/null; sleep 2; ! kill -0 $starter 2>/dev/null"
  wait "$starter" || fail "$what: the program ended with status $?"
  pass "$what: closing the board ends the program with status 0"
}

before=$(files)
[ -z "$(our_keys)" ] || fail "the fresh prefix already names marvolt: $(our_keys)"

# The install, with nothing asked.
WINEDEBUG=fixme+shell run "$installer" /S 2>"$state/install.log" || fail "the silent install ended with status $?"
expected=$( (cd "$state" && rm -rf unpacked && mkdir unpacked && cd unpacked && cmake -E tar xf "$zip" &&
  cd marvolt && find . -type f | LC_ALL=C sort))
installed=$( (cd "$folder" && find . -type f | LC_ALL=C sort))
[ "$installed" = "$(printf '%s\n' "$expected" ./uninstall.exe | LC_ALL=C sort)" ] ||
  fail "Program Files\\marvolt holds: $(tr '\n' ' ' <<<"$installed"); the zip: $(tr '\n' ' ' <<<"$expected")"
cmp -s "$folder/marvolt.exe" "$state/unpacked/marvolt/marvolt.exe" || fail "the installed marvolt.exe is not the built one"
pass "installed under Program Files\\marvolt: $(tr '\n' ' ' <<<"$installed")"

for name in DisplayName:marvolt DisplayVersion:"$version" Publisher:"marvolt developers" \
  UninstallString:"\"C:\\Program Files\\marvolt\\uninstall.exe\"" \
  QuietUninstallString:"\"C:\\Program Files\\marvolt\\uninstall.exe\" /S"; do
  [ "$(value "${name%%:*}")" = "${name#*:}" ] || fail "$entry ${name%%:*} is '$(value "${name%%:*}")', not '${name#*:}'"
done
pass "the list of programs has marvolt $version, its publisher and its uninstaller, also a quiet one"

target=$("$here/shortcut_target.py" "$shortcut") || fail "no readable Start-menu shortcut"
[ "$target" = 'C:\Program Files\marvolt\marvolt.exe' ] || fail "the Start-menu shortcut starts '$target'"
pass "the Start-menu shortcut starts $target"
# Wine keeps no property on a shortcut (its property store is a stub that says so); Windows
# keeps the program's id there, by which it groups the program's windows under the shortcut.
if grep -q 'propertystore_SetValue' "$state/install.log"; then
  pass "the installer sets a property on the shortcut, the program's id (Wine keeps none)"
else
  python3 -c 'import sys; sys.exit(b"org.marvolt.Marvolt".decode().encode("utf-16-le") not in open(sys.argv[1], "rb").read())' \
    "$shortcut" || fail "the Start-menu shortcut carries no program id"
  pass "the Start-menu shortcut carries the program's id"
fi

# The program the shortcut names. (Wine's "start" of the shortcut itself returns at once, and
# with it the program's status.)
run "$target" &
windows_seen $! "started as the Start-menu shortcut names it"

# The uninstall, as the list of programs runs it when asked for no questions.
quiet=$(value QuietUninstallString)
printf '%s\r\n' "$quiet" >"$drive/uninstall-marvolt.bat"
run cmd /c 'C:\uninstall-marvolt.bat' >/dev/null || fail "the quiet uninstall ended with status $?"
rm -f "$drive/uninstall-marvolt.bat"
# The uninstaller runs from a copy of itself in Temp, which it leaves to be removed at the next
# restart.
wait_until 30 "the uninstall removes Program Files\\marvolt" test ! -e "$folder"
[ ! -e "$shortcut" ] || fail "the Start-menu shortcut is still there"
wait_until 10 "the uninstall removes its entry from the list of programs" bash -c "! $(printf '%q ' "$wine") run $(printf '%q' "$state") reg query '$entry' >/dev/null 2>&1"
run wineboot -r >/dev/null 2>&1 || fail "Wine's restart failed"
after=$(files)
[ "$after" = "$before" ] || fail "after the uninstall and a restart, files differ from before the install: $(diff <(echo "$before") <(echo "$after"))"
[ -z "$(our_keys)" ] || fail "after the uninstall, the registry still names marvolt: $(our_keys)"
pass "uninstalled: not a file nor a registry key of ours is left"

# The zip, unpacked into a folder of another name, with a space in it, runs from there.
away="$drive/match day"
mkdir -p "$away" && (cd "$away" && cmake -E tar xf "$zip") || fail "the zip did not unpack"
run "C:\\match day\\marvolt\\marvolt.exe" &
windows_seen $! "unpacked from the zip into C:\\match day"
rm -rf "$away"
