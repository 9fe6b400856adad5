#!/usr/bin/env bash
# A user's whole visit with the sample disc as it ships: every button of every screen
# pointed at, the product installed through its setup's window (the Install button
# turns into Start while the setup still runs), registered, checked for updates in
# both ways, the screens dragged, a second copy refused, and finally the product
# started, which ends the menu. The registry before and after shows that the menu
# itself wrote nothing: only the setup's installation path and the registration
# form's own values are new.
# The links of the disc (shop, catalogue, newsletter, forum, trial programs) lead to
# web addresses; they are pointed at but not clicked.
# Sessions: bare desktop win32
# shellcheck source=lib/harness.sh
source "$(dirname "$0")/lib/harness.sh"
# shellcheck source=lib/visit.sh
source "$(dirname "$0")/lib/visit.sh"

menu="Kestrix Studio 5"        # the main screen's caption, translated by the disc
service="Service and support"
trial="Trial programs"
product_key='HKLM\Software\VELTRANO\Kestrix Studio 5'
registration_key='HKCU\Software\VELTRANO\Kestrix Studio 5\Registration'
folder_name="kestrix-visit-$$"
install_folder="C:\\$folder_name\\Kestrix Studio 5"

# The sample's product key is the real one: keep what the machine had and put it
# back afterwards, and leave no installation behind.
saved_path=$(bb_reg query "$product_key" /v InstallPath | sed -n 's/^ *InstallPath *REG_SZ *//p') || true
saved_registration=$BB_TMP/registration.reg
"$WINE64" regedit /E "$(bb_winpath "$saved_registration")" "${registration_key/HKCU/HKEY_CURRENT_USER}" \
  </dev/null >/dev/null 2>&1 || true
visit_cleanup() {
  if [ -n "$(vt_prefix_pids '\\(setup|register|update|kestrix)\.exe')" ]; then
    "$WINESERVER" -k </dev/null >/dev/null 2>&1 || true
    "$WINESERVER" -p </dev/null >/dev/null 2>&1 || true
    "$WINE64" wineboot </dev/null >/dev/null 2>&1 || true
  fi
  if [ -n "$saved_path" ]; then
    bb_reg add "$product_key" /v InstallPath /t REG_SZ /d "$saved_path" /f >/dev/null || true
  else
    bb_reg delete "$product_key" /v InstallPath /f >/dev/null || true
  fi
  "$WINE64" reg delete "$registration_key" /f </dev/null >/dev/null 2>&1 || true
  if [ -s "$saved_registration" ]; then
    "$WINE64" regedit /S "$(bb_winpath "$saved_registration")" </dev/null >/dev/null 2>&1 || true
  fi
  rm -rf "${WINEPREFIX:?}/drive_c/$folder_name"
}
# The harness's clean-up reads the scenario's exit status from $? at its start.
trap 'status=$?; set +e; visit_cleanup; (exit $status); bb_cleanup' EXIT
bb_reg delete "$product_key" /v InstallPath /f >/dev/null || true
"$WINE64" reg delete "$registration_key" /f </dev/null >/dev/null 2>&1 || true

vt_sample_disc
bb_map_drive
pictures=$BB_DISC/pictures
trials=$BB_DISC/trial
snapshot_keys=('HKEY_LOCAL_MACHINE\Software' 'HKEY_CURRENT_USER')
vt_reg_snapshot "$BB_TMP/before.reg" "${snapshot_keys[@]}"
bb_log "registry recorded before the visit"

info_text="rows 408 520 385 65 vt_has_text"
info_empty="rows 408 520 385 65 vt_no_text"
declare -A info_look=([text]=$info_text [empty]=$info_empty)
caption_red() { echo "red 97 $1 190 52 vt_is_drawn_red"; }
caption_plain() { echo "red 97 $1 190 52 vt_no_red"; }
back=464

# point_at WHAT TOP PICTURE LOOK...: the pointer onto the caption of the button at
# TOP; the bubble shows PICTURE (a file of the disc) and the screen the LOOKs. The
# pointer goes from button to button, as a user's does: each arrival shows the
# previous button's leave and the new one's enter.
point_at() {
  local what=$1 top=$2 picture=$3
  shift 3
  bb_point 200 $((top + 26))
  vt_expect "$what pointed at" 3 "picture $picture" "$@"
}

# rest_at PICTURE: the pointer onto the background; the screen comes to rest.
rest_at() {
  bb_point 200 560
  vt_expect "back to rest" 3 "picture $1" "$info_empty"
}

# ---- looking around before the installation ----
bb_start
bb_wait_window "$menu"
[ "$BB_W,$BB_H" = "800,600" ] || bb_fail "the window \"$menu\" is ${BB_W}x$BB_H"
bb_point 200 560
vt_expect "main screen" 5 "picture $pictures/product.jpg" "$info_empty"
install_width=$(bb_caption_ink 124)
install_width=${install_width% *}
bb_log "main screen; the Install caption is $install_width px wide"

# button | top | picture while pointed at | caption look | info text
main_buttons=(
  "Install 124 product  red   text"
  "Reg     182 registry plain text"     # disabled until the product is installed
  "Test    240 prgtest  red   text"
  "Support 298 support  red   text"
  "Shop    352 shop     red   text"
  "Abort   464 product  red   empty"
)
for case in "${main_buttons[@]}"; do
  read -r name top picture caption info <<<"$case"
  point_at "main $name" "$top" "$pictures/$picture.jpg" "$(caption_"$caption" "$top")" "${info_look[$info]}"
done
rest_at "$pictures/product.jpg"

bb_click 200 $((298 + 26))
bb_wait_window "$service"
bb_point 200 560
vt_expect "service screen" 3 "picture $pictures/support.jpg" "red 240 335 100 14 vt_no_red"
service_buttons=(
  "Catalog    128 gazetta        red"
  "Newsletter 184 newsletter     red"
  "Forum      240 support_forum  red"
  "Update     296 update_checker plain"   # disabled until the product is installed
)
for case in "${service_buttons[@]}"; do
  read -r name top picture caption <<<"$case"
  point_at "service $name" "$top" "$pictures/$picture.jpg" "$(caption_"$caption" "$top")" "$info_text"
done
rest_at "$pictures/support.jpg"
bb_point 320 342
vt_expect "disabled option label pointed at" 3 "red 240 335 100 14 vt_no_red" "ink 240 335 100 14 vt_text_drawn"
point_at "service Back" $back "$pictures/support.jpg" "$(caption_red $back)"
bb_click 200 $((back + 26))
bb_wait_window "$menu"

bb_click 200 $((240 + 26))
bb_wait_window "$trial"
bb_point 200 560
vt_expect "trial screen" 3 "picture $pictures/prgtest.jpg"
for n in 1 2 3 4 5 6; do
  top=$((128 + 56 * (n - 1)))
  point_at "trial slot $n" "$top" "$trials/trial$n.jpg" "$(caption_red "$top")" "$info_text"
done
rest_at "$pictures/prgtest.jpg"
point_at "trial Back" $back "$pictures/prgtest.jpg" "$(caption_red $back)"
bb_click 200 $((back + 26))
bb_wait_window "$menu"
bb_log "every button pointed at"

# ---- installing through the setup's window ----
bb_click 200 $((124 + 26))
setup="Kestrix Studio 5 Setup"
folder_field=101
bb_wait_focus "$setup" $folder_field 10
bb_keys End shift+Home
bb_type "$install_folder"
bb_field_text "$setup" $folder_field "$install_folder"
bb_keys Return
# The setup records the folder, then says so in a message box of its own.
installed_box="^Kestrix Studio 5 has been installed in"
bb_wait_box "$setup" "$installed_box" 10
[ -n "$(vt_prefix_pids '\\setup\.exe')" ] || bb_fail "no setup running"
start_mode() { (( ${1% *} <= install_width - 8 )); }
bb_find_window "$menu" && bb_geometry
vt_expect "Install turned into Start while the setup runs" 3 "caption 124 start_mode"
[ -n "$(vt_prefix_pids '\\setup\.exe')" ] || bb_fail "the setup ended before Start was seen"
bb_log "Start shown while the setup still runs"
bb_press_return_on "$setup" "$installed_box"
setup_ended() { [ -z "$(vt_prefix_pids '\\setup\.exe')" ]; }
bb_wait_until 5 setup_ended || bb_fail "the setup does not end"
[ "$(bb_reg query "$product_key" /v InstallPath | sed -n 's/^ *InstallPath *REG_SZ *//p')" = "$install_folder" ] ||
  bb_fail "the setup did not record $install_folder"
bb_wait_window "$menu"
bb_log "product installed"

# ---- registering ----
point_at "main Reg, installed" 182 "$pictures/registry.jpg" "$(caption_red 182)" "$info_text"
bb_click 200 $((182 + 26))
form="Register Kestrix Studio 5"
name_field=101 serial_field=102
bb_click_field "$form" $name_field 200 55
bb_type "Visiting User"
bb_field_text "$form" $name_field "Visiting User"
bb_click_field "$form" $serial_field 200 88
bb_type "ks5-0000-visit"
bb_field_text "$form" $serial_field "KS5-0000-VISIT"   # the field takes capitals only
bb_keys Return
bb_press_return_on "$form" "^Thank you, Visiting User\\."
form_ended() { [ -z "$(vt_prefix_pids '\\register\.exe')" ]; }
bb_wait_until 5 form_ended || bb_fail "the registration form does not end"
bb_wait_window "$menu"
rest_at "$pictures/product.jpg"
bb_log "registered"

# ---- the update checker, both ways ----
bb_click 200 $((298 + 26))
bb_wait_window "$service"
service_at="$BB_X,$BB_Y"
checker="Kestrix Studio 5 Update"
# how it is started (client x y) | expected end of the checker's command line
update_cases=(
  "200 322 update\\.exe\"? /check$"
  "320 342 update\\.exe\"? /check /beta$"
)
for case in "${update_cases[@]}"; do
  read -r x y command <<<"$case"
  if [ "$x" = 200 ]; then
    point_at "service Update, installed" 296 "$pictures/update_checker.jpg" "$(caption_red 296)" "$info_text"
  else
    bb_point "$x" "$y"
    vt_expect "option label pointed at" 3 "red 240 335 100 14 vt_is_drawn_red"
  fi
  bb_click "$x" "$y"
  bb_wait_window "$checker" 10
  started=$(vt_command_line '\\update\.exe')
  [[ $started =~ $command ]] || bb_fail "checker started as [$started], expected [...$command]"
  [[ $started == *"$folder_name"* ]] || bb_fail "checker [$started] is not the installed one"
  # The service screen answers while the checker runs (whose window covers part
  # of the bubble area).
  bb_find_window "$service" && bb_geometry
  bb_point 200 $((128 + 26))
  vt_expect "service Catalog pointed at while the checker runs" 3 "$(caption_red 128)" "$info_text"
  bb_wait_focus "$checker" 'self|1'
  bb_keys Return
  checker_ended() { [ -z "$(vt_prefix_pids '\\update\.exe')" ]; }
  bb_wait_until 5 checker_ended || bb_fail "the checker does not end"
  bb_wait_window "$service"
  bb_log "checker ran as [$started]"
done

# ---- dragging, Back, a second copy ----
bb_drag 1 200 560 80 -50
bb_geometry
dragged_to="$BB_X,$BB_Y"
[ "$dragged_to" = "$(( ${service_at%,*} + 80 )),$(( ${service_at#*,} - 50 ))" ] ||
  bb_fail "service screen dragged from $service_at to $dragged_to"
bb_click 200 $((back + 26))
bb_wait_window "$menu"
[ "$BB_X,$BB_Y" = "$dragged_to" ] || bb_fail "main screen back at $BB_X,$BB_Y, the service screen was at $dragged_to"

first=$BB_PID
bb_start
bb_expect_exit 0 5
[ "$(bb_count_windows "$menu")" = 1 ] || bb_fail "$(bb_count_windows "$menu") windows \"$menu\" after a second start"
BB_PID=$first
bb_running "$BB_PID" || bb_fail "the first copy ended when the second started"
bb_log "second copy refused"

# ---- Start: the product runs, the menu ends ----
bb_click 200 $((124 + 26))
bb_expect_exit 0 5
product_runs() { [ -n "$(vt_prefix_pids "$folder_name.*\\\\kestrix\\.exe")" ]; }
bb_wait_until 5 product_runs || bb_fail "the installed product was not started"
# The product's window has the menu's title; the menu has ended.
bb_wait_focus "$menu" 'self|1'
[ "$BB_CLASS" = KestrixSampleProduct ] || bb_fail "a window \"$menu\" of class $BB_CLASS stays after Start"
bb_keys Return
product_ended() { ! product_runs; }
bb_wait_until 5 product_ended || bb_fail "the product does not close"
bb_log "product started from $install_folder, menu ended with exit code 0"

# ---- what changed in the registry ----
vt_reg_snapshot "$BB_TMP/after.reg" "${snapshot_keys[@]}"
vt_reg_lines "$BB_TMP/before.reg" >"$BB_TMP/before.lines"
vt_reg_lines "$BB_TMP/after.reg" >"$BB_TMP/after.lines"
LC_ALL=C comm -3 "$BB_TMP/before.lines" "$BB_TMP/after.lines" | sed 's/^\t/+ /; t; s/^/- /' >"$BB_TMP/changes"
# What the setup and the registration form write, keys made on the way included.
setup_and_form='^\+ \[HKEY_(LOCAL_MACHINE\\Software\\Wow6432Node|CURRENT_USER\\Software)\\VELTRANO(\\Kestrix Studio 5(\\Registration)?)?\]'
escaped=${install_folder//\\/\\\\}
grep -qixF "+ [HKEY_LOCAL_MACHINE\\Software\\Wow6432Node\\VELTRANO\\Kestrix Studio 5] \"InstallPath\"=\"$escaped\"" \
  "$BB_TMP/changes" || bb_fail "the setup's installation path is not among the changes: $(cat "$BB_TMP/changes")"
for value in '"Name"="Visiting User"' '"Serial"="KS5-0000-VISIT"'; do
  grep -qixF "+ [HKEY_CURRENT_USER\\Software\\VELTRANO\\Kestrix Studio 5\\Registration] $value" "$BB_TMP/changes" ||
    bb_fail "the registration's $value is not among the changes: $(cat "$BB_TMP/changes")"
done
# Wine's user32 keeps the system parameters that programs change for the session
# only in volatile keys, which it makes when any program first reads a parameter of
# that group (the double-click time of Control Panel\Mouse, for one); keys of it
# without values are no one's writing.
wine_volatile='^\+ \[HKEY_CURRENT_USER\\Software\\Wine\\Temporary System Parameters(\\[^]]*)?\]$'
others=$(grep -viE "$setup_and_form( \"InstallPath\"=| \"Name\"=| \"Serial\"=|$)" "$BB_TMP/changes" |
  grep -vE "$wine_volatile" || true)
[ -z "$others" ] || bb_fail "the registry changed beyond the setup's and the form's values:
$others"
bb_log "registry: $(wc -l <"$BB_TMP/changes") changes, all the setup's, the form's or Wine's own:"
sed 's/^/    /' "$BB_TMP/changes" >&2
