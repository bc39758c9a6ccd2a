# Sourced by the tests of the real program. Each test is one X session (Xvfb + openbox)
# with marvolt in it, driven with xdotool and wmctrl and read back with xprop, xwininfo and
# ImageMagick. Every wait is bounded, and a failed check prints what it saw last.
#
#   start_program COMMAND...     starts marvolt (its path, or what runs it, such as Wine with
#                                marvolt.exe); $board and $panel are its windows once drawn,
#                                within PROGRAM_START_SECONDS (10)
#   at_ratio RATIO VALUE...      designed pixels at a window's ratio, such as 1.5, rounded;
#                                start_program looks for the windows at PROGRAM_RATIO (1)
#   under_wine                   the program is the Windows build, run under Wine
#                                (PROGRAM_SYSTEM=windows): what the window manager is told
#                                of its windows is Wine's reading of Windows' own
#   grab NAME WINDOW X Y W H     saves a box of a window's client area as the image NAME;
#                                differs / matches NAME WINDOW X Y W H compare it again
#   box_opens WHAT               WHAT opens a message box, which takes the keyboard: $box
#   close_box KEY                KEY, pressed while the box has the keyboard, closes it
#   close_board_and_expect_exit [CLOSER]  closes the board with wmctrl, or with the command
#                                CLOSER WINDOW: the program must end with status 0
#   start_game_clock_from N      "reset 8" to N seconds, "start 8", Esc on the notice; the
#                                board's game clock then counts (its first grab is "start")
#   figure_whole COLOUR WINDOW X Y W H  the box shows a figure of that colour, all inside it
# fail, pass, wait_until and expect are scripts/lib/checks.sh's; the boxes of both windows
# are scripts/lib/program_windows.sh's. The check commands print what they saw, which a
# failure shows; a failed test keeps its images and a picture of the screen at its end.

set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib/x_session.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib/program_windows.sh"

AMBER='#F4A90B'
RED='#FF0000'
LIME='#00FF00'

GRABS=$(mktemp -d)
STARTED=()  # background programs of the test, ended when it ends
PROGRAM_PID=""

x_session_start
on_exit end_session

# The windows the window manager manages, bottom to top as the X server stacks their frames
# (a window's frame is its ancestor that is a child of the root). It is what is above what
# under every window manager: fluxbox's _NET_CLIENT_LIST_STACKING is the order they were
# mapped in. xwininfo lists the root's children top to bottom; a window destroyed while it
# walks them fails the whole list, which is then read again.
stacking() {
    local root id frame parent
    local -A client_of
    root=$(root_window)
    for id in $(xprop -root _NET_CLIENT_LIST 2>/dev/null | grep -o '0x[0-9a-f]*'); do
        frame=$id
        while parent=$(x_read xwininfo -children -id "$frame" | awk '/Parent window id:/ {print $4}') &&
            [ -n "$parent" ] && [ "$parent" != "$root" ]; do
            frame=$parent
        done
        [ "$parent" = "$root" ] && client_of[$frame]=$id
    done
    for frame in $(x_read xwininfo -root -children | awk 'listed {print $1} /children:$/ {listed = 1}' | tac); do
        [ -z "${client_of[$frame]:-}" ] || echo "${client_of[$frame]}"
    done
}

# The stacking, bottom to top: each window's id, caption and state. A window that covers
# another in the picture of a failure is named here.
describe_stacking() {
    local id
    echo "the stacking, bottom to top:"
    for id in $(stacking); do
        echo "  $id '$(xdotool getwindowname "$id" 2>/dev/null)' $(xprop -id "$id" -notype _NET_WM_STATE 2>/dev/null | cut -d= -f2)"
    done
}

end_session() {
    if [ "$EXIT_STATUS" != 0 ]; then
        timeout 10 import -window root "$GRABS/screen-at-failure.png" 2>/dev/null || true
        describe_stacking >&2
        echo "images of the run: $GRABS" >&2
    else
        rm -rf "$GRABS"
    fi
    end_processes "${STARTED[@]}" $PROGRAM_PID
}

# --- the program ---

under_wine() { [ "${PROGRAM_SYSTEM:-}" = windows ]; }

start_program() {
    QT_QPA_PLATFORM=xcb "$@" &
    PROGRAM_PID=$!
    wait_until "${PROGRAM_START_SECONDS:-10}" "the board appears" x_window "$PROGRAM_PID" "$BOARD_CAPTION"
    board=$SEEN
    wait_until 10 "the panel appears" x_window "$PROGRAM_PID" "$PANEL_CAPTION"
    panel=$SEEN
    wait_until 10 "the board draws its game clock" shows_colour "$AMBER" "$board" $(at_ratio "$PROGRAM_RATIO" ${BOARD_BOX[Label6]})
    wait_until 10 "the panel draws its game clock" shows_colour "$AMBER" "$panel" $(at_ratio "$PROGRAM_RATIO" ${PANEL_BOX[Label6]})
}

# The ratio the windows open at, on a system whose resolution the test set.
PROGRAM_RATIO=1

# at_ratio RATIO VALUE...: designed pixels at that ratio, each rounded to the nearest pixel.
at_ratio() {
    local ratio=$1
    shift
    awk -v ratio="$ratio" 'BEGIN { for (i = 1; i < ARGC; i++) printf "%d ", int(ARGV[i] * ratio + 0.5); print "" }' "$@"
}

# Wine 8 asks the window manager to activate no window (SetForegroundWindow moves the keyboard
# only among Wine's own windows; X11DRV_SetFocus sets the X focus of unmanaged ones alone), and
# openbox focuses neither form as Wine maps them: under Wine the board is made active as by
# the operator's first click, and what is checked is that it is the board the window manager
# activates, the panel floating above it.
expect_board_active_after_start() { program_activates "the board is the active window after start-up" "$board"; }

# program_activates WHAT WINDOW: the program makes WINDOW the active one, within five seconds.
# Under Wine 8 that activation stays inside Wine, for the same reason, and Wine's idea of the
# foreground window and the window manager's drift apart (Wine then misses that another
# program became active: it hears a focus-out only from its own foreground window). The row
# is said to be skipped, and the test asks the window manager for what Wine did not.
program_activates() {
    if under_wine; then
        echo "skipped under Wine: $1 (Wine 8 asks the window manager to activate no window)"
        wmctrl -i -a "$2"
    fi
    wait_until 5 "$1" is_active "$2"
}

program_running() { kill -0 "$PROGRAM_PID" 2>/dev/null || { echo "the program has ended"; return 1; }; }

program_ended() { ! kill -0 "$PROGRAM_PID" 2>/dev/null || { echo "the program still runs"; return 1; }; }

close_board_and_expect_exit() {
    if [ $# = 0 ]; then set -- wmctrl -i -c; fi
    "$@" "$board"
    wait_until 10 "the program ends when the board is closed" program_ended
    local status=0
    wait "$PROGRAM_PID" || status=$?
    PROGRAM_PID=""
    [ "$status" = 0 ] || fail "the program ended with status $status"
}

# The panel floats: above every window, out of the taskbar, and transient for the program's
# whole window group (WM_TRANSIENT_FOR names the root window), which holds the board; it is
# no modal box, which would keep the keyboard from the board. On Windows both forms are owned
# by the application's hidden window, which Wine gives them as their WM_TRANSIENT_FOR.
expect_panel_floats() {
    wait_until 5 "the panel stays on top" has_state "$panel" _NET_WM_STATE_ABOVE
    wait_until 5 "the panel is not modal" lacks_state "$panel" _NET_WM_STATE_MODAL
    expect "the panel has no taskbar entry" has_state "$panel" _NET_WM_STATE_SKIP_TASKBAR
    if under_wine; then
        expect "the panel is owned by the application's window" transient_for "$panel" "$(application_window)"
    else
        expect "the panel is transient for the group" transient_for "$panel" "$(root_window)"
    fi
    expect "the panel is in the board's window group" same_group "$panel" "$board"
    # The window manager raises the panel with the board it has just brought forward.
    wait_until 5 "the panel is stacked above the board" stacked_above "$panel" "$board"
}

# A window of the program with exactly that caption is shown: prints its id.
shown() { x_window "$PROGRAM_PID" "$1"; }

not_shown() { ! shown "$1" >/dev/null || { echo "a window captioned '$1' is shown"; return 1; }; }

# The maker's notice and the error box are the program's message boxes, captioned $TITLE, as
# the Windows build's application window is, which Wine maps once the program has been
# restored from its taskbar entry.
box_shown() {
    local id
    for id in $(x_read xdotool search --pid "$PROGRAM_PID"); do
        [ "$(xdotool getwindowname "$id" 2>/dev/null)" = "$TITLE" ] && x_shown "$id" &&
            ! { under_wine && [ "$id" = "$(application_window)" ]; } && { echo "$id"; return 0; }
    done
    echo "no shown box captioned '$TITLE'"
    return 1
}

no_box_shown() { ! box_shown >/dev/null || { echo "a box captioned '$TITLE' is shown"; return 1; }; }

box_opens() {
    wait_until 5 "$1 opens a box captioned $TITLE" box_shown
    box=$SEEN
    wait_until 5 "the box takes the keyboard" is_active "$box"
}

close_box() {
    wait_until 5 "the box has the keyboard for $1" is_active "$box"
    xdotool key "$1"
    wait_until 5 "$1 closes the box" no_box_shown
}

# Pixels of the board are read from the screen, so nothing may lie over the boxes a test reads.
move_panel_clear() {
    xdotool windowmove "$panel" 1390 40
    wait_until 5 "the panel moves clear of the board" placed_at "$panel" 1390 40
}

# --- input ---

# type_into WINDOW X Y W H TEXT: replaces an edit box's whole text by typing.
type_into() {
    click "$1" "$2" "$3" "$4" "$5"
    wait_until 5 "the window with the edit box becomes active" is_active "$1"
    xdotool key ctrl+a
    local LC_ALL=C.UTF-8 text=$6 i keysyms=()
    if [[ $text != *[^\ -~]* ]]; then
        xdotool type --delay 30 -- "$text"
        return
    fi
    # xdotool types a letter the keyboard lacks on a spare key bound to it for that moment
    # only, and the program may read the key after it is unbound (of seven Persian letters two
    # came through): the text's letters are bound to spare keys until the next text is typed.
    for ((i = 0; i < ${#text}; i++)); do
        keysyms+=("$(printf 'U%04X' "'${text:i:1}")")
    done
    bind_keys "${keysyms[@]}"
    xdotool key --delay 30 "${keysyms[@]}"
}

# bind_keys KEYSYM...: the keysyms beyond ASCII are bound to spare keys, and those bound for
# the text before are let go. Wine takes a few such keys at a time, not a dozen: those past
# the seventh gave no letter.
BOUND_KEYS=()
bind_keys() {
    local keysym key spare=()
    for key in "${BOUND_KEYS[@]}"; do xmodmap -e "keycode $key ="; done
    BOUND_KEYS=()
    read -r -a spare < <(xmodmap -pke | awk 'NF == 3 && $2 > 8 {printf "%s ", $2} END {print ""}')
    for keysym in $(printf '%s\n' "$@" | sort -u); do
        [[ $keysym > U007E ]] || continue
        [ ${#spare[@]} -gt ${#BOUND_KEYS[@]} ] || fail "no spare key left to bind $keysym to"
        key=${spare[${#BOUND_KEYS[@]}]}
        xmodmap -e "keycode $key = $keysym"
        BOUND_KEYS+=("$key")
    done
    [ ${#BOUND_KEYS[@]} = 0 ] || sleep 0.5  # the program reads the new keyboard map
}

# --- what the window manager knows ---

hex() { printf '0x%x' "$1"; }

root_window() { xwininfo -root | awk '/Window id:/ {print $4}'; }

# The hidden window that owns both forms of the Windows build and carries its taskbar entry:
# Wine maps it only while the program is minimised.
# It is captioned with the program's title, as the boxes are, which it owns.
application_window() {
    local id
    for id in $(x_read xdotool search --pid "$PROGRAM_PID"); do
        [ "$(xdotool getwindowname "$id" 2>/dev/null)" = "$TITLE" ] &&
            ! xprop -id "$id" WM_TRANSIENT_FOR | grep -q 'window id' && { echo "$id"; return 0; }
    done
}

group_of() { xprop -id "$1" WM_HINTS | awk '/group leader/ {print $NF}'; }

same_group() {
    echo "groups $(group_of "$1") and $(group_of "$2")"
    [ -n "$(group_of "$1")" ] && [ "$(group_of "$1")" = "$(group_of "$2")" ]
}

# lists_atom WINDOW PROPERTY ATOM: the window's list of atoms holds that one.
lists_atom() {
    local atoms
    atoms=$(xprop -id "$1" "$2")
    echo "$atoms"
    grep -qw "$3" <<<"$atoms"
}

# allows WINDOW ACTION / forbids WINDOW ACTION: what the window manager offers for the
# window (_NET_WM_ALLOWED_ACTIONS), such as MINIMIZE or MAXIMIZE_HORZ.
allows() { lists_atom "$1" _NET_WM_ALLOWED_ACTIONS "_NET_WM_ACTION_$2"; }

forbids() { ! allows "$@"; }

has_state() { lists_atom "$1" _NET_WM_STATE "$2"; }

lacks_state() { ! has_state "$@"; }

# Some window managers follow the active window with a second, empty entry.
is_active() {
    local active
    active=$(xprop -root _NET_ACTIVE_WINDOW)
    echo "$active, looking for $(hex "$1")"
    active=${active#*# }
    [ "${active%%,*}" = "$(hex "$1")" ]
}

client_size_is() {
    local size
    size=$(xwininfo -id "$1" | awk '/Width:/ {w = $2} /Height:/ {h = $2} END {print w "x" h}')
    echo "client area $size"
    [ "$size" = "$2" ]
}

placed_at() {
    local at
    at=$(xwininfo -id "$1" | awk '/Absolute upper-left X:/ {x = $4} /Absolute upper-left Y:/ {y = $4} END {print x, y}')
    echo "client area at $at"
    [ "$at" = "$2 $3" ]
}

size_fixed_at() {
    local hints
    hints=$(xprop -id "$1" WM_NORMAL_HINTS)
    echo "$hints"
    grep -q "minimum size: $2 by $3" <<<"$hints" && grep -q "maximum size: $2 by $3" <<<"$hints"
}

transient_for() {
    local owner
    owner=$(xprop -id "$1" WM_TRANSIENT_FOR)
    echo "$owner, looking for $(hex "$2")"
    [ "${owner##* }" = "$(hex "$2")" ]
}

# The icon list leads with the 225 x 225 image, whose first pixel is opaque white.
has_icon() {
    local icon
    icon=$(xprop -id "$1" -notype 32c _NET_WM_ICON | head -c 100)
    echo "$icon"
    [[ "$icon" == "_NET_WM_ICON = 225, 225, 4294967295, "* ]]
}

# stacked_above UPPER LOWER: UPPER lies higher in the stacking than LOWER.
stacked_above() {
    local order
    order=$(stacking)
    echo "stacking" $order "(bottom to top), looking for $(hex "$2") below $(hex "$1")"
    # The upper one is among those from the lower one up.
    sed -n "/^$(hex "$2")\$/,\$p" <<<"$order" | grep -qx "$(hex "$1")"
}

# The window's frame is centred on the work area, to within two pixels each way.
frame_centred() {
    local x y w h left right top bottom area
    read -r x y w h < <(xwininfo -id "$1" |
        awk '/Absolute upper-left X:/ {x = $4} /Absolute upper-left Y:/ {y = $4}
             /Width:/ {w = $2} /Height:/ {h = $2} END {print x, y, w, h}')
    IFS=', ' read -r left right top bottom < <(xprop -id "$1" -notype _NET_FRAME_EXTENTS | cut -d= -f2)
    # A window manager that keeps no work area leaves the whole screen to windows.
    read -r -a area < <(xprop -root -notype _NET_WORKAREA | grep = | cut -d= -f2 | tr -d ,)
    [ ${#area[@]} -ge 4 ] || read -r -a area < <(xwininfo -root | awk '/Width:/ {w = $2} /Height:/ {h = $2} END {print 0, 0, w, h}')
    x=$((x - left)) y=$((y - top)) w=$((w + left + right)) h=$((h + top + bottom))
    local want_x=$((area[0] + (area[2] - w) / 2)) want_y=$((area[1] + (area[3] - h) / 2))
    echo "frame ${w}x${h} at $x,$y; centred in the work area ${area[*]:0:4} it would be at $want_x,$want_y"
    [ $((x - want_x)) -ge -2 ] && [ $((x - want_x)) -le 2 ] && [ $((y - want_y)) -ge -2 ] && [ $((y - want_y)) -le 2 ]
}

# --- pixels ---

grab() {
    local name=$1 window=$2 x=$3 y=$4 w=$5 h=$6
    timeout 10 import -window "$window" -crop "${w}x${h}+${x}+${y}" +repage "$GRABS/$name.png"
}

# pixels_changed REFERENCE WINDOW X Y W H: grabs the box again and prints how many pixels
# differ from the reference image.
pixels_changed() {
    local reference=$1
    shift
    grab "$reference-again" "$@" || return 1
    compare -metric AE "$GRABS/$reference.png" "$GRABS/$reference-again.png" null: 2>&1 || true
}

differs() {
    local changed
    changed=$(pixels_changed "$@")
    echo "$changed pixels differ from $1"
    [ "$changed" != 0 ]
}

matches() {
    local changed
    changed=$(pixels_changed "$@")
    echo "$changed pixels differ from $1"
    [ "$changed" = 0 ]
}

# shows_colour COLOUR WINDOW X Y W H: some pixel of the box has the colour ("#RRGGBB").
shows_colour() {
    local colour=$1
    shift
    grab colour "$@" || return 1
    convert "$GRABS/colour.png" -format %c histogram:info:- | grep -qi "$colour" ||
        { echo "no pixel of $colour in the box $*"; return 1; }
}

# figure_whole COLOUR WINDOW X Y W H: the box shows a figure in that colour, none of it on the
# box's left, right or bottom edge, where a figure too big for its box would be cut. A label's
# text begins at the box's top, which the seven-segment figures reach.
figure_whole() {
    local colour=$1 width=$5 height=$6 found
    shift
    grab figure "$@" || return 1
    found=$(convert "$GRABS/figure.png" -fuzz 25% -fill black +opaque "$colour" -fill white -opaque "$colour" -format %@ info:)
    echo "the figure lies in $found of its ${width}x${height} box"
    [[ $found =~ ^([0-9]+)x([0-9]+)\+([0-9]+)\+([0-9]+)$ ]] || return 1
    local w=${BASH_REMATCH[1]} h=${BASH_REMATCH[2]} x=${BASH_REMATCH[3]} y=${BASH_REMATCH[4]}
    [ "$w" -gt 0 ] && [ "$h" -gt 0 ] && [ "$x" -gt 0 ] &&
        [ $((x + w)) -lt "$width" ] && [ $((y + h)) -lt "$height" ]
}

# expect_clock_counting WHEN: the board's game-clock box changes within two seconds.
expect_clock_counting() {
    grab clock "$board" ${BOARD_BOX[Label6]}
    wait_until 2 "the board's game clock counts $1" differs clock "$board" ${BOARD_BOX[Label6]}
}

# steady NAME LABEL: a box of the board that no longer changes, where a running clock would
# change it within a second.
steady() {
    grab "$1" "$board" ${BOARD_BOX[$2]} || return 1
    sleep 1.2
    matches "$1" "$board" ${BOARD_BOX[$2]}
}

start_game_clock_from() {
    type_into "$panel" ${PANEL_BOX[Edit4]} "$1"
    click "$panel" ${PANEL_BOX[Button13]}
    wait_until 5 "reset 8 stops the board's game clock" steady start Label6
    click "$panel" ${PANEL_BOX[Button11]}
    box_opens "start 8"
    close_box Escape
    wait_until 3 "the board's game clock counts down from $1" differs start "$board" ${BOARD_BOX[Label6]}
}

# Another program's window, started once, in a corner clear of both windows: its id in $other.
# Its name is the test's own, as the window manager may show messages of its own.
other_program() { xdotool search --onlyvisible --classname '^marvolt-test-other$'; }
start_other_program() {
    [ -z "${other:-}" ] || return 0
    xmessage -name marvolt-test-other -title "another program" "another program" &
    STARTED+=($!)
    wait_until 10 "another program's window appears" other_program
    other=$SEEN
    xdotool windowmove "$other" 20 780
}
