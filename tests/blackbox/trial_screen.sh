#!/usr/bin/env bash
# The trial programs screen: a slot without a caption leaves its place empty, a
# caption with "\n" takes two lines, each slot shows its own picture from the trial
# folder while pointed at (one without a picture keeps the resting one), a click
# hands the slot's link to the shell hidden and without arguments, and Back puts the
# main screen where the trial screen was. The captions' font size comes from the
# settings; one that is not a whole number is reported at every opening.
# Sessions: bare desktop win32
# shellcheck source=lib/harness.sh
source "$(dirname "$0")/lib/harness.sh"
# shellcheck source=lib/visit.sh
source "$(dirname "$0")/lib/visit.sh"

bb_disc
bb_map_drive
record=$BB_TMP/record.txt
export KESTRIX_RECORD
KESTRIX_RECORD=$(bb_winpath "$record")
vt_flat_pictures trialpics slot1=40,40,110 slot2=120,220,120 slot3=110,0,0 slot4=200,160,255 slot5=0,110,110
for n in 1 2 3 4 5 6; do vt_recorder "trial$n"; done
title="Trial Screen Scenario"
settings() {  # settings FONT_SIZE
  bb_ini <<EOF
[Misc]
AppName=$BB_APPNAME
AppTitel=$title
BrowserStdImagePath=$BB_PICTURES
BrowserTBImagePath=trialpics
CaptionSize=21
PRGTestBtnFontSize=$1
SWInstall=Install it
SWStart=Start it
Softwareinstallieren=About installing
SWTestBtn1=Slot one
SWTestBtn2=Slot two
SWTestBtn3=
SWTestBtn4=Two\nlines
SWTestBtn5=Slot five
SWTestBtn6=Slot six
InfoTXT1=About slot one
InfoTXT2=About slot two
InfoTXT3=About slot three
InfoTXT4=About slot four
InfoTXT5=About slot five
InfoTXT6=About slot six
SWTestBMP1=slot1.jpg
SWTestBMP2=slot2.jpg
SWTestBMP3=slot3.jpg
SWTestBMP4=slot4.jpg
SWTestBMP5=slot5.jpg
SWTestBMP6=
SWTestLnk1=$(bb_drive_path 'tools\trial1.exe')
SWTestLnk2=$(bb_drive_path 'tools\trial2.exe')
SWTestLnk3=$(bb_drive_path 'tools\trial3.exe')
SWTestLnk4=$(bb_drive_path 'tools\trial4.exe')
SWTestLnk5=$(bb_drive_path 'tools\trial5.exe')
SWTestLnk6=$(bb_drive_path 'tools\trial6.exe')
EOF
}
settings 16

# slot | button top | caption lines | bubble while pointed at: "rgb" of the slot's own picture, or the resting one
slots=(
  "1 128 vt_one_line  40 40 110"
  "2 184 vt_one_line  120 220 120"
  "4 296 vt_two_lines 200 160 255"
  "5 352 vt_one_line  0 110 110"
  "6 408 vt_one_line  ${BB_COLOUR[prgtest]}"
)
info_label="rows 408 520 385 65"
blank() { (( ${1% *} == 0 )); }
back=464

# The slots and the gap, as any opening of the screen shows them.
layout=("glyph 240 vt_nothing_drawn" "caption 240 blank" "glyph $back vt_glyph_drawn")
for slot in "${slots[@]}"; do
  read -r _ top lines _ <<<"$slot"
  layout+=("glyph $top vt_glyph_drawn" "$(echo 50 $((top + 26)) bb_is_grey)" "rows 97 $top 190 52 $lines")
done

bb_start
bb_wait_window MainFrm
bb_expect "main screen" 5 "$(bb_bubble product)"
bb_click 200 $((240 + 26))
bb_wait_window TBFrm 5
bb_point 200 560
vt_expect "trial screen at rest" 3 "$(bb_bubble prgtest)" "$info_label vt_no_text" "${layout[@]}"
bb_log "trial screen: slots at 128 184 296 352 408, gap at 240"

for slot in "${slots[@]}"; do
  read -r n top _ rgb <<<"$slot"
  bb_point 200 $((top + 26))
  vt_expect "slot $n pointed at" 3 "$BB_BUBBLE_X $BB_BUBBLE_Y $rgb" "$info_label vt_has_text" \
    "$(echo 50 $((top + 26)) bb_is_red)" "red 97 $top 190 52 vt_is_drawn_red"
  bb_point 200 560
  vt_expect "slot $n left" 3 "$(bb_bubble prgtest)" "$info_label vt_no_text" "red 97 $top 190 52 vt_no_red"

  bb_click 200 $((top + 26))
  started=$(vt_take_record "$record" 5 "slot $n")
  [[ $(sed -n 1p <<<"$started") == *"trial$n.exe"* ]] ||
    bb_fail "slot $n started [$(sed -n 1p <<<"$started")], not trial$n.exe"
  [ "$(sed -n 3p <<<"$started")" = 0 ] || bb_fail "slot $n: show command $(sed -n 3p <<<"$started"), expected 0 (hidden)"
  [ -z "$(tail -n +4 <<<"$started")" ] || bb_fail "slot $n: arguments [$(tail -n +4 <<<"$started")], expected none"
  bb_point 200 560
done
bb_log "each slot: its picture, its link hidden and without arguments"

# Back from a dragged trial screen; the next opening is the same again. Pointing at
# Back changes nothing here but gives the hidden main screen the Install button's
# text (the main screen's Test button has none), which it shows on return.
opened_at="$BB_X,$BB_Y"
bb_drag 1 200 560 -70 -40
bb_geometry
dragged_to="$BB_X,$BB_Y"
[ "$dragged_to" = "$(( ${opened_at%,*} - 70 )),$(( ${opened_at#*,} - 40 ))" ] ||
  bb_fail "trial screen dragged from $opened_at to $dragged_to"
bb_point 200 $((back + 26))
vt_expect "Back pointed at" 3 "red 97 $back 190 52 vt_is_drawn_red" "$(bb_bubble prgtest)" "$info_label vt_no_text"
bb_click 200 $((back + 26))
bb_wait_window MainFrm 5
[ "$BB_X,$BB_Y" = "$dragged_to" ] || bb_fail "main screen back at $BB_X,$BB_Y, the trial screen was at $dragged_to"
vt_expect "main screen after Back" 3 "$(bb_bubble product)" "$info_label vt_has_text"
[ "$(bb_count_windows TBFrm)" = 0 ] || bb_fail "the trial screen stays shown after Back"
bb_click 200 $((240 + 26))
bb_wait_window TBFrm 5
[ "$BB_X,$BB_Y" = "$dragged_to" ] || bb_fail "trial screen reopened at $BB_X,$BB_Y, the main screen was at $dragged_to"
bb_point 200 560
vt_expect "trial screen opened again" 3 "$(bb_bubble prgtest)" "${layout[@]}"
[ ! -e "$record" ] || bb_fail "something was started without a click: $(cat "$record")"

bb_click 200 $((back + 26))
bb_wait_window MainFrm 5
bb_click 200 $((back + 26))
bb_expect_exit 0 5

# The font size of the six captions and of Back: text 16 pt (21 px) high shows
# capitals and ascenders of about 15 px, 12 pt ones of about 11 px.
large() { read -r h b <<<"$1"; (( b == 1 && h >= 14 && h <= 18 )); }
small() { read -r h b <<<"$1"; (( b == 1 && h >= 8 && h <= 12 )); }
# PRGTestBtnFontSize | error box at each opening | caption size
font_cases=(
  "12   no  small"
  "12pt yes large"    # no size set: the design size stays; captions and gap all the same
)
for case in "${font_cases[@]}"; do
  read -r size box height <<<"$case"
  settings "$size"
  bb_start
  bb_wait_window MainFrm
  bb_expect "main screen" 5 "$(bb_bubble product)"
  for opening in 1 2; do
    bb_click 200 $((240 + 26))
    if [ "$box" = yes ]; then
      bb_press_return_on "$title" "^'$size' ist kein g.*ltiger Integerwert"
      no_box() { [ "$(bb_count_windows "$title")" = 0 ]; }
      bb_wait_until 3 no_box || bb_fail "the error box for font size $size stays"
    fi
    bb_wait_window TBFrm 5
    bb_point 200 560
    vt_expect "opening $opening with font size $size" 3 "$(bb_bubble prgtest)" \
      "rows 97 128 190 52 $height" "rows 97 $back 190 52 $height" "glyph 240 vt_nothing_drawn"
    [ "$box" = yes ] || [ "$(bb_count_windows "$title")" = 0 ] || bb_fail "an error box came up with font size $size"
    bb_click 200 $((back + 26))
    bb_wait_window MainFrm 5
  done
  bb_click 200 $((back + 26))
  bb_expect_exit 0 5
  bb_log "font size $size: $height captions"
done
