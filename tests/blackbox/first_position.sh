#!/usr/bin/env bash
# Where a sub-screen first shows: the main screen dragged to a new place, then the
# trial programs or the service screen opened for the first time. The sub-screen
# must appear at the main screen's place from its very first mapping and stay there:
# the X server's own map and configure events of its window (or of the frame a
# window manager puts it in) are watched from before the click, not only where the
# screen ends up.
# Sessions: bare desktop
# shellcheck source=lib/harness.sh
source "$(dirname "$0")/lib/harness.sh"

title="First Position Scenario"
bb_disc
bb_basic_settings "$title" | bb_ini
bb_map_drive
back=464

bb_start
bb_wait_window MainFrm
bb_expect "main screen" 5 "$(bb_bubble product)"

mapped() { grep -q '^map ' "$BB_MAPS"; }
# settled: the screen is shown at the main screen's place, and the watch saw it there last.
settled() {
  bb_geometry
  [ "$BB_X $BB_Y" = "$main_at" ] && [ "$(tail -n 1 "$BB_MAPS" | cut -d ' ' -f 2-)" = "$main_at" ]
}

# screen | its button's top on the main screen | its resting picture | drag of the
# main screen before the screen is opened
for case in "TBFrm 240 prgtest -150 -100" "SSFrm 298 support 90 70"; do
  read -r screen top picture dx dy <<<"$case"
  bb_drag 1 200 560 "$dx" "$dy"
  bb_geometry
  main_at="$BB_X $BB_Y"
  # The screens' windows exist, hidden, from the start.
  window=$(xdotool search --name "^$screen\$" 2>/dev/null | head -n 1) || true
  [ -n "$window" ] || bb_fail "no window $screen before its first opening"
  bb_watch_map "$window"
  bb_click 200 $((top + 26))
  bb_wait_window "$screen" 5
  bb_wait_until 3 mapped || bb_fail "no mapping of $screen seen: $(tr '\n' ';' <"$BB_MAPS")"
  bb_wait_until 3 settled || true   # judged below, with everything the watch saw
  bb_end_watch
  seen=$(grep -v '^ready$' "$BB_MAPS" | tr '\n' ';')
  first=$(grep -m 1 '^map ' "$BB_MAPS" | cut -d ' ' -f 2-)
  [ "$first" = "$main_at" ] ||
    bb_fail "$screen first appeared at ${first/ /,}, the main screen was at ${main_at/ /,} (seen: $seen)"
  while read -r what x y; do
    [ "$what" != move ] || [ "$x $y" = "$main_at" ] ||
      bb_fail "$screen moved to $x,$y while shown, the main screen was at ${main_at/ /,} (seen: $seen)"
  done <"$BB_MAPS"
  [ "$BB_X $BB_Y" = "$main_at" ] || bb_fail "$screen ends up at $BB_X,$BB_Y, not at ${main_at/ /,}"
  bb_expect "$screen at rest" 3 "$(bb_bubble "$picture")"
  bb_log "$screen first shown at ${main_at/ /,}, where the main screen was"
  bb_click 200 $((back + 26))
  bb_wait_window MainFrm 5
done

bb_click 200 $((back + 26))
bb_expect_exit 0 5
