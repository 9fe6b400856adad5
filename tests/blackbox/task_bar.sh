#!/usr/bin/env bash
# The menu in a desktop's task bar: exactly one window of the menu's process is
# listed there (the screens are not), it carries the application title from the
# settings file, and activating it after another program's window has covered the
# menu brings back the screen that is shown, the main screen or the service screen:
# that screen becomes the active window and shows on top. Needs a window manager.
# Sessions: desktop
# shellcheck source=lib/harness.sh
source "$(dirname "$0")/lib/harness.sh"

# A title beyond ASCII, written in the disc's Windows code page: the task bar shows
# it as the program sets it.
title="Kestrix – Übersicht"
bb_disc
bb_basic_settings "$title" | iconv -f UTF-8 -t CP1252 | bb_ini
bb_map_drive
cover_title="Covering Window $$"
cover_colour="40 40 40"

bb_start
bb_wait_window MainFrm
bb_expect "main screen" 5 "$(bb_bubble product)"

# entry: the one task bar window of the menu; waits for it, since it may be mapped
# after the main screen.
entries=
one_entry() { entries=$(bb_taskbar_windows "$BB_PID"); [ "$(wc -w <<<"$entries")" = 1 ]; }
task_bar_entry() {
  bb_wait_until 5 one_entry ||
    bb_fail "$(wc -w <<<"$entries") windows of the menu in the task bar, expected 1; managed: $(bb_client_list "$BB_PID")"
  entry=$entries
}
task_bar_entry
name=$(xdotool getwindowname "$entry")
[ "$name" = "$title" ] || bb_fail "the task bar shows \"$name\", expected \"$title\""
bb_log "task bar entry $entry: \"$name\""

# screen shown | how it is reached from the main screen (client y of a click, or -) |
# its resting picture
for case in "MainFrm - product" "SSFrm $((298 + 26)) support"; do
  read -r screen opener picture <<<"$case"
  [ "$opener" = - ] || bb_click 200 "$opener"
  bb_wait_window "$screen" 5
  screen_window=$BB_WIN
  bb_point 200 560
  bb_expect "$screen at rest" 3 "$(bb_bubble "$picture")"
  task_bar_entry   # still the one, with a sub-screen shown

  bb_spawn_helper bb_cover "$cover_title"
  cover_pid=$BB_HELPER_PID
  bb_wait_window "$cover_title" 10
  bb_wait_active "$BB_WIN"
  bb_find_window "$screen" && bb_geometry
  bb_expect "$screen covered" 5 "$BB_BUBBLE_X $BB_BUBBLE_Y $cover_colour" "200 560 $cover_colour"

  xdotool windowactivate "$entry" 2>/dev/null || true
  bb_wait_active "$screen_window"
  bb_expect "$screen on top after its task bar entry was activated" 3 "$(bb_bubble "$picture")" "200 560 255 255 255"
  bb_log "$screen back on top from the task bar"

  kill "$cover_pid"
  wait "$cover_pid" 2>/dev/null || true
done

bb_click 200 $((464 + 26))   # Back to the main screen
bb_wait_window MainFrm 5
bb_click 200 $((464 + 26))   # Abort
bb_expect_exit 0 5
