#!/usr/bin/env bash
# The menu at the display scales people use: with the prefix's LogPixels at 96, 120,
# 144 and 192 the main screen is 800 x 600, 1000 x 750, 1200 x 900 and 1600 x 1200;
# pointing at each button's scaled place gives that button's hover (its picture
# fills the scaled bubble, its glyph and caption turn red); the captions' text grows
# with the scale; the service screen's layout pass and the trial slots land on their
# scaled places; a drag moves the screen by the pointer's distance. LogPixels goes
# back to what it was when the scenario ends, however it ends.
# Sessions: bare desktop
# shellcheck source=lib/harness.sh
source "$(dirname "$0")/lib/harness.sh"

DPI_KEY='HKCU\Control Panel\Desktop'
# Ended by CTest's timeout, the scenario still puts the prefix's scale back.
trap 'exit 143' TERM INT

# set_dpi DPI: the scale every program started from now on is told (no restart of
# the prefix's server is needed: each program reads it when it starts).
set_dpi() {
  "$WINE64" reg add "$DPI_KEY" /v LogPixels /t REG_DWORD /d "$1" /f </dev/null >/dev/null 2>&1 ||
    bb_fail "could not set LogPixels to $1"
}
# A prefix made anew has no such value: the system's default scale.
saved_dpi=$("$WINE64" reg query "$DPI_KEY" /v LogPixels </dev/null 2>/dev/null | tr -d '\r' |
  sed -n 's/^ *LogPixels *REG_DWORD *0x//p') || saved_dpi=
if [ -n "$saved_dpi" ]; then
  BB_AT_EXIT+=("set_dpi $((16#$saved_dpi))")
else
  BB_AT_EXIT+=("\"\$WINE64\" reg delete \"\$DPI_KEY\" /v LogPixels /f </dev/null >/dev/null 2>&1")
fi

bb_disc
bb_ini <<EOF
[Misc]
AppName=$BB_APPNAME
AppTitel=Display Scale Scenario
BrowserStdImagePath=$BB_PICTURES
BrowserTBImagePath=$BB_PICTURES
CaptionSize=21
SWInstall=Install it
SWStart=Start it
CatalogBtnEnable=0
ShowUpdate=1
ShowUpdateOption=1
SWTestBtn1=One
SWTestBtn2=
SWTestBtn3=Three
SWTestBMP3=gazetta.jpg
PRGTestBtnFontSize=16
[SSFrm]
SSFrm.UpdateOptionLb.Caption=Include beta versions
EOF
bb_map_drive
bb_reg_set InstallPath 'C:\Display Scale\Product\'

# s VALUE: a place or size of the design at the current dpi, halves away from zero.
s() { echo $(( ($1 * dpi + 48) / 96 )); }
# Looks at design places: the left rim of a button's glyph disc (a glyph sits 3
# right of the button's left, vertically centred), the start of a caption right of
# its glyph, a point of the bubble near its top left and one near its bottom right
# (the pictures are flat colours, their names written in the middle).
glyph() { echo "$(s 50) $(s $(($1 + 26))) bb_is_$2"; }
caption() { echo "ink $(s 97) $(s "$1") $(s 100) $(s 52) $2_text"; }
bubble() {
  local colour=${BB_COLOUR[$1]}
  echo "$(s 406) $(s 135) $colour"
  echo "$(s 790) $(s 510) $colour"
}
red_text() { (( ${1#* } > 40 && ${1#* } < 110 )); }
black_text() { (( ${1#* } < 30 )); }

# text_height X Y W H: the height of what is drawn in that client area of the last
# screenshot (0 for nothing).
text_height() {
  local box
  box=$("$BB_CONVERT" -size "${BB_SHOT_W}x$BB_SHOT_H" -depth 8 "rgb:$BB_TMP/shot.rgb" -crop "$3x$4+$1+$2" +repage \
    -colorspace gray -fuzz 20% -format '%@' info: 2>/dev/null)
  box=${box#*x}
  echo "${box%%+*}"
}

# open_screen X_DESIGN TOP TITLE: clicks the main screen's button at TOP and waits
# for the screen TITLE in the main screen's place.
open_screen() {
  local x=$BB_X y=$BB_Y
  bb_click "$(s 200)" "$(s $(($1 + 26)))"
  bb_wait_window "$2" 5
  bb_wait_until 5 at_place "$x" "$y" || bb_fail "$2 stands at $BB_X,$BB_Y, not at the main screen's $x,$y"
  bb_point "$(s 200)" "$(s 560)"
}
at_place() { bb_geometry; [ "$BB_X,$BB_Y" = "$1,$2" ]; }
back_to_main() {
  bb_click "$(s 200)" "$(s $((464 + 26)))"
  bb_wait_window MainFrm 5
  bb_point "$(s 200)" "$(s 560)"
}

caption_height_96=
for dpi in 96 120 144 192; do
  set_dpi "$dpi"
  bb_start
  bb_wait_window MainFrm
  BB_SHOT_W=$(s 800) BB_SHOT_H=$(s 600)
  bb_log "at $dpi dpi the main screen is ${BB_W}x$BB_H at $BB_X,$BB_Y"
  [ "${BB_W}x$BB_H" = "${BB_SHOT_W}x$BB_SHOT_H" ] || bb_fail "at $dpi dpi: ${BB_W}x$BB_H, expected ${BB_SHOT_W}x$BB_SHOT_H"
  mapfile -t looks < <(bubble product)
  bb_expect "main screen at rest at $dpi dpi" 5 "${looks[@]}" \
    "$(s 400) $(s 5) bb_is_red" "$(s 400) $(s 595) bb_is_red" \
    "$(glyph 124 grey)" "$(glyph 240 grey)" "$(glyph 298 grey)" "$(glyph 352 grey)" "$(glyph 464 grey)"

  # The caption of Install ("Install it") grows with the font.
  height=$(text_height "$(s 97)" "$(s 124)" "$(s 200)" "$(s 52)")
  [ -n "$caption_height_96" ] || caption_height_96=$height
  expected=$(( caption_height_96 * dpi / 96 ))
  bb_log "at $dpi dpi the Install caption's text is $height high (at 96 dpi $caption_height_96)"
  (( height >= expected - 3 && height <= expected + 3 )) ||
    bb_fail "at $dpi dpi the caption's text is $height high, expected about $expected"

  # Each button at its scaled place: top | picture while hovered
  for case in "240 prgtest" "298 support" "352 shop"; do
    read -r top picture <<<"$case"
    bb_point "$(s 200)" "$(s $((top + 26)))"
    mapfile -t looks < <(bubble "$picture")
    bb_expect "hovering the button at top $top at $dpi dpi" 3 "${looks[@]}" \
      "$(glyph "$top" red)" "$(caption "$top" red)"
    bb_point "$(s 200)" "$(s 560)"
    mapfile -t looks < <(bubble product)
    bb_expect "back on the background from top $top at $dpi dpi" 3 "${looks[@]}" "$(glyph "$top" grey)"
  done
  bb_point "$(s 200)" "$(s $((124 + 26)))"
  bb_expect "hovering Install at $dpi dpi" 3 "$(glyph 124 red)" "$(caption 124 red)"
  bb_point "$(s 200)" "$(s 560)"

  # The layout pass without the catalogue: Newsletter at 128, Support at 184, Update
  # at 240 and the option label 39 below it, its right edge at 340; the label turns
  # red under the pointer (the product is installed) and black over the background.
  open_screen 298 SSFrm
  option="ink $(s 240) $(s 279) $(s 100) $(s 14)"
  mapfile -t looks < <(bubble support)
  bb_expect "service screen at $dpi dpi" 5 "${looks[@]}" \
    "$(glyph 128 grey)" "$(glyph 184 grey)" "$(glyph 240 grey)" "$(glyph 464 grey)" "$option black_text"
  bb_point "$(s 200)" "$(s $((128 + 26)))"
  mapfile -t looks < <(bubble newsletter)
  bb_expect "hovering Newsletter at $dpi dpi" 3 "${looks[@]}" "$(glyph 128 red)" "$(caption 128 red)"
  bb_point "$(s 330)" "$(s $((279 + 7)))"
  bb_expect "pointing at the option label at $dpi dpi" 3 "$option red_text"
  bb_point "$(s 200)" "$(s 560)"
  bb_expect "the option label over the background at $dpi dpi" 3 "$option black_text"
  back_to_main

  # The trial slots stay at their places; slot 2 has no caption and is not shown.
  open_screen 240 TBFrm
  mapfile -t looks < <(bubble prgtest)
  bb_expect "trial screen at $dpi dpi" 5 "${looks[@]}" \
    "$(glyph 128 grey)" "$(glyph 240 grey)" "$(s 50) $(s $((184 + 26))) 255 255 255"
  bb_point "$(s 200)" "$(s $((240 + 26)))"
  mapfile -t looks < <(bubble gazetta)
  bb_expect "hovering slot 3 at $dpi dpi" 3 "${looks[@]}" "$(glyph 240 red)" "$(caption 240 red)"
  bb_point "$(s 200)" "$(s 560)"
  back_to_main

  # A drag moves the screen by the pointer's distance, at every scale. A window
  # manager keeps a window that covers the whole display where it is (Wine marks
  # such a window full-screen), so there only smaller screens are dragged.
  before_x=$BB_X before_y=$BB_Y
  if [ "$BB_SESSION" = desktop ] && [ "$(xdotool getdisplaygeometry)" = "$BB_W $BB_H" ]; then
    bb_log "at $dpi dpi the screen covers the display: the window manager keeps it in place, no drag"
  else
    bb_drag 1 "$(s 200)" "$(s 560)" 60 40
    bb_geometry
    [ "$BB_X,$BB_Y" = "$((before_x + 60)),$((before_y + 40))" ] ||
      bb_fail "at $dpi dpi the drag moved the screen from $before_x,$before_y to $BB_X,$BB_Y"
  fi

  bb_click "$(s 200)" "$(s $((464 + 26)))"
  bb_expect_exit 0 5
done
