#!/usr/bin/env bash
# The installation watch seen from outside: the Install button follows the product's
# installation path in the registry, also while the menu waits for the setup; in
# start mode a click starts the product and ends the menu; "/runinstall" clicks at
# start-up.
# Sessions: bare desktop win32
# shellcheck source=lib/harness.sh
source "$(dirname "$0")/lib/harness.sh"

bb_disc
bb_map_drive
bb_helper bb_setup
bb_helper launch_recorder
record=$BB_TMP/record.txt
release=$BB_TMP/release
export KESTRIX_RECORD
KESTRIX_RECORD=$(bb_winpath "$record")
key="Software\\VELTRANO\\$BB_APPNAME"
installed='C:\Program Files\Product'
# The two captions differ in width, so the mode can be read from the screen
# whatever the caption's colour.
bb_ini <<EOF
[Misc]
AppName=$BB_APPNAME
AppTitel=Install Watch Scenario
BrowserStdImagePath=$BB_PICTURES
CaptionSize=21
SWInstall=Install the product now
SWStart=Start
NeverEnableRegBtn=0
SetupFile=tools\\bb_setup.exe
SetupParameter="$key" "$installed" "$(bb_winpath "$release")"
StartAppFile=$(bb_drive_path 'tools\launch_recorder.exe')
StartParameter=--product "first run"
EOF

# Given bb_caption_ink's "WIDTH DARKEST":
install_mode() { (( ${1% *} > 150 )); }
start_mode() { (( ${1% *} < 80 )); }
enabled_text() { (( ${1#* } < 60 )); }
disabled_text() { (( ${1#* } > 120 )); }
not_installed=("caption 124 install_mode" "caption 182 disabled_text")
installed_start=("caption 124 start_mode" "caption 182 enabled_text")

# expect_product_started ARG...: the product was started, shown normally (1), with
# these arguments.
expect_product_started() {
  bb_wait_until 5 test -e "$record" || bb_fail "the product was not started"
  local expected actual show
  expected=$(printf '%s\n' "$@")
  show=$(sed -n 3p "$record" | tr -d '\r')
  actual=$(tail -n +4 "$record" | tr -d '\r')
  [ "$show" = 1 ] || bb_fail "product shown with $show, expected 1 (normal)"
  [ "$actual" = "$expected" ] || bb_fail "product arguments: [$actual], expected [$expected]"
  rm "$record"
}

# The value written and removed from outside while the menu runs.
bb_start
bb_wait_window MainFrm
bb_point 200 560
bb_expect "not installed at start" 5 "$(bb_bubble product)" "${not_installed[@]}"
bb_reg_set InstallPath "$installed"
bb_expect "installation path written" 3 "${installed_start[@]}"
bb_log "start mode shown after the registry write"
bb_reg_delete InstallPath
bb_expect "installation path removed" 3 "${not_installed[@]}"

# Install mode: the setup writes the path while the menu waits for it, disabled.
bb_click 200 $((124 + 26))
bb_expect "path written by the running setup" 5 "${installed_start[@]}"
[ "$(bb_reg_get InstallPath)" = "$installed" ] || bb_fail "the setup did not write the installation path"
bb_click 200 $((124 + 26))
sleep 1
[ ! -e "$record" ] || bb_fail "a click during the setup's wait started the product"
bb_running "$BB_PID" || bb_fail "the menu ended while waiting for the setup"
touch "$release"
bb_log "setup released"

# Start mode once the wait is over: the click starts the product and ends the menu.
bb_wait_enabled MainFrm
bb_click 200 $((124 + 26))
expect_product_started --product "first run"
bb_expect_exit 0 5
bb_log "product started, menu ended"

# "/runinstall" clicks Install at the first activation: with the product installed
# that starts it and ends the menu at once. Only the exact first argument counts.
# arguments | product started at once
runinstall_cases=(
  "/runinstall|yes"
  "/runinstall extra|yes"
  "/RunInstall|no"
  "other /runinstall|no"
)
for case in "${runinstall_cases[@]}"; do
  IFS='|' read -r args started <<<"$case"
  read -r -a argv <<<"$args"
  bb_start "${argv[@]}"
  if [ "$started" = yes ]; then
    expect_product_started --product "first run"
    bb_expect_exit 0 10
  else
    bb_wait_window MainFrm
    bb_expect "menu with arguments $args" 5 "$(bb_bubble product)" "${installed_start[@]}"
    [ ! -e "$record" ] || bb_fail "arguments $args started the product"
    bb_click 200 $((464 + 26))
    bb_expect_exit 0 5
  fi
done
