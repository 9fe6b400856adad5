#!/usr/bin/env bash
# The two start-up switches that offer the update checker on the service screen,
# read from the settings file by the system's profile reader: a missing key reads
# "0", an empty value does not, quotes around a value are dropped, and of a key
# given twice the first counts.
# Sessions: bare desktop
# shellcheck source=lib/harness.sh
source "$(dirname "$0")/lib/harness.sh"

bb_disc
bb_map_drive

# Given bb_ink's "WIDTH DARKEST": something drawn there, or nothing.
drawn() { (( ${1% *} > 10 )); }
blank() { (( ${1% *} == 0 )); }
# The Update button's caption, and the right end of the option label (right edge at
# x 340, top 335), which the caption never reaches.
update_button="caption 296"
option_label="ink 290 336 50 12"

# settings lines (; separated) | Update button | option label
cases=(
  "                                  | blank | blank"
  "ShowUpdate=1;ShowUpdateOption=1   | drawn | drawn"
  "ShowUpdate=0;ShowUpdateOption=1   | blank | blank"
  "ShowUpdate=1                      | drawn | blank"
  "ShowUpdate=;ShowUpdateOption=     | drawn | drawn"
  "ShowUpdate=\"0\";ShowUpdateOption=1 | blank | blank"
  "ShowUpdate=0;ShowUpdate=1         | blank | blank"
)
for case in "${cases[@]}"; do
  IFS='|' read -r settings button label <<<"$case"
  read -r settings <<<"$settings"
  read -r button <<<"$button"
  read -r label <<<"$label"
  {
    printf '%s\n' "[Misc]" "AppName=$BB_APPNAME" "AppTitel=Update Switches Scenario" \
      "BrowserStdImagePath=$BB_PICTURES" "CaptionSize=21"
    [ -z "$settings" ] || tr ';' '\n' <<<"$settings"
  } | bb_ini
  bb_start
  bb_wait_window MainFrm
  bb_expect "main screen with [$settings]" 5 "$(bb_bubble product)"
  bb_click 200 $((298 + 26))
  bb_wait_window SSFrm 5
  bb_point 200 560
  bb_expect "service screen with [$settings]" 3 "$(bb_bubble support)" \
    "$update_button $button" "$option_label $label"
  bb_click 200 $((464 + 26))
  bb_wait_window MainFrm 5
  bb_click 200 $((464 + 26))
  bb_expect_exit 0 5
done
