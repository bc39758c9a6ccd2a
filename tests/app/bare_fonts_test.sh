#!/usr/bin/env bash
# With none of the faces the windows were designed in, nor the faces that stand in for them
# (a fontconfig that knows only DejaVu), every clock, score and period figure on both windows
# is still drawn, in some face, whole inside its box. The box holds pixels of the figure's
# colour; they keep off its left, right and bottom edges, which a figure cut by its box
# reaches with its solid strokes (the top is where every line of text starts, and where the
# seven-segment digits begin); and no pixel of that colour lies in a band around the box.
program=${1:?usage: bare_fonts_test.sh PATH_TO_MARVOLT}
fonts=$(mktemp -d)
cat >"$fonts/fonts.conf" <<EOF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <dir>/usr/share/fonts/truetype/dejavu</dir>
  <cachedir>$fonts/cache</cachedir>
</fontconfig>
EOF
export FONTCONFIG_FILE=$fonts/fonts.conf
source "$(dirname "$0")/session.sh"
on_exit rm -rf "$fonts"

BAND=4  # pixels around a box; the panel's closest figure boxes lie 6 apart

only_dejavu() {
    local families
    families=$(fc-list : family | sort -u | tr '\n' ';')
    echo "fontconfig knows: $families"
    [ -n "$families" ] && ! grep -q -v '^DejaVu' < <(fc-list : family)
}

# colour_count COLOUR IMAGE: how many pixels of the image have exactly that colour.
colour_count() {
    convert "$2" -format %c histogram:info:- | awk -v c="$1" 'toupper($0) ~ toupper(c) {n += $1} END {print n + 0}'
}

# figure_whole NAME COLOUR WINDOW X Y W H: grabs the box with a band around it, once, so that a
# ticking clock shows the same figure in both.
figure_whole() {
    local name=$1 colour=$2 window=$3 x=$4 y=$5 w=$6 h=$7
    grab "$name-band" "$window" $((x - BAND)) $((y - BAND)) $((w + 2 * BAND)) $((h + 2 * BAND)) || return 1
    convert "$GRABS/$name-band.png" -crop "${w}x${h}+$BAND+$BAND" +repage "$GRABS/$name.png"
    local inside band ink ink_w ink_h ink_x ink_y
    inside=$(colour_count "$colour" "$GRABS/$name.png")
    band=$(($(colour_count "$colour" "$GRABS/$name-band.png") - inside))
    # The bounding box of the figure's colour in the box, as WxH+X+Y.
    ink=$(convert "$GRABS/$name.png" -fill black +opaque "$colour" -format %@ info:)
    IFS='x+' read -r ink_w ink_h ink_x ink_y <<<"$ink"
    echo "$inside pixels of $colour in the box, $band in the band around it, within $ink of the box ${w}x${h}"
    [ "$inside" -gt 0 ] && [ "$band" = 0 ] &&
        [ "$ink_x" -gt 0 ] && [ $((ink_x + ink_w)) -lt "$w" ] && [ $((ink_y + ink_h)) -lt "$h" ]
}

expect "fontconfig knows only the DejaVu faces" only_dejavu
start_program "$program"
move_panel_clear

# window | figure | its colour
figures=(
    "board|Label1 home score|$AMBER"
    "board|Label2 visitor score|$AMBER"
    "board|Label4 30-second clock|$RED"
    "board|Label5 20-second clock|$LIME"
    "board|Label11 period|$LIME"
    "board|Label13 minute clock|$AMBER"
    "board|Label6 game clock|$AMBER"
    "panel|Label1 home score|$AMBER"
    "panel|Label2 visitor score|$AMBER"
    "panel|Label4 30-second clock|$RED"
    "panel|Label5 20-second clock|$LIME"
    "panel|Label11 period|$LIME"
    "panel|Label9 minute clock|$AMBER"
    "panel|Label6 game clock|$AMBER"
)
for row in "${figures[@]}"; do
    IFS='|' read -r window figure colour <<<"$row"
    label=${figure%% *}
    declare -n boxes=${window^^}_BOX
    wait_until 5 "the $window's $figure is drawn whole inside its box" \
        figure_whole "$window-$label" "$colour" "${!window}" ${boxes[$label]}
    pass "the $window's $figure: $SEEN"
done
pass "with only DejaVu installed, every figure on both windows is drawn whole inside its box"

close_board_and_expect_exit
