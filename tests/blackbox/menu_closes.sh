#!/usr/bin/env bash
# The menu ends by itself, with exit code 0, when its disc leaves the drive, when
# the product picture disappears, and when Windows ends the session; the watch looks
# every 200 ms, so each takes well under two seconds.
# shellcheck source=lib/harness.sh
source "$(dirname "$0")/lib/harness.sh"

bb_disc
bb_ini <<EOF
[Misc]
AppName=$BB_APPNAME
AppTitel=Menu Closes Scenario
BrowserStdImagePath=$BB_PICTURES
CaptionSize=21
SWInstall=Install it
SWStart=Start it
EOF

take_disc_out() { bb_unmap_drive; }
remove_picture() { mv "$BB_DISC/$BB_PICTURES/product.jpg" "$BB_TMP/product.jpg"; }
end_session() { "$WINE64" wineboot -e </dev/null >/dev/null 2>&1; }
restore() {
  [ -e "$BB_TMP/product.jpg" ] && mv "$BB_TMP/product.jpg" "$BB_DISC/$BB_PICTURES/"
  [ -e "$WINEPREFIX/dosdevices/$BB_DRIVE:" ] || bb_map_drive
}

# what happens | button clicked first (client y), 0 for none | window then shown
cases=(
  "take_disc_out  0   MainFrm"
  "remove_picture 0   MainFrm"
  "end_session    0   MainFrm"
  "take_disc_out  324 SSFrm"      # Support: the service screen is shown, the main one hidden
  "remove_picture 266 TBFrm"      # Test: the trial programs screen
)
bb_map_drive
for case in "${cases[@]}"; do
  read -r event click screen <<<"$case"
  bb_start
  bb_wait_window MainFrm
  bb_expect "menu up for $event" 5 "$(bb_bubble product)"
  if [ "$click" != 0 ]; then
    bb_click 200 "$click"
    bb_wait_window "$screen" 5
  fi
  started=${EPOCHREALTIME/./}
  "$event"
  bb_expect_exit 0 5
  bb_log "$event on $screen: ended after $(( (${EPOCHREALTIME/./} - started) / 1000 )) ms"
  [ "$(bb_count_windows "$screen")" = 0 ] || bb_fail "$screen still shown after $event"
  restore
done
