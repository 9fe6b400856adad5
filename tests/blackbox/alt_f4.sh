#!/usr/bin/env bash
# Alt+F4, the system's close: on the trial programs and on the service screen it
# does what their Back button does (the main screen shows again where the sub-screen
# was, the menu keeps running); on the main screen it ends the menu with exit code 0.
# On a desktop the window manager turns the keys into a close request; without one
# the window under the pointer gets them and the system's default handling closes it.
# Sessions: bare desktop
# shellcheck source=lib/harness.sh
source "$(dirname "$0")/lib/harness.sh"

title="Alt F4 Scenario"
bb_disc
bb_basic_settings "$title" | bb_ini
bb_map_drive

bb_start
bb_wait_window MainFrm
bb_expect "main screen" 5 "$(bb_bubble product)"

# screen | its button's top on the main screen | its resting picture
for case in "TBFrm 240 prgtest" "SSFrm 298 support"; do
  read -r screen top picture <<<"$case"
  bb_click 200 $((top + 26))
  bb_wait_window "$screen" 5
  bb_drag 1 200 560 -70 -40
  bb_geometry
  screen_at="$BB_X,$BB_Y"
  bb_point 200 560
  bb_expect "$screen at rest" 3 "$(bb_bubble "$picture")"
  bb_alt_f4 "$screen"
  shown_again() { bb_find_window MainFrm; }
  bb_wait_until 5 shown_again ||
    bb_fail "no main screen within 5 s of Alt+F4 on $screen (running: $(bb_running "$BB_PID" && echo yes || echo no))"
  bb_geometry
  [ "$BB_X,$BB_Y" = "$screen_at" ] || bb_fail "after Alt+F4 the main screen is at $BB_X,$BB_Y, $screen was at $screen_at"
  [ "$(bb_count_windows "$screen")" = 0 ] || bb_fail "$screen stays shown after Alt+F4"
  bb_point 200 560
  bb_expect "main screen after Alt+F4 on $screen" 3 "$(bb_bubble product)"
  bb_running "$BB_PID" || bb_fail "the menu ended with Alt+F4 on $screen"
  bb_log "Alt+F4 on $screen: main screen back at $screen_at"
done

bb_alt_f4 MainFrm
bb_expect_exit 0 5
bb_log "Alt+F4 on the main screen ended the menu"
