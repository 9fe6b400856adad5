#!/usr/bin/env bash
# Moving between the screens: the main screen opens centred, a sub-screen opens
# where the main screen was, and Back brings the main screen to where the sub-screen
# was dragged; the Back button's hover leaves the sub-screen's picture alone.
# Sessions: bare desktop
# shellcheck source=lib/harness.sh
source "$(dirname "$0")/lib/harness.sh"

title="Screen Switch Scenario"
bb_disc
bb_basic_settings "$title" | bb_ini
bb_map_drive
glyph() { echo "50 $(($1 + 26)) bb_is_$2"; }
back=464   # Back on both sub-screens, Abort on the main screen

bb_start
bb_wait_window MainFrm
read -r display_w display_h < <(xdotool getdisplaygeometry)
[ "$BB_X,$BB_Y" = "$(( (display_w - 800) / 2 )),$(( (display_h - 600) / 2 ))" ] ||
  bb_fail "main screen at $BB_X,$BB_Y, not centred on the ${display_w}x$display_h display"
bb_expect "main screen" 5 "$(bb_bubble product)"

# screen to open | its button's top on the main screen | its resting picture
for case in "SSFrm 298 support" "TBFrm 240 prgtest"; do
  read -r screen top picture <<<"$case"
  main_at="$BB_X,$BB_Y"
  bb_click 200 $((top + 26))
  bb_wait_window "$screen" 5
  [ "$BB_X,$BB_Y" = "$main_at" ] || bb_fail "$screen opened at $BB_X,$BB_Y, the main screen was at $main_at"
  [ "$(bb_count_windows MainFrm)" = 0 ] || bb_fail "the main screen stays shown beside $screen"
  bb_expect "$screen at rest" 5 "$(bb_bubble "$picture")" "$(glyph $back grey)"
  # Error boxes carry the application title.
  [ "$(bb_count_windows "$title")" = 0 ] || bb_fail "an error box came up when $screen opened"

  bb_point 200 $((back + 26))
  bb_expect "Back hovered on $screen" 3 "$(glyph $back red)" "$(bb_bubble "$picture")"

  bb_drag 1 200 560 -50 -30
  bb_geometry
  moved_to="$BB_X,$BB_Y"
  [ "$moved_to" = "$(( ${main_at%,*} - 50 )),$(( ${main_at#*,} - 30 ))" ] ||
    bb_fail "$screen dragged from $main_at to $moved_to"

  bb_click 200 $((back + 26))
  bb_wait_window MainFrm 5
  [ "$BB_X,$BB_Y" = "$moved_to" ] || bb_fail "main screen back at $BB_X,$BB_Y, $screen was at $moved_to"
  [ "$(bb_count_windows "$screen")" = 0 ] || bb_fail "$screen stays shown after Back"
  # The pointer now rests on Abort, which lies where Back was.
  xdotool mousemove_relative 1 0
  bb_expect "Abort under the pointer after Back from $screen" 3 "$(glyph $back red)" "$(bb_bubble product)"
  bb_point 200 560
done

bb_click 200 $((back + 26))
bb_expect_exit 0 5
