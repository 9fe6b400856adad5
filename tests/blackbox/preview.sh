#!/usr/bin/env bash
# The authors' preview of a disc folder while its author edits it: a saved caption
# is on the screen within two seconds, a picture saved half-way leaves the last good
# screen with the error named, Install and Register show their launches and start
# nothing, a language chosen in the panel shows its file's texts, and start mode
# turns Install into Start without the registry. Exit closes the menu, not the
# preview, and Reload shows it again.
# Sessions: bare desktop win32
# shellcheck source=lib/harness.sh
source "$(dirname "$0")/lib/harness.sh"
: "${KESTRIX_PREVIEW:?the Linux path of preview.exe}"

bb_disc
bb_helper launch_recorder
bb_map_drive
settings() {
  bb_basic_settings "Preview Scenario" | sed "s/^AppName=.*/AppName=$1/"
  cat <<EOF
AlwaysEnableRegBtn=1
SetupFile=tools\\launch_recorder.exe
SetupParameter=/setup
RegBtnFunc=$(bb_drive_path 'tools\launch_recorder.exe')
RegBtnFuncParam=/register
EOF
}
settings "First Caption" | bb_ini
printf '[Misc]\r\nSWInstall=Installer le test\r\nSWStart=Demarrer le test\r\n' >"$BB_DISC/Kestrix.fr.ini"
# A launch that really happened would leave this file.
export KESTRIX_RECORD
KESTRIX_RECORD=$(bb_winpath "$BB_TMP/started.record")

xdotool mousemove 0 0
( cd "$BB_DISC" && exec "$BB_WINE" "$(bb_winpath "$KESTRIX_PREVIEW")" "$(bb_drive_path '')" ) \
  </dev/null >>"$BB_TMP/wine.log" 2>&1 &
BB_PID=$!
BB_PIDS+=("$BB_PID")

# The panel's texts (tests/helpers/window_texts.exe): control 106 says what is shown,
# 107 the last launch, 108 the findings.
panel_text() {
  "$BB_WINE" "$KESTRIX_HELPERS/window_texts.exe" Preview </dev/null 2>/dev/null | sed -n "s/^$1\t//p"
}
panel_says() { [[ $(panel_text "$1") == *"$2"* ]]; }
wait_panel() {
  bb_wait_until "$3" panel_says "$1" "$2" ||
    bb_fail "the panel's text $1 does not say \"$2\" within $3 s: \"$(panel_text "$1")\""
}
caption_pixels() { kestrix_screen_grab $((BB_X + 16)) $((BB_Y + 48)) 480 37 "$BB_TMP/caption.rgb" && md5sum <"$BB_TMP/caption.rgb"; }

bb_wait_window MainFrm 20
wait_panel 106 'caption "First Caption"' 10
wait_panel 108 'errors,' 5
bb_wait_window MainFrm
bb_log "preview shown, the menu at $BB_X,$BB_Y"
before=$(caption_pixels)

# An edit saved while it runs: the new caption within two seconds, no restart.
settings "Second Caption" | bb_ini
saved=${EPOCHREALTIME/./}
wait_panel 106 'caption "Second Caption"' 2
bb_log "new caption after $(( (${EPOCHREALTIME/./} - saved) / 1000 )) ms"
bb_running "$BB_PID" || bb_fail "the preview ended"
bb_wait_window MainFrm
[ "$(caption_pixels)" != "$before" ] || bb_fail "the caption's pixels did not change"

# A picture saved half-way: the last good screen stays, the error names the file;
# a settings edit meanwhile waits for a whole state.
cp "$BB_DISC/$BB_PICTURES/product.jpg" "$BB_TMP/product.jpg"
head -c 300 "$BB_TMP/product.jpg" >"$BB_DISC/$BB_PICTURES/product.jpg"
wait_panel 106 'the last good state stays' 3
panel_says 106 'product.jpg' || bb_fail "the error does not name the picture: $(panel_text 106)"
settings "Third Caption" | bb_ini
sleep 1
panel_says 106 'caption "Second Caption"' || bb_fail "a broken state was shown: $(panel_text 106)"
bb_wait_window MainFrm
cp "$BB_TMP/product.jpg" "$BB_DISC/$BB_PICTURES/product.jpg"
wait_panel 106 'caption "Third Caption"' 3
if panel_says 106 'Not reloaded'; then bb_fail "the error stays after a good reload: $(panel_text 106)"; fi
# A value half-typed that the screens cannot take (no number yet): the same.
settings "Fourth Caption" | sed 's/^CaptionSize=.*/CaptionSize=2x/' | bb_ini
wait_panel 106 'the last good state stays' 3
panel_says 106 'caption "Third Caption"' || bb_fail "a state that fails on showing was shown: $(panel_text 106)"
settings "Third Caption" | bb_ini
not_reloaded() { ! panel_says 106 'Not reloaded'; }
bb_wait_until 3 not_reloaded || bb_fail "the whole file again did not reload: $(panel_text 106)"

# Install and Register: the launches are shown, nothing is started.
bb_wait_window MainFrm
bb_click 200 150
wait_panel 107 'launch_recorder.exe' 3
panel_says 107 'Would start (nothing was started): the menu waits' || bb_fail "install: $(panel_text 107)"
panel_says 107 'parameters: "/setup"' || bb_fail "install parameters: $(panel_text 107)"
panel_says 107 'exists on the disc' || bb_fail "install file: $(panel_text 107)"
bb_click 200 208
wait_panel 107 '"/register"' 3
sleep 1
[ ! -e "$BB_TMP/started.record" ] || bb_fail "a launch was started: $(cat "$BB_TMP/started.record")"

# French, chosen in the panel: the combo box takes the focus, "f" picks the French
# file's entry.
bb_click_field Preview 101 150 18
bb_keys f Return
wait_panel 106 'Kestrix.fr.ini' 3
wait_panel 106 'install button "Installer le test"' 3

# Start mode as if installed (the click on the box turns it on): Install becomes
# Start, the registry has no key.
bb_click_field Preview 102 20 44
wait_panel 106 'install button "Demarrer le test"' 3
if bb_reg query "$BB_REGKEY" >/dev/null; then bb_fail "the registry got the product's key"; fi
bb_wait_window MainFrm
bb_click 200 490
wait_panel 106 'the menu has closed' 3
bb_running "$BB_PID" || bb_fail "Exit ended the preview"
bb_find_probed Preview bb_focus_on_any || bb_fail "no panel: $(bb_probe_summary)"
xdotool mousemove $((BB_X + BB_W - 50)) $((BB_Y + 76)) sleep 0.1 click 1
bb_wait_window MainFrm 5
wait_panel 106 'Showing: main screen' 3
bb_log "preview scenario done"
