#!/usr/bin/env bash
# Runs a Windows program in a Wine of its own, made for it and ended after it, and ends with the
# program's status: for a test that needs a prefix which never saw what the test run's Wine has
# seen. Wine lists the fonts fontconfig gave it in the prefix's registry once and loads them from
# there on, so a prefix made under a narrower fontconfig keeps only its fonts.
#   in_own_wine.sh STATE_DIR PROGRAM ARG...
source "$(dirname "$0")/../../scripts/lib/x_session.sh"
set -uo pipefail
state=${1:?usage: in_own_wine.sh STATE_DIR PROGRAM ARG...}
shift
wine=$(dirname "$0")/wine.sh

"$wine" start "$state" || exit 1
"$wine" run "$state" "$@"
status=$?
"$wine" stop "$state" >/dev/null
exit $status
