#!/usr/bin/env bash
# Settings files as today's editors save them and names outside the ANSI code page:
# a UTF-8 file with a byte-order mark, UTF-16 and the Windows-1252 file of old discs
# give the same exact caption; a menu in a folder with a Japanese name finds its
# settings, its pictures in a Japanese folder, and starts its setup from a Japanese
# folder with exactly the parameters and working folder configured.
# Sessions: bare win32
# shellcheck source=lib/harness.sh
source "$(dirname "$0")/lib/harness.sh"

caption="Über Atlas – Übersicht"
menu_folder="メニュー"
abort() { bb_click 200 $((464 + 26)); bb_expect_exit 0 5; }
# Given bb_ink's "WIDTH DARKEST": something drawn there.
drawn() { (( ${1% *} > 10 )); }

bb_disc
bb_map_drive

# The menu in a Japanese folder of the disc, its pictures in 画像 beside it, its
# setup (the launch recorder) in セットアップ.
menu=$BB_DISC/$menu_folder
mkdir -p "$menu/セットアップ"
cp "$BB_DISC/Kestrix.exe" "$menu/"
cp -r "$BB_DISC/$BB_PICTURES" "$menu/画像"
cp "$KESTRIX_HELPERS/launch_recorder.exe" "$menu/セットアップ/setup.exe"
record=$BB_TMP/record.txt
export KESTRIX_RECORD
KESTRIX_RECORD=$(bb_winpath "$record")

# start_in_menu_folder: as bb_start, for the program in the Japanese folder.
start_in_menu_folder() {
  xdotool mousemove 0 0
  ( cd "$menu" && exec "$BB_WINE" "$(bb_drive_path "$menu_folder\\Kestrix.exe")" ) \
    </dev/null >>"$BB_TMP/wine.log" 2>&1 &
  BB_PID=$!
  BB_PIDS+=("$BB_PID")
  BB_EXIT=
}

# expect_caption: the main screen shows, and its window text is exactly the caption.
expect_caption() {
  bb_wait_window "$caption"
  local name
  name=$(xdotool getwindowname "$BB_WIN")
  [ "$name" = "$caption" ] || bb_fail "main screen caption [$name], expected [$caption] ($1)"
}

{
  printf '\xEF\xBB\xBF'
  printf '%s\n' "[Misc]" "AppName=$BB_APPNAME" "AppTitel=Unicode Scenario" "BrowserStdImagePath=画像" \
    "CaptionSize=21" "SWInstall=Installieren" "SWStart=Starten" 'SetupFile=セットアップ\setup.exe' \
    'SetupParameter=/S "二 三" Grüße' "ShowUpdate=1" "[MainFrm]" "MainFrm.Caption=$caption"
} | sed 's/$/\r/' >"$menu/Kestrix.ini"

# The marked file: [Misc] on its first line is found, so the product picture is
# there (the menu stays) and ShowUpdate=1 offers the update button.
start_in_menu_folder
expect_caption "UTF-8 with mark"
bb_point 200 560
bb_expect "product picture from 画像" 5 "$(bb_bubble product)"
bb_point 200 $((298 + 26))
bb_expect "support picture from 画像" 3 "$(bb_bubble support)"
bb_click 200 $((298 + 26))
bb_wait_window SSFrm 5
bb_point 200 560
bb_expect "update button offered by the marked file" 3 "caption 296 drawn"
bb_click 200 $((464 + 26))
expect_caption "back from the service screen"

# Install: the setup in セットアップ, its parameters and working folder exactly.
bb_click 200 $((124 + 26))
bb_wait_until 10 test -e "$record" || bb_fail "the setup in セットアップ was not started"
command_line=$(sed -n 1p "$record")
folder=$(sed -n 2p "$record")
arguments=$(tail -n +4 "$record")
expected_program=$(bb_drive_path "$menu_folder\\セットアップ\\setup.exe")
[[ $command_line == *"$expected_program"* ]] || bb_fail "setup command line [$command_line], expected $expected_program"
expected_folder=$(bb_drive_path "$menu_folder")
[ "$folder" = "$expected_folder" ] || [ "$folder" = "$expected_folder\\" ] ||
  bb_fail "setup working folder [$folder], expected $expected_folder"
[ "$arguments" = "$(printf '%s\n' /S '二 三' Grüße)" ] || bb_fail "setup arguments [$arguments]"
bb_log "setup started as [$command_line] in [$folder]"
rm "$record"
bb_expect "main screen again after the setup" 5 "$(bb_bubble product)"
abort

# The same caption from UTF-16 (with its mark, as editors save "Unicode").
{
  printf '%s\n' "[Misc]" "AppName=$BB_APPNAME" "BrowserStdImagePath=画像" "CaptionSize=21" \
    "[MainFrm]" "MainFrm.Caption=$caption"
} | sed 's/$/\r/' | iconv -f UTF-8 -t UTF-16 >"$menu/Kestrix.ini"
start_in_menu_folder
expect_caption "UTF-16"
bb_point 200 560
bb_expect "product picture with the UTF-16 file" 5 "$(bb_bubble product)"
abort

# The Windows-1252 file of old discs, at the disc's root, with an umlaut in its
# picture folder's name: read in the ANSI code page exactly as before.
cp -r "$BB_DISC/$BB_PICTURES" "$BB_DISC/Bilder für Atlas"
printf '%s\n' "[Misc]" "AppName=$BB_APPNAME" "BrowserStdImagePath=Bilder für Atlas" "CaptionSize=21" \
  "[MainFrm]" "MainFrm.Caption=$caption" | iconv -f UTF-8 -t CP1252 | bb_ini
grep -q $'\xDC' "$BB_DISC/Kestrix.ini" || bb_fail "the settings file is not in Windows-1252"
bb_start
expect_caption "Windows-1252"
bb_point 200 560
bb_expect "product picture from \"Bilder für Atlas\"" 5 "$(bb_bubble product)"
abort
bb_log "UTF-8 with mark, UTF-16 and Windows-1252 files checked"
