#!/usr/bin/env bash
# cpack makes a .deb of the project's VERSION whose dependencies come from the program's
# libraries and which recommends the two font packages; installed with dpkg, /usr/bin/marvolt
# opens both its windows under Xvfb and openbox with the class its menu entry names, and ends
# with status 0 when the board is closed. The package is removed again at the end. Needs
# root: skipped (77) otherwise.
set -euo pipefail
usage="usage: install_deb_test.sh CPACK BUILD_DIR VERSION"
cpack=${1:?$usage}
build=${2:?$usage}
version=${3:?$usage}
source "$(dirname "$0")/../../scripts/lib/checks.sh"
if [ "$(id -u)" -ne 0 ]; then
    echo "skipped: installing the .deb on the machine needs root"
    exit 77
fi

scratch=$(mktemp -d)
on_exit rm -rf "$scratch"
remove_package() { dpkg -r marvolt >/dev/null || echo "could not remove the marvolt package" >&2; }

"$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$scratch" >/dev/null
deb=$(find "$scratch" -maxdepth 1 -name 'marvolt_*.deb')
[ -n "$deb" ] || fail "cpack wrote no .deb into $scratch"
depends=$(dpkg-deb -f "$deb" Depends)
recommends=$(dpkg-deb -f "$deb" Recommends)
echo "Depends: $depends"
[[ $depends == *libqt6widgets6* ]] || fail "the package does not depend on Qt's widgets library"
[ "$recommends" = "fonts-dseg, fonts-farsiweb" ] || fail "the package recommends '$recommends'"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "the package's version is $(dpkg-deb -f "$deb" Version)"
pass "$(basename "$deb") depends on the program's libraries and recommends both font packages"

on_exit remove_package
export DEBIAN_FRONTEND=noninteractive
dpkg -i "$deb" >/dev/null || apt-get -f install -y -q >/dev/null || fail "the .deb does not install"
[ "$(dpkg-query -W -f='${Status}' marvolt)" = "install ok installed" ] || fail "dpkg does not list marvolt as installed"
pass "the package is installed"

source "$(dirname "$0")/../app/session.sh"
start_program /usr/bin/marvolt
pass "the installed /usr/bin/marvolt opens the board and the panel"
# On X11 a desktop ties windows to the menu entry by their WM_CLASS.
wm_class=$(sed -n 's/^StartupWMClass=//p' /usr/share/applications/org.marvolt.Marvolt.desktop)
window_class() {
    local class
    class=$(xprop -id "$1" WM_CLASS)
    echo "$class"
    [ "${class##*, }" = "\"$wm_class\"" ]
}
for window in "$board" "$panel"; do expect "the window's class is the menu entry's $wm_class" window_class "$window"; done
pass "both windows carry the class the menu entry names"
close_board_and_expect_exit
pass "closing the board ends the installed program with status 0"
