#!/usr/bin/env bash
# The two windows through an operator's day, under the window manager named, as that window
# manager keeps them:
#  1. after start-up the board is the active window and the panel floats above it;
#  2. the game clock counts on the board from start-up;
#  3. closing the panel hides it, and the program and its clocks go on;
#  4. a click on the board brings the panel back as the same window, where the operator
#     had put it, with its texts;
#  5. minimising the panel minimises only the panel (where the window manager offers it);
#  6. minimising the board takes the panel along and restoring it brings both back, but a
#     closed panel stays hidden;
#  7. while another program is active the panel leaves the top layer and lies above the
#     board, where the other program covers it (at once, where the window manager lowers a
#     window on a program's request); it returns when the board is active;
#  8. "start 8" opens the maker's notice over the panel, which leaves the top layer; the
#     clocks tick; Esc closes it; the panel is active again and Space reaches its button;
#  9. "display" pressed while another program is active makes the board the active window;
# 10. closing the board ends the program with status 0;
# 11. SIGTERM ends it at once;
# 12. the notice and the error box offer closing only: no resizing, no minimise, no maximise.
#   arrangement_test.sh PATH_TO_MARVOLT | COMMAND... WINDOW_MANAGER, the command being what
#   runs marvolt.exe under Wine, with PROGRAM_SYSTEM=windows
[ $# -ge 2 ] || { echo "usage: arrangement_test.sh PATH_TO_MARVOLT | COMMAND... WINDOW_MANAGER" >&2; exit 2; }
program=("${@:1:$#-1}")
export X_SESSION_WM=${!#}
source "$(dirname "$0")/session.sh"

PANEL_PLACE="1330 60"  # clear of the board, which the window manager opens further left

close_panel() {
    wmctrl -i -c "$panel"
    wait_until 5 "closing the panel hides it" not_shown "$PANEL_CAPTION"
}

# The panel, shown again, is the window it was: the window manager keeps its place.
expect_same_panel() {
    local again=$1
    [ "$again" = "$panel" ] || fail "the panel came back as a new window, $(hex "$again") for $(hex "$panel")"
}

# A box offers closing only. Where the window manager offers to minimise any dialog
# whatever its hints say, a minimised box comes straight back, with the panel it lies over.
expect_close_only() {
    expect "the $2 can be closed" allows "$1" CLOSE
    local action
    for action in RESIZE MAXIMIZE_HORZ MAXIMIZE_VERT; do
        expect "the $2 offers no $action" forbids "$1" "$action"
    done
    forbids "$1" MINIMIZE >/dev/null && return
    xdotool windowminimize "$1"
    # On Windows the box belongs to the application's window, as both forms do: minimised, it
    # takes the program down with it, and the program's taskbar entry brings it all back.
    if under_wine; then
        wait_until 5 "the minimised $2 takes the board along" not_shown "$BOARD_CAPTION"
        restore_program
        wait_until 5 "the board comes back with the $2" shown "$BOARD_CAPTION"
    fi
    wait_until 5 "the minimised $2 comes back" box_shown
    wait_until 5 "the panel comes back with the $2" shown "$PANEL_CAPTION"
    program_activates "the $2 takes the keyboard again" "$1"
}

# What a taskbar does to restore the program: on X11 it activates the board, which has the
# entry; on Windows the entry is the application's window, which restores the forms it hid.
restore_program() {
    if under_wine; then
        wmctrl -i -a "$application"
    else
        wmctrl -i -a "$board"
    fi
}

# Another program's window, made active.
activate_other_program() {
    start_other_program
    wmctrl -i -a "$other"
    wait_until 5 "another program becomes active" is_active "$other"
}

start_program "${program[@]}"
expect "the board's client area is 1276 x 738" client_size_is "$board" 1276x738
expect "the panel's client area is 204 x 661" client_size_is "$panel" 204x661
# The window manager owns the frame, so the panel's fixed outer size is a fixed client area.
expect "the panel cannot be resized" size_fixed_at "$panel" 204 661
expect "the board is not _NET_WM_STATE_ABOVE" lacks_state "$board" _NET_WM_STATE_ABOVE
# On Windows the taskbar entry is the application's window's, which owns the board.
if under_wine; then
    expect "the board has no taskbar entry of its own" has_state "$board" _NET_WM_STATE_SKIP_TASKBAR
    expect "the board is owned by the application's window" transient_for "$board" "$(application_window)"
else
    expect "the board is not _NET_WM_STATE_SKIP_TASKBAR" lacks_state "$board" _NET_WM_STATE_SKIP_TASKBAR
fi
expect "the board carries the icon" has_icon "$board"
expect "the panel carries the icon" has_icon "$panel"
expect_panel_floats
expect_board_active_after_start
pass "1. the board is active, the panel floats above it; captions, sizes and icon"

# Pixels of the board are read from the screen: the panel goes where it covers none it reads.
xdotool windowmove "$panel" $PANEL_PLACE
wait_until 5 "the panel moves where the operator puts it" placed_at "$panel" $PANEL_PLACE
expect_clock_counting "from start-up"
pass "2. the game clock counts on the board from start-up"

type_into "$panel" ${PANEL_BOX[Edit1]} "Sharks"
grab edit1 "$panel" ${PANEL_BOX[Edit1]}
# On the photograph between the figures, and on the strip above the title band.
for point in "350 200" "600 3"; do
    close_panel
    expect "closing the panel leaves the program running" program_running
    expect_clock_counting "while the panel is closed"
    pass "3. closed, the panel hides and the board counts on"
    click "$board" $point
    wait_until 5 "a click on the board at $point brings the panel back" shown "$PANEL_CAPTION"
    expect_same_panel "$SEEN"
    wait_until 5 "the panel comes back where it was" placed_at "$panel" $PANEL_PLACE
    wait_until 5 "the panel comes back with its texts" matches edit1 "$panel" ${PANEL_BOX[Edit1]}
    expect_panel_floats
    program_activates "the panel comes back active" "$panel"
    pass "4. a click at $point brings the same panel back, in its place, with its texts"
done

# GNOME's window managers offer no minimise for a window without a taskbar entry, as the
# panel is: there the request leaves both windows as they are.
xdotool windowminimize "$panel"
if allows "$panel" MINIMIZE >/dev/null; then
    wait_until 5 "minimising the panel hides it" not_shown "$PANEL_CAPTION"
fi
sleep 1  # a board that went down with the panel would be gone by now
expect "minimising the panel leaves the board on screen" shown "$BOARD_CAPTION"
wmctrl -i -a "$panel"
wait_until 5 "the panel is restored" shown "$PANEL_CAPTION"
pass "5. minimising the panel minimises only the panel"

under_wine && application=$(application_window)
xdotool windowminimize "$board"
wait_until 5 "minimising the board hides it" not_shown "$BOARD_CAPTION"
# Also where the window manager offers no minimise for the panel.
wait_until 5 "minimising the board takes the panel along" not_shown "$PANEL_CAPTION"
restore_program
wait_until 5 "restoring the board shows it" shown "$BOARD_CAPTION"
wait_until 5 "restoring the board brings the panel back" shown "$PANEL_CAPTION"
expect_same_panel "$SEEN"
program_activates "the restored board becomes active" "$board"
expect_panel_floats
close_panel
xdotool windowminimize "$board"
wait_until 5 "minimising the board hides it" not_shown "$BOARD_CAPTION"
restore_program
wait_until 5 "restoring the board shows it" shown "$BOARD_CAPTION"
program_activates "the restored board becomes active" "$board"
sleep 1  # a panel that came back with the board would be shown by now
expect "a closed panel stays hidden when the board is restored" not_shown "$PANEL_CAPTION"
click "$board" 350 200
wait_until 5 "a click on the board brings the panel back" shown "$PANEL_CAPTION"
program_activates "the panel comes back active" "$panel"
pass "6. minimising the board takes the panel along, restoring brings both back; a closed panel stays hidden"

activate_other_program
wait_until 5 "the panel leaves the top layer while another program is active" \
    lacks_state "$panel" _NET_WM_STATE_ABOVE
expect "the panel stays on screen" shown "$PANEL_CAPTION"
# The restack just above the board follows the state change, where the window manager reads
# a program's restack. mutter and muffin put a window taken out of the top layer on top of
# the normal one (meta_window_unmake_above raises it), and lower it only when a pager asks
# (handle_net_restack_window) or the active program (meta_window_x11_configure_request
# drops a stacking request from a window whose last user action is older than the active
# window's). xfwm4 also raises it there unless it overlaps the focused window (clientSetLayer),
# and under load the restack that follows is not always read.
case $X_SESSION_WM in
    mutter | muffin | xfwm4) ;;
    *) wait_until 5 "another program's window covers the panel" stacked_above "$other" "$panel" ;;
esac
wait_until 5 "the panel stays above the board" stacked_above "$panel" "$board"
# Out of the top layer, the panel is covered by the other program raised again, as by a taskbar.
wmctrl -i -a "$other"
wait_until 5 "another program's window, raised again, covers the panel" stacked_above "$other" "$panel"
expect "the panel stays above the board" stacked_above "$panel" "$board"
wmctrl -i -a "$board"
wait_until 5 "the board becomes active again" is_active "$board"
wait_until 5 "the panel returns to the top layer" has_state "$panel" _NET_WM_STATE_ABOVE
pass "7. the panel is on top only while the program is active, and otherwise just above the board"

click "$panel" ${PANEL_BOX[Button11]}
box_opens "start 8"
notice=$box
wait_until 5 "the panel leaves the top layer while the notice is open" lacks_state "$panel" _NET_WM_STATE_ABOVE
# The window manager restacks the panel as it leaves the top layer, and its box with it.
wait_until 5 "the notice lies over the panel" stacked_above "$notice" "$panel"
wait_until 2 "the notice's frame is centred on the work area" frame_centred "$notice"
expect_clock_counting "while the notice is open"
expect_close_only "$notice" notice
close_box Escape
program_activates "the panel is active again once the notice is closed" "$panel"
wait_until 5 "the panel returns to the top layer once the notice is closed" has_state "$panel" _NET_WM_STATE_ABOVE
# The notice opens again on Space when the focus went back to the button that opened it.
xdotool key space
box_opens "Space on the focused start 8"
close_box Escape
pass "8. the notice: over the panel, clocks ticking; then the panel is active and Space reaches its button"
pass "12. the notice offers closing only"

type_into "$panel" ${PANEL_BOX[Edit4]} "x"
click "$panel" ${PANEL_BOX[Button13]}
box_opens "reset 8 with a bad number"
expect_close_only "$box" "error box"
close_box Return
program_activates "the panel is active again once the error box is closed" "$panel"
pass "12. the error box offers closing only; then the panel is active again"

activate_other_program
click "$panel" ${PANEL_BOX[Button16]}
program_activates "display makes the board the active window" "$board"
# The window manager may raise the board after it has made it the active window.
wait_until 5 "display raises the board above the other program" stacked_above "$board" "$other"
sleep 1  # a focus that went back to the panel would have gone by now
expect "the board stays the active window" is_active "$board"
pass "9. display, pressed while another program is active, makes the board the active window"

close_board_and_expect_exit
pass "10. closing the board ends the program with status 0"

start_program "${program[@]}"
kill -TERM "$PROGRAM_PID"
wait_until 2 "SIGTERM ends the program" program_ended
PROGRAM_PID=""
pass "11. SIGTERM ends the program at once"
