#!/usr/bin/env bash
# The menu ends by itself, with exit code 0, when its disc leaves the drive, when
# the product picture disappears, and when Windows ends the session; the watch looks
# every 200 ms, so each takes well under two seconds. While the menu waits for the
# setup, it ends only once the setup has ended.
# Sessions: bare desktop win32
# shellcheck source=lib/harness.sh
source "$(dirname "$0")/lib/harness.sh"

title="Menu Closes Scenario"
release=$BB_TMP/release
setup_key="Software\\VELTRANO\\$BB_APPNAME"
bb_disc
bb_helper bb_setup
bb_ini <<EOF
[Misc]
AppName=$BB_APPNAME
AppTitel=$title
BrowserStdImagePath=$BB_PICTURES
CaptionSize=21
PRGTestBtnFontSize=16
SWInstall=Install it
SWStart=Start it
SetupFile=tools\\bb_setup.exe
SetupParameter="$setup_key" "C:\\Product" "$(bb_winpath "$release")"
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
    [ "$(bb_count_windows "$title")" = 0 ] || bb_fail "an error box came up when $screen opened"
  fi
  started=${EPOCHREALTIME/./}
  "$event"
  bb_expect_exit 0 5
  bb_log "$event on $screen: ended after $(( (${EPOCHREALTIME/./} - started) / 1000 )) ms"
  [ "$(bb_count_windows "$screen")" = 0 ] || bb_fail "$screen still shown after $event"
  restore
done

# The same events while the menu waits for the setup it started. The watch's close
# waits for the setup to end. The session's end does not: the menu answers that
# Windows may end (1) from within the wait, and the system then ends the process,
# whose exit code is then the system's.
# what happens | the menu ends before the setup does
during_setup=(
  "end_session    yes"
  "remove_picture no"
  "take_disc_out  no"
)
for case in "${during_setup[@]}"; do
  read -r event early <<<"$case"
  rm -f "$release"
  bb_reg delete "$BB_REGKEY" /v InstallPath /f >/dev/null || true
  bb_start
  bb_wait_window MainFrm
  bb_expect "menu up before the setup" 5 "$(bb_bubble product)"
  bb_click 200 $((124 + 26))
  bb_wait_until 5 bb_reg_get InstallPath >/dev/null || bb_fail "the setup did not start"
  "$event"
  if [ "$early" = yes ]; then
    bb_wait_exit 5
    touch "$release"
  else
    bb_expect_running 1
    started=${EPOCHREALTIME/./}
    touch "$release"
    bb_expect_exit 0 5
    bb_log "$event during the setup: ended $(( (${EPOCHREALTIME/./} - started) / 1000 )) ms after the setup's release"
  fi
  restore
done
