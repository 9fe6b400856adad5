#!/usr/bin/env bash
# Starting the menu: one copy at a time, the application title, the translated
# window captions, and what happens without a settings file or with one that
# cannot be opened.
# Sessions: bare desktop
# shellcheck source=lib/harness.sh
source "$(dirname "$0")/lib/harness.sh"

title="Startup Scenario Title"
settings() {  # settings [LINE...]: [Misc] for a working menu, then the given lines
  {
    printf '%s\n' "[Misc]" "AppName=$BB_APPNAME" "AppTitel=$title" \
      "BrowserStdImagePath=$BB_PICTURES" "CaptionSize=21" "SWInstall=Install it" "SWStart=Start it"
    printf '%s\n' "$@"
  } | bb_ini
}
abort() { bb_click 200 $((464 + 26)); bb_expect_exit 0 5; }

bb_disc
bb_map_drive

# One copy at a time: a second start ends at once and leaves the first alone.
settings
bb_start
first=$BB_PID
bb_wait_window MainFrm
bb_window_exists "$title" || bb_fail "no window carries the application title \"$title\""
bb_start
bb_expect_exit 0 5
bb_log "second copy refused with exit code 0"
[ "$(bb_count_windows MainFrm)" = 1 ] || bb_fail "$(bb_count_windows MainFrm) main screens after the second start"
BB_PID=$first
bb_running "$first" || bb_fail "the first copy ended when the second started"
bb_expect "first copy still painting" 3 "$(bb_bubble product)"

# A crashed copy leaves nothing behind that refuses the next start.
kill -KILL "$first"
bb_wait_until 5 bb_ended || bb_fail "the killed copy did not end"
wait "$first" 2>/dev/null || true
no_main_screen() { [ "$(bb_count_windows MainFrm)" = 0 ]; }
bb_wait_until 5 no_main_screen || bb_fail "the killed copy's window stays"
bb_start
bb_wait_window MainFrm
bb_expect "new copy after a crash" 3 "$(bb_bubble product)"
abort

# Translated captions of the screens' windows.
# settings lines (| separated) | main window text | service window text
translations=(
  "[MainFrm]|MainFrm.Caption=Menu Translated|[SSFrm]|SSFrm.Caption=Service Translated|Menu Translated|Service Translated"
  "[SSFrm]|MainFrm.Caption=Wrong Section|MainFrm|SSFrm"
  "[MainFrm]|MainFrm.Caption=|MainFrm|SSFrm"
  "[mainfrm]|MAINFRM.caption=Any Case|Any Case|SSFrm"
  "[MainFrm]|Caption=No Screen Name|MainFrm|SSFrm"
)
for case in "${translations[@]}"; do
  IFS='|' read -r -a fields <<<"$case"
  n=${#fields[@]}
  main=${fields[n - 2]} service=${fields[n - 1]}
  settings "${fields[@]:0:n-2}"
  bb_start
  bb_wait_window "$main"
  # The sub-screens are made once the menu is idle after its first paint.
  bb_wait_until 5 bb_window_exists "$service" || bb_fail "no service window \"$service\" for: $case"
  [ "$main" = MainFrm ] || [ "$(bb_count_windows MainFrm)" = 0 ] || bb_fail "design caption still shown for: $case"
  abort
done
bb_log "translated captions checked"

# No settings file: every lookup answers with its key, so the product picture is
# looked for in a folder named BrowserStdImagePath, and the menu closes at once.
rm "$BB_DISC/Kestrix.ini"
bb_start
bb_expect_exit 0 5
bb_log "without settings the menu closed with exit code 0"

# The same with that folder present: the menu stays, its first activation stops at
# the caption size with an error box titled with the application title "AppTitel",
# before the resting picture is loaded.
mkdir "$BB_DISC/BrowserStdImagePath"
cp "$BB_DISC/$BB_PICTURES/product.jpg" "$BB_DISC/BrowserStdImagePath/"
bb_start
bb_wait_window AppTitel
bb_window_exists MainFrm || bb_fail "no main window with the design caption MainFrm"
bb_press_return_on AppTitel "^'CaptionSize' ist kein g.*ltiger Integerwert"
bb_wait_window MainFrm
bb_expect_running 1
bb_shot
bb_near "$(bb_pixel "$BB_BUBBLE_X" "$BB_BUBBLE_Y")" "${BB_COLOUR[product]}" &&
  bb_fail "the resting picture was loaded after the failed first activation"
abort
rm -r "$BB_DISC/BrowserStdImagePath"

# A settings file that exists but cannot be opened: another program holds it without
# sharing. The error box comes before any screen, and the exit code is 1.
settings
bb_spawn_helper bb_hold_file "$(bb_drive_path Kestrix.ini)" "$(bb_drive_path held)" 60000
holder=$BB_HELPER_PID
bb_wait_until 10 test -e "$BB_DISC/held" || bb_fail "the settings file was not taken"
bb_start
bb_wait_window Error
[ "$(bb_count_windows MainFrm)" = 0 ] || bb_fail "a screen is shown beside the error box"
bb_press_return_on Error '^Datei .*Kestrix\.ini kann nicht ge'
bb_expect_exit 1 5
bb_log "unreadable settings: error box, exit code 1"
kill "$holder"
wait "$holder" || true
