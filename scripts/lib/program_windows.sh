# Sourced: what the tests and the measurements know of marvolt's two windows.
#   BOARD_CAPTION, PANEL_CAPTION  the captions of the board and the panel
#   TITLE                         the program's title: the caption of its message boxes
#   BOARD_BOX[NAME], PANEL_BOX[NAME]  a box of the window's client area, as designed, in
#                                 pixels: left top width height
#   click WINDOW X Y [W H]        a left click on the point, or on the middle of the box

BOARD_CAPTION="صفحه نمایش امتیازات واترپلو Zendar"
PANEL_CAPTION="Zendar"
TITLE=marvolt

declare -A BOARD_BOX=(
    [Label10]="2 8 1274 113"    # venue title
    [Label1]="48 127 248 169"   # home score
    [Label2]="990 127 249 169"  # visitor score
    [Label4]="420 258 130 132"  # 30-second shot clock
    [Label5]="588 258 136 132"  # 20-second shot clock
    [Label11]="842 258 108 132" # period
    [Label13]="430 135 422 90"  # minute clock
    [Label8]="8 62 329 59"      # home team's name
    [Label9]="965 62 303 59"    # visitor team's name
    [Label6]="402 441 505 209"  # game clock
)
declare -A PANEL_BOX=(
    [Edit1]="20 8 77 23"        # home team's name
    [Edit2]="20 32 77 23"       # visitor team's name
    [Button22]="20 59 56 25"    # "set name"
    [Edit6]="82 61 101 23"      # venue title
    [Button1]="27 118 22 25"    # "1+" home score
    [Button2]="48 118 21 25"    # "1-" home score
    [Button3]="75 118 21 25"    # "1+" visitor score
    [Button4]="97 118 17 25"    # "1-" visitor score
    [Button14]="133 118 25 25"  # "1+" period
    [Button15]="162 118 20 25"  # "1-" period
    [Label1]="27 149 42 35"     # home score
    [Label2]="75 149 44 35"     # visitor score
    [Label11]="140 149 39 35"   # period
    [Label9]="24 196 156 52"    # minute clock
    [Button17]="24 249 42 25"   # "start" minute clock
    [Button18]="65 249 34 25"   # "stop" minute clock
    [Button19]="101 248 35 25"  # "reset" minute clock
    [Edit5]="142 250 38 23"     # minute clock's seconds
    [Label4]="39 316 44 39"     # 30-second shot clock
    [Label5]="104 316 43 41"    # 20-second shot clock
    [Button5]="39 354 44 25"    # "start 30"
    [Button6]="104 354 43 25"   # "start 20"
    [Button7]="39 378 44 25"    # "stop 30"
    [Button8]="104 377 43 25"   # "stop 20"
    [Button10]="39 401 44 25"   # "reset" 30-second shot clock
    [Button9]="104 401 43 25"   # "reset" 20-second shot clock
    [Label6]="33 449 80 32"     # game clock
    [Edit4]="119 452 49 23"     # game clock's seconds
    [Button11]="34 481 42 25"   # "start 8"
    [Button12]="75 481 44 25"   # "stop 8"
    [Button13]="119 481 44 25"  # "reset 8"
    [Button21]="27 520 75 25"   # "بدون بک گراند", without background
    [Button20]="104 520 75 25"  # "بک گراند یک", background one
    [Button16]="27 551 75 25"   # "display"
)

# As a hand clicks, the button is held a moment: a window manager activates the window on the
# press, and with the release read at once a program may not have heard it yet (fluxbox).
click() {
    xdotool mousemove --window "$1" $(($2 + ${4:-0} / 2)) $(($3 + ${5:-0} / 2)) mousedown 1 sleep 0.05 mouseup 1
}
