#!/usr/bin/env bash
# The boxes the end-to-end tests click are the forms' own: the table the build wrote is what
# the forms give now, program_windows.sh hands it on unchanged, no script keeps a copy of
# its own, and every box a script names is in it.
#   form_boxes_test.sh SOURCE_DIR FORM_BOXES_PROGRAM TABLE
set -euo pipefail
source=${1:?usage: form_boxes_test.sh SOURCE_DIR FORM_BOXES_PROGRAM TABLE}
tool=${2:?} table=${3:?}
source "$source/scripts/lib/checks.sh"
work=$(mktemp -d)
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
on_exit rm -rf "$work"

QT_QPA_PLATFORM=offscreen "$tool" "$work/now.sh"
boxes_of() { (FORM_BOXES=$1 && source "$source/scripts/lib/program_windows.sh" && declare -p BOARD_BOX PANEL_BOX); }
boxes_of "$work/now.sh" >"$work/now"
boxes_of "$table" >"$work/used"
diff "$work/now" "$work/used" >&2 || fail "the boxes the tests use ($table, through program_windows.sh) are not the forms' own"
pass "the boxes the tests use are the forms' own"

# A box written out by hand: an entry of either table, or a name given four numbers in quotes.
cd "$source"
files=$(git ls-files 2>/dev/null || find . -path ./build -prune -o -type f -print)
by_hand=$(grep -InHE '(BOARD|PANEL)_BOX(\[[^]]*\])?\+?=|\[[A-Za-z]+[0-9]+\]="?[0-9]+ [0-9]+ [0-9]+ [0-9]+' $files || true)
[ -z "$by_hand" ] || fail "boxes kept by hand, apart from the forms:
$by_hand"
pass "no script keeps boxes of its own"

# Each box a script or a test names must be in the table, or the script meets an unset name mid-run.
source "$work/now.sh"
missing=""
while IFS=: read -r file table_name name; do
    [ "$table_name" = BOARD ] && known=${BOARD_BOX[$name]:-} || known=${PANEL_BOX[$name]:-}
    [ -n "$known" ] || missing+="  $file: ${table_name}_BOX[$name]"$'\n'
done < <(grep -IoHE '(BOARD|PANEL)_BOX\[[A-Za-z]+[0-9]+\]' $files | sed -E 's/:(BOARD|PANEL)_BOX\[(.*)\]$/:\1:\2/' | sort -u)
[ -z "$missing" ] || fail "boxes the scripts name that tests/support/form_boxes.cpp does not list:
$missing"
pass "every box the scripts name is listed"
