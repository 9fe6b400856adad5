#!/usr/bin/env bash
# The menu without a mouse: Tab and Shift+Tab reach every shown, enabled button of
# each screen in order from the top (the Back or exit button last), and the focused
# button shows what pointing at it shows, with a focus frame; Enter opens the
# service and trial screens, Escape comes back; Enter starts the setup, and the
# waiting screen takes no keys; Escape on the main screen leaves (exit code 0).
# Sessions: bare desktop win32
# shellcheck source=lib/harness.sh
source "$(dirname "$0")/lib/harness.sh"
# shellcheck source=lib/visit.sh
source "$(dirname "$0")/lib/visit.sh"

title="Keyboard Scenario"
bb_disc
bb_helper bb_hold_until
bb_map_drive
vt_flat_pictures trialpics slot1=40,40,110 slot2=120,220,120 slot4=200,160,255 slot5=0,110,110
# Not installed: Reg on the main screen and Update on the service screen are
# disabled; the Catalog is switched off and slot 3 is empty, so all four are skipped.
bb_ini <<EOF
[Misc]
AppName=$BB_APPNAME
AppTitel=$title
BrowserStdImagePath=$BB_PICTURES
BrowserTBImagePath=trialpics
CaptionSize=21
PRGTestBtnFontSize=16
SWInstall=Install it
SWStart=Start it
SetupFile=tools\\bb_hold_until.exe
SetupParameter=$(bb_drive_path release) $(bb_drive_path running)
CatalogBtnEnable=0
Softwareinstallieren=About installing
Programmetesten=About trying
SupportServiceCo=About support
OnlineShop=About the shop
NewsletterService=About the newsletter
SupportForum=About the forum
SWTestBtn1=Slot one
SWTestBtn2=Slot two
SWTestBtn3=
SWTestBtn4=Slot four
SWTestBtn5=Slot five
SWTestBtn6=Slot six
InfoTXT1=About slot one
InfoTXT2=About slot two
InfoTXT4=About slot four
InfoTXT5=About slot five
InfoTXT6=About slot six
SWTestBMP1=slot1.jpg
SWTestBMP2=slot2.jpg
SWTestBMP4=slot4.jpg
SWTestBMP5=slot5.jpg
EOF

info_text="rows 408 520 385 65 vt_has_text"
info_empty="rows 408 520 385 65 vt_no_text"
# The focus frame's top edge: a dotted line along the button's top row, right of the glyph.
vt_dotted() { local w d; read -r w d <<<"$1"; (( w >= 40 && d < 100 )); }
frame() { echo "ink 100 $1 120 1 vt_dotted"; }
no_frame() { echo "ink 100 $1 120 1 vt_nothing_drawn"; }
bb_is_disabled() { [ "$BB_ENABLED" = 0 ]; }
lit() { echo "50 $(($1 + 26)) bb_is_red|red 97 $1 190 52 vt_is_drawn_red|$(frame "$1")"; }
not_red() { ! bb_is_red "$1"; }
# A disabled button: not lit, whatever its disabled glyph looks like.
passed_over() { echo "50 $(($1 + 26)) not_red|red 97 $1 190 52 vt_no_red|$(no_frame "$1")"; }
unlit() { echo "50 $(($1 + 26)) bb_is_grey|red 97 $1 190 52 vt_no_red|$(no_frame "$1")"; }

# expect_looks WHAT LOOKS: vt_expect of looks joined by "|".
expect_looks() {
  local list
  IFS='|' read -r -a list <<<"$2"
  vt_expect "$1" 3 "${list[@]}"
}

# expect_focus SCREEN WHAT TOP BUBBLE INFO [PREVIOUS_TOP]: the button at TOP shows the
# pointed-at look and the frame, the bubble shows BUBBLE (a picture's name or "R,G,B"),
# the info label has "text" or is "empty"; the button at PREVIOUS_TOP is at rest.
expect_focus() {
  local screen=$1 what=$2 top=$3 bubble=$4 info=$5 previous=${6:-} looks
  [[ $bubble == [0-9]* ]] && bubble=${bubble//,/ } || bubble=${BB_COLOUR[$bubble]}
  looks="$(lit "$top")|$BB_BUBBLE_X $BB_BUBBLE_Y $bubble"
  if [ "$info" = text ]; then looks+="|$info_text"; else looks+="|$info_empty"; fi
  [ -z "$previous" ] || looks+="|$(unlit "$previous")"
  expect_looks "$screen: $what focused" "$looks"
}

# tab_through SCREEN KEY CASE...: presses KEY once per case "WHAT TOP BUBBLE INFO" and
# expects that button focused, the one of the case before at rest.
tab_through() {
  local screen=$1 key=$2 previous='' case what top bubble info
  shift 2
  for case in "$@"; do
    read -r what top bubble info <<<"$case"
    bb_keys "$key"
    expect_focus "$screen" "$what ($key)" "$top" "$bubble" "$info" "$previous"
    previous=$top
  done
}

bb_start
bb_wait_window MainFrm
bb_point 200 560   # on the background: without a window manager keys go where the pointer is
bb_expect "main screen" 5 "$(bb_bubble product)"
bb_wait_focus MainFrm self
expect_looks "main screen before the first key: nothing focused" \
  "$(unlit 124)|$(passed_over 182)|$(unlit 240)|$(unlit 298)|$(unlit 352)|$(unlit 464)|$info_empty"

# The main screen; Reg (182) is disabled and passed over.
tab_through MainFrm Tab "Install 124 product text" "Test 240 prgtest text" "Support 298 support text" \
  "Shop 352 shop text" "Abort 464 product empty" "Install 124 product text"
expect_looks "Reg passed over" "$(passed_over 182)"
tab_through MainFrm shift+Tab "Abort 464 product empty" "Shop 352 shop text" "Support 298 support text" \
  "Test 240 prgtest text" "Install 124 product text" "Abort 464 product empty"
bb_log "main screen: Tab and Shift+Tab through Install, Test, Support, Shop, Abort"

# Into the service screen: the Catalog is switched off and Update disabled; Back is last.
tab_through MainFrm Up "Shop 352 shop text" "Support 298 support text"
bb_keys Return
bb_wait_window SSFrm 5
bb_wait_focus SSFrm self
bb_expect "service screen at rest" 5 "$(bb_bubble support)"
tab_through SSFrm Tab "Newsletter 128 newsletter text" "Support 184 support_forum text" \
  "Back 464 support empty" "Newsletter 128 newsletter text"
expect_looks "Update passed over" "$(passed_over 240)"
tab_through SSFrm shift+Tab "Back 464 support empty" "Support 184 support_forum text"
bb_keys Escape
bb_wait_window MainFrm 5
bb_wait_focus MainFrm self
expect_focus MainFrm "Support, as before" 298 support text
bb_log "service screen: Enter opens it; Newsletter, Support, Back; Escape comes back"

# Into the trial screen, slot 3 empty: slots 1, 2, 4, 5, 6, then Back.
tab_through MainFrm shift+Tab "Test 240 prgtest text"
bb_keys Return
bb_wait_window TBFrm 5
bb_wait_focus TBFrm self
bb_expect "trial screen at rest" 5 "$(bb_bubble prgtest)"
tab_through TBFrm Down "Slot1 128 40,40,110 text" "Slot2 184 120,220,120 text" "Slot4 296 200,160,255 text" \
  "Slot5 352 0,110,110 text" "Slot6 408 prgtest text" "Back 464 prgtest empty" "Slot1 128 40,40,110 text"
expect_looks "empty slot 3 passed over" "glyph 240 vt_nothing_drawn"
tab_through TBFrm shift+Tab "Back 464 prgtest empty" "Slot6 408 prgtest text"
bb_keys Escape
bb_wait_window MainFrm 5
bb_wait_focus MainFrm self
bb_log "trial screen: Enter opens it; slots 1, 2, 4, 5, 6 and Back; Escape comes back"

# Enter on Install runs the setup; the screen waiting for it takes no keys.
tab_through MainFrm shift+Tab "Install 124 product text"
rm -f "$BB_DISC/release" "$BB_DISC/running"
bb_keys Return
bb_wait_until 10 test -e "$BB_DISC/running" || bb_fail "Enter on Install started no setup"
bb_wait_until 5 bb_find_probed MainFrm bb_is_disabled || bb_fail "the main screen is not disabled during the setup"
bb_keys Tab Escape Return
sleep 0.5
bb_running "$BB_PID" || bb_fail "Escape during the setup ended the menu"
[ "$(vt_wine_processes 'bb_hold_until\.exe')" = 1 ] || bb_fail "Enter during the setup started another one"
expect_focus MainFrm "Install during the setup" 124 product text 240
touch "$BB_DISC/release"
bb_wait_enabled MainFrm
bb_log "Enter on Install: the setup ran; keys during the wait did nothing"

bb_wait_focus MainFrm self
bb_keys Escape
bb_expect_exit 0 5
