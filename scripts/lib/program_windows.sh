# Sourced: what the tests and the measurements know of marvolt's two windows.
#   BOARD_CAPTION, PANEL_CAPTION  the captions of the board and the panel
#   TITLE                         the program's title: the caption of its message boxes
#   BOARD_BOX[NAME], PANEL_BOX[NAME]  a box of the window's client area, as designed, in
#                                 pixels: left top width height; each name, and what it is, in
#                                 tests/support/form_boxes.cpp, which the build runs to write
#                                 them into the table FORM_BOXES names (BUILD_DIR/app/form_boxes.sh)
#   click WINDOW X Y [W H]        a left click on the point, or on the middle of the box

BOARD_CAPTION="صفحه نمایش امتیازات واترپلو Zendar"
PANEL_CAPTION="Zendar"
TITLE=marvolt

# The boxes come from the forms themselves: the build writes them beside the program.
source "${FORM_BOXES:?names the table of the boxes that the build wrote, BUILD_DIR/app/form_boxes.sh}"

# As a hand clicks, the button is held a moment: a window manager activates the window on the
# press, and with the release read at once a program may not have heard it yet (fluxbox).
click() {
    xdotool mousemove --window "$1" $(($2 + ${4:-0} / 2)) $(($3 + ${5:-0} / 2)) mousedown 1 sleep 0.05 mouseup 1
}
