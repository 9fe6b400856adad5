#!/usr/bin/env bash
# The main screen's look after it waited for a program it started (the registration
# program, the setup): while it waits it takes no pointer input, and the user moves
# the pointer away meanwhile. Once the program has ended, the screen shows what the
# pointer is over now: its resting look when the pointer left the window, the hover
# look of another button when the pointer was moved onto that one, without any
# further pointer movement.
# Sessions: bare desktop
# shellcheck source=lib/harness.sh
source "$(dirname "$0")/lib/harness.sh"
# shellcheck source=lib/visit.sh
source "$(dirname "$0")/lib/visit.sh"

title="Rest After Wait Scenario"
bb_disc
bb_helper bb_hold_until
bb_map_drive
# Both waits start the same stand-in, which ends when the test creates "release".
held="$(bb_drive_path release) $(bb_drive_path running)"
bb_ini <<EOF
[Misc]
AppName=$BB_APPNAME
AppTitel=$title
BrowserStdImagePath=$BB_PICTURES
CaptionSize=21
SWInstall=Install it
SWStart=Start it
AlwaysEnableRegBtn=1
RegBtnFunc=$(bb_drive_path 'tools\bb_hold_until.exe')
RegBtnFuncParam=$held
SetupFile=tools\\bb_hold_until.exe
SetupParameter=$held
Softwareinstallieren=Install the product now.
Produktregistrieren=Register your copy now.
OnlineShop=Visit our shop.
EOF

info_text="rows 408 520 385 65 vt_has_text"
info_empty="rows 408 520 385 65 vt_no_text"
red() { echo "red 97 $1 190 52 vt_is_drawn_red"; }
plain() { echo "red 97 $1 190 52 vt_no_red"; }
shop=352
# The looks by name: a button hovered (by its top), or the screen at rest.
looks() {
  case $1 in
    124) echo "$(red 124)|$info_text|$(bb_bubble product)" ;;          # Install: no picture of its own
    182) echo "$(red 182)|$info_text|$(bb_bubble registry)" ;;
    $shop) echo "$(red $shop)|$info_text|$(bb_bubble shop)" ;;
    rest) echo "$(plain 124)|$(plain 182)|$(plain $shop)|$info_empty|$(bb_bubble product)" ;;
  esac
}
expect_looks() {
  local what=$1 list
  IFS='|' read -r -a list <<<"$(looks "$2")"
  vt_expect "$what" 3 "${list[@]}"
}
held_ended() { [ -z "$(vt_prefix_pids 'bb_hold_until\.exe')" ]; }

bb_start
bb_wait_window MainFrm
bb_point 200 560
expect_looks "main screen at rest" rest

# button | its top | where the pointer goes during the wait (a button's top, or the
# display's corner outside the window) | the look after the wait
cases=(
  "Reg     182 corner rest"
  "Reg     182 $shop  $shop"
  "Install 124 corner rest"
  "Install 124 $shop  $shop"
)
for case in "${cases[@]}"; do
  read -r name top during after <<<"$case"
  bb_point 200 $((top + 26))
  expect_looks "$name pointed at" "$top"
  rm -f "$BB_DISC/release" "$BB_DISC/running"
  bb_click 200 $((top + 26))
  bb_wait_until 10 test -e "$BB_DISC/running" || bb_fail "$name started nothing"
  if [ "$during" = corner ]; then
    xdotool mousemove 0 0
  else
    bb_point 200 $((during + 26))
  fi
  # The program runs on for a while after the pointer moved: longer than the
  # system takes to tell a window that the pointer has left it (0.8 s).
  sleep 1.2
  touch "$BB_DISC/release"
  bb_wait_until 5 held_ended || bb_fail "the program started by $name does not end"
  expect_looks "after the wait of $name, the pointer moved to $during" "$after"
  bb_log "$name: after the wait the screen shows $after"
  bb_point 200 560
  expect_looks "back to rest after $name" rest
done

bb_click 200 $((464 + 26))
bb_expect_exit 0 5
