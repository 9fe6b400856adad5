#!/usr/bin/env bash
# How the settings' switches and the installation path at start-up decide the
# Install and Reg buttons: caption (mode), and whether each is enabled, read from
# the screen after the first runs of the installation watch.
# Sessions: bare desktop
# shellcheck source=lib/harness.sh
source "$(dirname "$0")/lib/harness.sh"

bb_disc
bb_map_drive

# Given bb_caption_ink's "WIDTH DARKEST" of a button caption. The captions differ in
# width: "X" (translated), "Start" and "Install the product now".
translated() { (( ${1% *} < 30 )); }
start_mode() { (( ${1% *} > 30 && ${1% *} < 80 )); }
install_mode() { (( ${1% *} > 150 )); }
enabled_text() { (( ${1#* } < 60 )); }
disabled_text() { (( ${1#* } > 120 )); }

found=$(bb_drive_path 'pics\product.jpg')
missing=$(bb_drive_path 'pics\missing.exe')
folder=$(bb_drive_path pics)
# settings lines (; separated) | InstallPath at start (none: no value) | Install
# caption | Install text | Reg text
cases=(
  "                                                       | none | install_mode | enabled_text  | disabled_text"
  "[MainFrm];MainFrm.InstallBtn.Caption=X                 | none | install_mode | enabled_text  | disabled_text"
  "[MainFrm];MainFrm.InstallBtn.Caption=X                 | ' '  | translated   | enabled_text  | disabled_text"
  "                                                       | C:\P | start_mode   | enabled_text  | disabled_text"
  "NeverEnableRegBtn=0                                    | C:\P | start_mode   | enabled_text  | enabled_text"
  "NeverEnableRegBtn=1                                    | C:\P | start_mode   | enabled_text  | disabled_text"
  "NeverEnableRegBtn=0;DisabledInstallBtnAfterInstall=1   | C:\P | install_mode | disabled_text | enabled_text"
  "DisabledInstallBtnIfFileNotExists=$found               | C:\P | start_mode   | enabled_text  | disabled_text"
  "DisabledInstallBtnIfFileNotExists=$missing             | C:\P | install_mode | disabled_text | disabled_text"
  "DisabledInstallBtnIfFileNotExists=$folder              | C:\P | install_mode | disabled_text | disabled_text"
  "DisabledInstallBtn=1                                   | none | install_mode | disabled_text | disabled_text"
  "AlwaysEnableRegBtn=1                                   | none | install_mode | enabled_text  | enabled_text"
  "DisabledInstallBtn=1                                   | C:\P | start_mode   | disabled_text | disabled_text"
)
trim() { local t=${1#"${1%%[! ]*}"}; echo "${t%"${t##*[! ]}"}"; }
for case in "${cases[@]}"; do
  IFS='|' read -r settings path install install_text reg_text <<<"$case"
  settings=$(trim "$settings") path=$(trim "$path")
  {
    printf '%s\n' "[Misc]" "AppName=$BB_APPNAME" "AppTitel=Watch Switches Scenario" \
      "BrowserStdImagePath=$BB_PICTURES" "CaptionSize=21" \
      "SWInstall=Install the product now" "SWStart=Start"
    [ -z "$settings" ] || tr ';' '\n' <<<"$settings"
  } | bb_ini
  case $path in
    none) bb_reg delete "$BB_REGKEY" /v InstallPath /f >/dev/null || true ;;
    "' '") bb_reg_set InstallPath " " ;;
    *) bb_reg_set InstallPath "$path" ;;
  esac
  bb_start
  bb_wait_window MainFrm
  bb_expect "first activation with [$settings]" 5 "$(bb_bubble product)"
  sleep 0.6   # a few more watch runs, which must change nothing
  bb_expect "buttons with [$settings], InstallPath $path" 3 \
    "caption 124 $(trim "$install")" "caption 124 $(trim "$install_text")" "caption 182 $(trim "$reg_text")"
  bb_click 200 $((464 + 26))
  bb_expect_exit 0 5
done
