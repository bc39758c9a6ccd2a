# Sourced by every test script and by the scripts that drive the program: how they say what
# passed and what failed, wait with a bound and clean up. Sourcing it again changes nothing.
#
#   pass WHAT                       prints "ok: WHAT"
#   fail WHAT                       prints "FAIL: WHAT" on standard error and exits with status 1
#   miss WHAT                       the same without ending the script: the miss is counted,
#                                   and fail_if_missed fails once every check has been made
#   retry SECONDS CMD...            runs CMD every tenth of a second until it succeeds, at most
#                                   SECONDS (once for 0); CMD's last output is left in SEEN,
#                                   also when time runs out, and then it returns 1
#   wait_until SECONDS WHAT CMD...  the same, failing with WHAT and what CMD said last
#   expect WHAT CMD...              the same, checked once
#   on_exit CMD...                  adds a clean-up: when the script exits, however it exits,
#                                   every one runs, the last added first, each whatever the
#                                   others did, with the script's status in EXIT_STATUS
#   end_processes PID...            ends those processes if they still run
#   end_at_exit PID...              adds a clean-up that ends them

[ -z "${CHECKS_SOURCED:-}" ] || return 0
CHECKS_SOURCED=1

pass() { echo "ok: $*"; }

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

MISSED=()
miss() {
    echo "FAIL: $*" >&2
    MISSED+=("$*")
}

fail_if_missed() {
    [ ${#MISSED[@]} = 0 ] || fail "${#MISSED[@]} checks missed: $(printf '%s; ' "${MISSED[@]}")"
}

retry() {
    local deadline=$((${EPOCHREALTIME/[.,]/} + $1 * 1000000))
    shift
    until SEEN=$("$@" 2>&1); do
        [ "${EPOCHREALTIME/[.,]/}" -lt "$deadline" ] || return 1
        sleep 0.1
    done
}

wait_until() {
    local seconds=$1 what=$2
    shift 2
    retry "$seconds" "$@" || fail "$what (within $seconds s); last seen: ${SEEN:-nothing}"
}

expect() { wait_until 0 "$@"; }

EXIT_CLEANUPS=()
on_exit() { EXIT_CLEANUPS+=("$(printf '%q ' "$@")"); }

end_processes() {
    local pid
    for pid; do kill "$pid" 2>/dev/null || true; done
}

end_at_exit() { on_exit end_processes "$@"; }

run_exit_cleanups() {
    EXIT_STATUS=$?
    set +eu
    local i
    for ((i = ${#EXIT_CLEANUPS[@]} - 1; i >= 0; i--)); do eval "${EXIT_CLEANUPS[i]}"; done
    exit "$EXIT_STATUS"
}
trap run_exit_cleanups EXIT
