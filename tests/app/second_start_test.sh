#!/usr/bin/env bash
# One running program per X display and user, under the window manager named (openbox when
# none is): a later start brings the running program forward and ends.
#  1. with the panel closed and another program active, a second start ends within five
#     seconds with status 0 and one line on standard error; there is still one board and
#     one panel, the panel is shown again as the same window, floating, and the board is the
#     active window;
#  2. with the panel shown, a second start makes the board active again, the panel only
#     coming forward;
#  3. with the board minimised (the panel goes along), a second
#     start restores both and the board is the active window;
#  4. while the maker's notice is open, a second start makes the notice active instead;
#  5. a program killed with SIGKILL blocks nothing: of two starts made together one runs and
#     the other defers to it, and a third start defers to that one;
#  6. a program on a second X display (no window manager there) runs on its own, and a
#     start there defers to it alone;
#  7. another user's program runs on the same display beside this user's, and each user's
#     start defers to their own (when the test runs as root, which can start one);
#  8. closing the board still ends the program with status 0.
#   second_start_test.sh PATH_TO_MARVOLT | COMMAND... WINDOW_MANAGER, the command being what
#   runs marvolt.exe under Wine, with PROGRAM_SYSTEM=windows: there one program runs per user
#   session, which is Wine's server whatever the display, so 6 and 7 are left out.
[ $# -ge 2 ] || { echo "usage: second_start_test.sh PATH_TO_MARVOLT | COMMAND... WINDOW_MANAGER" >&2; exit 2; }
program=("${@:1:$#-1}")
export X_SESSION_WM=${!#}
source "$(dirname "$0")/session.sh"
if under_wine; then
    DEFERRED='^marvolt: already running in this session'
    CLASS='^marvolt\.exe$'
else
    DEFERRED='^marvolt: already running on this display'
    CLASS='^marvolt$'
fi

# second_start [PREFIX...]: the program started again, through the command PREFIX if one is
# given; it must end within five seconds with status 0 and one line on standard error.
second_start() {
    local said=$GRABS/second-start.err status=0 began=${EPOCHREALTIME/./}
    "$@" env QT_QPA_PLATFORM=xcb timeout 10 "${program[@]}" >/dev/null 2>"$said" || status=$?
    local took=$(((${EPOCHREALTIME/./} - began) / 1000))
    [ "$status" = 0 ] || fail "a second start ended with status $status, saying: $(cat "$said")"
    [ "$took" -lt 5000 ] || fail "a second start took $took ms to end"
    expect_deferred "$said"
}

# expect_deferred FILE: a start's standard error is the one line that says it deferred.
expect_deferred() {
    [ "$(wc -l <"$1")" = 1 ] && grep -q "$DEFERRED" "$1" ||
        fail "a later start said: '$(cat "$1")'"
}

# The windows of every marvolt on the display with exactly that caption, mapped or not.
captioned() {
    local id
    for id in $(x_read xdotool search --classname "$CLASS"); do
        [ "$(xdotool getwindowname "$id" 2>/dev/null)" = "$1" ] && echo "$id"
    done
}

one_board_one_panel() {
    local boards panels
    boards=$(captioned "$BOARD_CAPTION" | wc -l)
    panels=$(captioned "$PANEL_CAPTION" | wc -l)
    echo "$boards boards and $panels panels"
    [ "$boards" = 1 ] && [ "$panels" = 1 ]
}

expect_one_board_one_panel() { expect "the display has one board and one panel" one_board_one_panel; }

# Both windows of the program PROGRAM_PID, once shown, in $board and $panel.
windows_shown() {
    wait_until 10 "the board appears" shown "$BOARD_CAPTION"
    board=$SEEN
    wait_until 10 "the panel appears" shown "$PANEL_CAPTION"
    panel=$SEEN
}

expect_same_panel() {
    [ "$SEEN" = "$panel" ] || fail "the panel came back as a new window, $(hex "$SEEN") for $(hex "$panel")"
}

# The server's clock, read off the other program's window: the time of each change of its
# properties. (Qt reads every change on the root window, and with it the time.)
CLOCK=$GRABS/clock.txt

# clock_read_after N: a change of our own on the other program's window, the N+1st in the
# clock's record, is there: prints its time.
clock_read_after() {
    xprop -id "$other" -f _MARVOLT_TEST_CLOCK 8s -set _MARVOLT_TEST_CLOCK tick
    local times
    times=$(grep -o '(_MARVOLT_TEST_CLOCK), time [0-9]*' "$CLOCK" | awk '{print $3}')
    [ -n "$times" ] && [ "$(wc -l <<<"$times")" -gt "$1" ] || { echo "the clock has not ticked"; return 1; }
    tail -n 1 <<<"$times"
}

# A toolkit tells the window manager the time of each key press and click in a window
# (_NET_WM_USER_TIME), and window managers that prevent focus stealing refuse an activation
# older than the user's last action. xmessage tells nothing, so the test tells it for it:
# the user has just worked in the other program.
user_acts_in_other_program() {
    local ticks
    ticks=$(grep -c '(_MARVOLT_TEST_CLOCK)' "$CLOCK" || true)
    wait_until 5 "the server tells its time" clock_read_after "$ticks"
    xprop -id "$other" -f _NET_WM_USER_TIME 32c -set _NET_WM_USER_TIME "$SEEN"
}

# Another program's window, made active, its property changes watched for the server's time.
activate_other_program() {
    if [ -z "${other:-}" ]; then
        start_other_program
        xev -id "$other" -event property >"$CLOCK" &
        STARTED+=($!)
    fi
    wmctrl -i -a "$other"
    wait_until 5 "another program becomes active" is_active "$other"
    # The panel leaves the top layer while another program is active; the user acts after.
    if shown "$PANEL_CAPTION" >/dev/null; then
        wait_until 5 "the panel leaves the top layer" lacks_state "$panel" _NET_WM_STATE_ABOVE
    fi
    user_acts_in_other_program
}

start_program "${program[@]}"
expect_board_active_after_start
wmctrl -i -c "$panel"
wait_until 5 "closing the panel hides it" not_shown "$PANEL_CAPTION"
activate_other_program
second_start
wait_until 5 "a second start shows the panel again" shown "$PANEL_CAPTION"
expect_same_panel
program_activates "a second start makes the board the active window" "$board"
expect_panel_floats
expect_one_board_one_panel
pass "1. a second start ends at once, saying so; the closed panel is back and the board active"

activate_other_program
second_start
program_activates "a second start makes the board the active window again" "$board"
expect "the panel is still shown" shown "$PANEL_CAPTION"
expect_same_panel
expect_panel_floats
expect_one_board_one_panel
pass "2. with the panel shown, a second start makes the board active again"

xdotool windowminimize "$board"
wait_until 5 "minimising the board hides it" not_shown "$BOARD_CAPTION"
wait_until 5 "minimising the board takes the panel along" not_shown "$PANEL_CAPTION"
second_start
wait_until 5 "a second start restores the board" shown "$BOARD_CAPTION"
wait_until 5 "a second start brings the panel back with the board" shown "$PANEL_CAPTION"
expect_same_panel
program_activates "a second start makes the restored board the active window" "$board"
expect_one_board_one_panel
pass "3. a second start restores the minimised board with its panel, the board active"

click "$panel" ${PANEL_BOX[Button11]}
box_opens "start 8"
activate_other_program
second_start
program_activates "a second start makes the open notice the active window" "$box"
expect_one_board_one_panel
close_box Escape
pass "4. while the maker's notice is open, a second start makes the notice active"

kill -KILL "$PROGRAM_PID"
wait "$PROGRAM_PID" 2>/dev/null || true
PROGRAM_PID=""
declare -A said  # what each of the two starts made together wrote on standard error
for start in 1 2; do
    QT_QPA_PLATFORM=xcb "${program[@]}" >/dev/null 2>"$GRABS/start-$start.err" &
    said[$!]=$GRABS/start-$start.err
    STARTED+=($!)
done
ended_of_two() {
    local pid
    for pid in "${!said[@]}"; do kill -0 "$pid" 2>/dev/null || { echo "$pid"; return 0; }; done
    echo "both run"
    return 1
}
wait_until 10 "one of two starts made together ends" ended_of_two
deferring=$SEEN
for pid in "${!said[@]}"; do [ "$pid" = "$deferring" ] || PROGRAM_PID=$pid; done
status=0
wait "$deferring" || status=$?
[ "$status" = 0 ] || fail "the start that ended ended with status $status, saying: $(cat "${said[$deferring]}")"
expect_deferred "${said[$deferring]}"
windows_shown
program_activates "the new program's board is the active window" "$board"
expect "the other start is still running" program_running
expect_one_board_one_panel
second_start
program_activates "a third start leaves the board the active window" "$board"
expect_one_board_one_panel
pass "5. after SIGKILL a new start runs, another made with it defers, and so does a third"

if under_wine; then
    echo "skipped under Wine: 6. and 7. (one program per Windows session, which is Wine's server on any display, and a Wine prefix serves its owner alone)"
else
    Xvfb -displayfd 5 -screen 0 1600x900x24 -nolisten tcp -noreset 5>"$GRABS/display" >/dev/null 2>&1 &
    STARTED+=($!)
    wait_until 30 "a second X server starts" test -s "$GRABS/display"
    display2=":$(cat "$GRABS/display")"
    DISPLAY=$display2 QT_QPA_PLATFORM=xcb "$program" >/dev/null 2>&1 &
    elsewhere=$!
    STARTED+=("$elsewhere")
    DISPLAY=$display2 wait_until 10 "a program on the second display shows its board" x_window "$elsewhere" "$BOARD_CAPTION"
    board2=$SEEN
    DISPLAY=$display2 wait_until 10 "a program on the second display shows its panel" x_window "$elsewhere" "$PANEL_CAPTION"
    panel2=$SEEN
    focused_on() {
        local focus
        focus=$(xdotool getwindowfocus)
        echo "the keyboard is on $(hex "$focus"), looking for $(hex "$1")"
        [ "$focus" = "$1" ]
    }
    DISPLAY=$display2 xdotool windowfocus "$panel2"
    DISPLAY=$display2 wait_until 5 "the second display's panel takes the keyboard" focused_on "$panel2"
    second_start env DISPLAY="$display2"
    DISPLAY=$display2 expect "the second display has one board and one panel" one_board_one_panel
    DISPLAY=$display2 wait_until 5 "a start on the second display gives its board the keyboard" focused_on "$board2"
    expect "the first display's program still runs" program_running
    expect_one_board_one_panel
    expect "the first display's board is still the active window" is_active "$board"
    kill "$elsewhere"
    pass "6. a program on a second display runs on its own, and a start there defers to it"

    if [ "$(id -u)" = 0 ]; then
        as_nobody=(setpriv --reuid=65534 --regid=65534 --clear-groups env -u XDG_RUNTIME_DIR HOME=/tmp)
        # The build may lie where only its owner can reach: the other user runs a copy.
        chmod o+x "$GRABS"
        mkdir -m 755 "$GRABS/theirs"
        install -m 755 "$program" "$GRABS/theirs/marvolt"
        their_second_start() {
            local program=$GRABS/theirs/marvolt
            second_start "${as_nobody[@]}"
        }
        "${as_nobody[@]}" QT_QPA_PLATFORM=xcb "$GRABS/theirs/marvolt" >/dev/null 2>&1 &
        theirs=$!
        STARTED+=("$theirs")
        wait_until 10 "another user's program shows its board" x_window "$theirs" "$BOARD_CAPTION"
        their_board=$SEEN
        wait_until 10 "another user's program shows its panel" x_window "$theirs" "$PANEL_CAPTION"
        wait_until 5 "another user's board is the active window after start-up" is_active "$their_board"
        second_start
        wait_until 5 "this user's later start makes this user's board the active window" is_active "$board"
        their_second_start
        wait_until 5 "the other user's later start makes their board the active window" is_active "$their_board"
        expect "this user's program still runs" program_running
        expect "this user's board is still shown" shown "$BOARD_CAPTION"
        expect "this user's panel is still shown" shown "$PANEL_CAPTION"
        kill "$theirs"
        pass "7. another user's program runs beside this user's, and each user's later start defers to their own"
    else
        echo "skipped: 7. another user's program (only root can start one)"
    fi
fi

close_board_and_expect_exit
pass "8. closing the board still ends the program with status 0"
