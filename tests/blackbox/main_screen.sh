#!/usr/bin/env bash
# The main screen as the user sees it: the background, the resting and hovered
# glyphs, the bubble picture that follows the pointer, and dragging the borderless
# window by its background.
# Sessions: bare desktop win32
# shellcheck source=lib/harness.sh
source "$(dirname "$0")/lib/harness.sh"

title="Main Screen Scenario"
bb_disc
bb_ini <<EOF
[Misc]
AppName=$BB_APPNAME
AppTitel=$title
BrowserStdImagePath=$BB_PICTURES
CaptionSize=21
SWInstall=Install it
SWStart=Start it
EOF
bb_map_drive
# Shop's picture is missing while the menu reads its pictures ahead: it is read when
# pointed at (below), as any picture not read ahead.
mv "$BB_DISC/$BB_PICTURES/shop.jpg" "$BB_TMP/"
bb_start
bb_wait_window MainFrm
bb_log "main screen shown at $BB_X,$BB_Y"
# Left rim of a button's glyph disc (glyphs sit at left 43, vertically centred).
glyph() { echo "50 $(($1 + 26)) bb_is_$2"; }
# The start of a button's caption, right of its glyph: bb_ink's darkest grey level
# tells red (hovered), window-text black, and the grey of a disabled button.
caption() { echo "ink 97 $1 100 52 $2_text"; }
red_text() { (( ${1#* } > 40 && ${1#* } < 110 )); }
black_text() { (( ${1#* } < 30 )); }
grey_text() { (( ${1#* } > 120 )); }

bb_expect "main screen at rest" 5 "$(bb_bubble product)" \
  "400 5 bb_is_red" "400 595 bb_is_red" \
  "$(glyph 124 grey)" "$(glyph 182 grey)" "$(glyph 240 grey)" \
  "$(glyph 298 grey)" "$(glyph 352 grey)" "$(glyph 464 grey)"

# A hover picture that cannot be loaded, at the button's first hover: the error box
# carries the application title, the bubble keeps its picture and the caption keeps
# the window-text colour. The hover table below then finds the picture back.
bb_point 200 $((352 + 26))
bb_wait_window "$title" 5
bb_wait_window MainFrm
bb_expect "hovering Shop without its picture" 3 "$(bb_bubble product)" \
  "$(glyph 352 red)" "$(caption 352 black)"
bb_press_return_on "$title" '^Datei .*shop\.jpg kann nicht ge'
bb_wait_window MainFrm
bb_expect_running 0.5
mv "$BB_TMP/shop.jpg" "$BB_DISC/$BB_PICTURES/"
bb_point 200 560

# Pointer over each button (on its caption), then onto the bare background.
# button top | picture in the bubble while hovered | glyph while hovered | caption
# while hovered | caption afterwards
hover_cases=(
  "124 product  red  red  black"   # Install: info text only, the bubble is not touched
  "182 registry grey grey grey"    # Reg: disabled before installation, still shows its picture
  "240 prgtest  red  red  black"
  "298 support  red  red  black"
  "352 shop     red  red  black"
  "464 product  red  red  black"   # Abort: neither text nor picture
)
for case in "${hover_cases[@]}"; do
  read -r top picture glyph_look caption_look after <<<"$case"
  bb_point 200 $((top + 26))
  bb_expect "hovering the button at top $top" 3 "$(bb_bubble "$picture")" \
    "$(glyph "$top" "$glyph_look")" "$(caption "$top" "$caption_look")"
  bb_point 200 560
  bb_expect "back on the background from top $top" 3 "$(bb_bubble product)" \
    "$(glyph "$top" grey)" "$(caption "$top" "$after")"
done

# Leaving through the window's edge: only the system's leave notice tells the menu.
bb_point 200 $((298 + 26))
bb_expect "hovering Support" 3 "$(bb_bubble support)" "$(glyph 298 red)"
xdotool mousemove 2 2
bb_expect "pointer left the window from Support" 3 "$(bb_bubble product)" "$(glyph 298 grey)"

# Dragging: pressed where, with which mouse button, and whether the window follows.
# mouse button | client x y | moves
drag_cases=(
  "1 200 560 yes"   # background
  "1 600 300 yes"   # bubble area
  "1 300 66  yes"   # caption label
  "3 200 560 no"    # right button on the background
  "1 600 560 no"    # info label: no mouse handling, so no drag
  "1 200 208 no"    # Reg: a press on a disabled button does nothing at all
)
dx=60 dy=40
for case in "${drag_cases[@]}"; do
  read -r button x y moves <<<"$case"
  bb_geometry
  before_x=$BB_X before_y=$BB_Y
  bb_drag "$button" "$x" "$y" "$dx" "$dy"
  bb_geometry
  if [ "$moves" = yes ]; then
    [ "$BB_X,$BB_Y" = "$((before_x + dx)),$((before_y + dy))" ] ||
      bb_fail "button $button at $x,$y: window at $BB_X,$BB_Y, expected $((before_x + dx)),$((before_y + dy))"
    dx=$((-dx)) dy=$((-dy))
  else
    [ "$BB_X,$BB_Y" = "$before_x,$before_y" ] ||
      bb_fail "button $button at $x,$y moved the window from $before_x,$before_y to $BB_X,$BB_Y"
  fi
  bb_running "$BB_PID" || bb_fail "the program ended during the drag at $x,$y"
done

# A press on Abort released off the button still clicks it.
xdotool mousemove $((BB_X + 200)) $((BB_Y + 464 + 26)) sleep 0.2 mousedown 1 sleep 0.2 \
  mousemove $((BB_X + 200)) $((BB_Y + 560)) sleep 0.2 mouseup 1
bb_expect_exit 0 5

# Without the Support button, Shop takes its place and its own place stays empty.
sed -i 's/^SWStart=Start it\r$/&\nSupportBtnEnable=0\r/' "$BB_DISC/Kestrix.ini"
bb_start
bb_wait_window MainFrm
bb_expect "main screen without Support" 5 "$(bb_bubble product)" \
  "$(glyph 298 grey)" "50 378 255 255 255"
bb_point 200 $((298 + 26))
bb_expect "hovering Shop in Support's place" 3 "$(bb_bubble shop)" "$(glyph 298 red)"
bb_point 200 $((352 + 26))
bb_expect "pointing at Shop's own place" 3 "$(bb_bubble product)" "$(glyph 298 grey)"
bb_click 200 $((464 + 26))
bb_expect_exit 0 5
