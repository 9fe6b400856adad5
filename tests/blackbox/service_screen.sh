#!/usr/bin/env bash
# The service screen's update checker: the Update button and the option label start
# it with their own parameters, placeholders resolved, in the disc's root folder,
# and only while the product is installed; the option label turns red under the
# pointer and black again over the background or the Update button; the screen
# stays usable while a checker runs, and an Abort meanwhile ends the menu only once
# the checker has ended. The three links go to the shell hidden, the forum's address
# joined from two settings. Dragging the screen moves the main screen with it.
# Sessions: bare desktop win32
# shellcheck source=lib/harness.sh
source "$(dirname "$0")/lib/harness.sh"
# shellcheck source=lib/visit.sh
source "$(dirname "$0")/lib/visit.sh"

bb_disc
bb_map_drive
for name in checker catalog mailing forum; do vt_recorder "$name"; done
bb_helper bb_hold_until
record=$BB_TMP/record.txt
export KESTRIX_RECORD
KESTRIX_RECORD=$(bb_winpath "$record")
installed='C:\Kestrix Test\Product\'    # "{app}" drops the trailing backslash
settings() {  # settings CHECKER PARAMETERS1 PARAMETERS2
  bb_ini <<EOF
[Misc]
AppName=$BB_APPNAME
AppTitel=Service Screen Scenario
BrowserStdImagePath=$BB_PICTURES
CaptionSize=21
SWInstall=Install it
SWStart=Start it
ShowUpdate=1
ShowUpdateOption=1
UpdateCheckerFile=$1
UpdateCheckerParameter1=$2
UpdateCheckerParameter2=$3
CatalogLnk=$(bb_drive_path 'tools\catalog.exe')
NewsLnk=$(bb_drive_path 'tools\mailing.exe')
SupportLnk=$(bb_drive_path 'tools\fo')
ArtNr=rum.exe
UpdateChecker=About the update check
[SSFrm]
SSFrm.UpdateOptionLb.Caption=Include beta versions
EOF
}

update=296 back=464 catalog=128
# The option label: right edge at x 340, top 335, 14 high, 11 px text.
option_x=320 option_y=342
option_red="red 240 335 100 14 vt_is_drawn_red"
option_black=("red 240 335 100 14 vt_no_red" "rows 240 335 100 14 vt_has_text")
enabled_text() { (( ${1#* } < 60 )); }
disabled_text() { (( ${1#* } > 120 )); }

open_service_screen() {
  bb_click 200 $((298 + 26))
  bb_wait_window SSFrm 5
  bb_point 200 560
}

# expect_checker WHAT ARG...: the checker was started shown normally (1), in the
# disc's root folder, with these arguments.
expect_checker() {
  local what=$1 started
  shift
  started=$(vt_take_record "$record" 5 "$what")
  [[ $(sed -n 1p <<<"$started") == *checker.exe* ]] || bb_fail "$what started [$(sed -n 1p <<<"$started")]"
  [ "$(sed -n 2p <<<"$started")" = "$(bb_drive_path '')" ] ||
    bb_fail "$what ran in [$(sed -n 2p <<<"$started")], expected the disc's root $(bb_drive_path '')"
  [ "$(sed -n 3p <<<"$started")" = 1 ] || bb_fail "$what: show command $(sed -n 3p <<<"$started"), expected 1"
  [ "$(tail -n +4 <<<"$started")" = "$(printf '%s\n' "$@")" ] ||
    bb_fail "$what: arguments [$(tail -n +4 <<<"$started")], expected [$*]"
}

# ---- the checker's launches ----
settings "$(bb_drive_path 'tools\checker.exe')" '/check "{app}\update.log"' '/beta "{app}"'
bb_reg_set InstallPath "$installed"
bb_start
bb_wait_window MainFrm
bb_expect "main screen" 5 "$(bb_bubble product)"
open_service_screen
vt_expect "service screen, product installed" 3 "$(bb_bubble support)" \
  "caption $update enabled_text" "${option_black[@]}"

bb_click 200 $((update + 26))
expect_checker "Update" /check 'C:\Kestrix Test\Product\update.log'
bb_click $option_x $option_y
expect_checker "the option label" /beta 'C:\Kestrix Test\Product'
bb_log "Update and the option label started the checker with their parameters"

# The option label's colour follows the pointer; it lies over the Update button's
# lower right corner, so coming down onto it is leaving the button.
# where the pointer goes | the label's colour | bubble picture
colour_cases=(
  "$option_x $option_y red   support"
  "200 560            black support"          # background
  "$option_x $option_y red   support"
  "200 $((update + 20)) black update_checker" # into the Update button
  "$option_x $option_y red   support"
)
for case in "${colour_cases[@]}"; do
  read -r x y colour picture <<<"$case"
  bb_point "$x" "$y"
  if [ "$colour" = red ]; then
    vt_expect "option label with the pointer at $x,$y" 3 "$option_red" "$(bb_bubble "$picture")"
  else
    vt_expect "option label with the pointer at $x,$y" 3 "${option_black[@]}" "$(bb_bubble "$picture")"
  fi
done

# The links: handed to the shell hidden and without arguments. (A "\n" in a value is a
# line break, so no folder or file of a link here begins with an n.)
# button top | program the link names
for case in "128 catalog" "184 mailing" "240 forum"; do
  read -r top name <<<"$case"
  bb_click 200 $((top + 26))
  started=$(vt_take_record "$record" 5 "the $name link")
  [[ $(sed -n 1p <<<"$started") == *"$name.exe"* ]] || bb_fail "button at $top started [$(sed -n 1p <<<"$started")]"
  [ "$(sed -n 3p <<<"$started")" = 0 ] || bb_fail "$name: show command $(sed -n 3p <<<"$started"), expected 0"
  [ -z "$(tail -n +4 <<<"$started")" ] || bb_fail "$name: arguments [$(tail -n +4 <<<"$started")]"
done
bb_point 200 560
bb_log "the links started hidden"

# Not installed: both are disabled and start nothing; the disabled Update button
# still gives its text and picture. Enabled again under the pointer, it rests until
# the pointer comes anew.
bb_point 200 560
bb_reg_delete InstallPath
vt_expect "service screen, product removed" 3 "caption $update disabled_text" "red 240 335 100 14 vt_no_red"
bb_click $option_x $option_y
vt_expect "option label disabled under the pointer" 3 "red 240 335 100 14 vt_no_red"
bb_point 200 $((update + 26))
vt_expect "disabled Update pointed at" 3 "$(bb_bubble update_checker)" "rows 408 520 385 65 vt_has_text" \
  "caption $update disabled_text"
bb_click 200 $((update + 26))
sleep 1
[ ! -e "$record" ] || bb_fail "a click started the checker without the product: $(tr -d '\r' <"$record")"
bb_reg_set InstallPath "$installed"
vt_expect "Update enabled under the pointer" 3 "caption $update enabled_text" \
  "red 97 $update 190 52 vt_no_red" "50 $((update + 26)) bb_is_grey"
bb_point 200 560
# Seen to leave before it comes back: of the pointer's moves a busy menu has not read
# yet only the last reaches it (Windows' queue keeps one too), so a quick move out
# and back in could reach it as no move at all.
vt_expect "pointer off Update" 3 "$(bb_bubble support)"
bb_point 200 $((update + 26))
vt_expect "Update pointed at anew" 3 "red 97 $update 190 52 vt_is_drawn_red" "50 $((update + 26)) bb_is_red"
bb_click 200 $((update + 26))
expect_checker "Update after the reinstallation" /check 'C:\Kestrix Test\Product\update.log'
bb_log "without the product nothing started"

# Dragging: pressed where, with which mouse button, and whether the screen follows.
# mouse button | client x y | moves
drag_cases=(
  "1 200 560 yes"                 # background
  "1 600 300 yes"                 # bubble area
  "1 90  62  yes"                 # caption label
  "3 200 560 no"                  # right button
  "1 600 560 no"                  # info label
  "1 $option_x $option_y no"      # option label
)
dx=60 dy=-30
for case in "${drag_cases[@]}"; do
  read -r button x y moves <<<"$case"
  bb_geometry
  before="$BB_X,$BB_Y"
  bb_drag "$button" "$x" "$y" "$dx" "$dy"
  bb_geometry
  if [ "$moves" = yes ]; then
    [ "$BB_X,$BB_Y" = "$(( ${before%,*} + dx )),$(( ${before#*,} + dy ))" ] ||
      bb_fail "button $button at $x,$y: screen at $BB_X,$BB_Y, expected a move by $dx,$dy from $before"
    dx=$((-dx)) dy=$((-dy))
  else
    [ "$BB_X,$BB_Y" = "$before" ] || bb_fail "button $button at $x,$y moved the screen from $before to $BB_X,$BB_Y"
  fi
done
# Released away from it, the press on the option label was no click.
sleep 0.5
[ ! -e "$record" ] || bb_fail "a press on the option label released elsewhere started the checker"
# Back hands the place to the main screen.
bb_geometry
before="$BB_X,$BB_Y"
bb_drag 1 200 560 -60 -30
bb_geometry
dragged_to="$BB_X,$BB_Y"
[ "$dragged_to" = "$(( ${before%,*} - 60 )),$(( ${before#*,} - 30 ))" ] ||
  bb_fail "service screen dragged from $before to $dragged_to"
bb_click 200 $((back + 26))
bb_wait_window MainFrm 5
[ "$BB_X,$BB_Y" = "$dragged_to" ] || bb_fail "main screen back at $BB_X,$BB_Y, the service screen was at $dragged_to"
bb_click 200 $((back + 26))
bb_expect_exit 0 5

# ---- a checker that runs until the test releases it ----
release=$BB_DISC/release
settings "$(bb_drive_path 'tools\bb_hold_until.exe')" "$(bb_drive_path release)" "$(bb_drive_path release)"
checker='bb_hold_until\.exe'
checker_runs() { (( $(vt_wine_processes "$checker") > 0 )); }
checker_ended() { ! checker_runs; }
bb_start
bb_wait_window MainFrm
bb_expect "main screen" 5 "$(bb_bubble product)"
open_service_screen
bb_click 200 $((update + 26))
bb_wait_until 3 checker_runs || bb_fail "the Update button started no checker"
# The screen is not disabled while it waits: a second click starts a second checker.
bb_click 200 $((update + 26))
two_checkers() { (( $(vt_wine_processes "$checker") == 2 )); }
bb_wait_until 3 two_checkers || bb_fail "$(vt_wine_processes "$checker") checkers after a second click on Update"
bb_log "two checkers running"

bb_point 200 $((catalog + 26))
vt_expect "Catalog pointed at while the checker runs" 3 "$(bb_bubble gazetta)" "red 97 $catalog 190 52 vt_is_drawn_red"
bb_click 200 $((back + 26))
bb_wait_window MainFrm 3
[ "$(bb_count_windows SSFrm)" = 0 ] || bb_fail "the service screen stays shown after Back"
bb_point 200 $((240 + 26))
vt_expect "main screen's Test pointed at while the checker runs" 3 "$(bb_bubble prgtest)" "red 97 240 190 52 vt_is_drawn_red"
checker_runs || bb_fail "the checker ended before the screens were tried"
bb_log "service screen, Back and main screen answered while the checker ran"

# Abort during the wait: the menu ends, but only after the checker has ended.
bb_click 200 $((back + 26))
sleep 0.5   # time for the menu to act on the click, were it to end at once
bb_running "$BB_PID" || bb_fail "the menu ended while its checker still ran"
touch "$release"
bb_wait_until 10 checker_ended || bb_fail "the checker runs on"
bb_log "checker ended"
bb_expect_exit 0 3
