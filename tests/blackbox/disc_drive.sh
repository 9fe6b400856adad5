#!/usr/bin/env bash
# The menu on an optical drive (the drive model of scripts/lib/optical_drive.py):
# once the main screen is idle the menu reads every picture ahead, each once; the
# installation watch's questions read nothing; after that, with the drive spun down, pointing at every button of every screen and
# switching screens reads no picture from the disc (the drive's log says so), and
# every picture still shows. Taking the disc out of the drive ends the menu with
# exit code 0.
# Sessions: bare desktop win32
# shellcheck source=lib/harness.sh
source "$(dirname "$0")/lib/harness.sh"
# shellcheck source=../../scripts/lib/drive.sh
source "$(dirname "$0")/../../scripts/lib/drive.sh"

title="Disc Drive Scenario"
spin_down=1   # seconds idle before the drive spins down: short, so the scenario is
bb_disc
# The trial slots' pictures in a folder of their own: slot N shows the colour of
# the picture named in trial_colour[N].
trial_colour=("" registry shop gazetta newsletter support_forum update_checker)
mkdir -p "$BB_DISC/trial"
{
  bb_basic_settings "$title" | sed 's/^BrowserTBImagePath=.*/BrowserTBImagePath=trial/'
  echo "ShowUpdate=1"
  for n in 1 2 3 4 5 6; do
    cp "$BB_DISC/$BB_PICTURES/${trial_colour[n]}.jpg" "$BB_DISC/trial/t$n.jpg"
    echo "SWTestBtn$n=Trial $n"
    echo "SWTestBMP$n=t$n.jpg"
  done
} | bb_ini
pictures=$(find "$BB_DISC/$BB_PICTURES" "$BB_DISC/trial" -type f | wc -l)

# The disc folder goes into the drive; the drive letter leads to the drive.
source_folder=$BB_DISC
BB_DISC=$BB_TMP/drive
log=$BB_TMP/drive.log
BB_AT_EXIT+=("kestrix_drive_eject '$BB_DISC'")
kestrix_drive_insert "$source_folder" "$BB_DISC" "$log" --spin-down-s "$spin_down" --spin-up-ms 400 ||
  bb_fail "the drive model did not start"
bb_map_drive

picture_reads() { kestrix_drive_reads "$log" "${1:-0}" "\\.jpg\$"; }
all_read_ahead() { [ "$(picture_reads | cut -f3 | sort -u | wc -l)" = "$pictures" ]; }

bb_start
bb_wait_window MainFrm 20
bb_expect "main screen" 5 "$(bb_bubble product)"
bb_wait_until 10 all_read_ahead ||
  bb_fail "not every picture read ahead within 10 s: $(picture_reads | cut -f3 | sort -u | tr '\n' ' ')"
# Each once: the resting picture a second time, as the first paint read it before.
twice=$(picture_reads | cut -f3 | sort | uniq -d | tr '\n' ' ')
[ "$twice" = "/$BB_PICTURES/product.jpg " ] || bb_fail "pictures read more than once: $twice"
# Idle, the installation watch asks five times a second for the drive and the
# product picture: questions the drive answers without reading anything.
idle_from=$EPOCHREALTIME
sleep $((spin_down + 1))
since=${EPOCHREALTIME}
read_while_idle=$(kestrix_drive_reads "$log" "$idle_from")
[ -z "$read_while_idle" ] || bb_fail "the idle menu read from the disc:
$read_while_idle"
asked=$(awk -F '\t' -v from="$idle_from" '$1 + 0 >= from + 0 && $2 == "statfs"' "$log" | wc -l)
(( asked >= 5 )) || bb_fail "the watch asked for the drive $asked times in $((spin_down + 1)) s"
bb_log "idle $((spin_down + 1)) s: the watch asked for the drive $asked times, nothing read"

# Every button that shows a picture: its screen, its top, the picture it shows.
main_buttons=("182 registry" "240 prgtest" "298 support" "352 shop")
service_buttons=("128 gazetta" "184 newsletter" "240 support_forum" "296 update_checker")
point_at_each() {  # screen resting-picture "top picture"...
  local screen=$1 resting=$2 case top picture
  shift 2
  for case in "$@"; do
    read -r top picture <<<"$case"
    bb_point 200 $((top + 26))
    bb_expect "$screen: pointing at the button at $top" 3 "$(bb_bubble "$picture")"
    bb_point 600 560
    bb_expect "$screen: the resting picture after the button at $top" 3 "$(bb_bubble "$resting")"
  done
}
open_screen() {  # button-top screen resting-picture
  bb_click 200 $(($1 + 26))
  bb_wait_window "$2" 5
  bb_point 600 560  # off the button the click left the pointer over
  bb_expect "$2 at rest" 5 "$(bb_bubble "$3")"
}
back_to_main() {
  bb_click 200 $((464 + 26))
  bb_wait_window MainFrm 5
  bb_point 600 560
  bb_expect "main screen after Back" 5 "$(bb_bubble product)"
}

point_at_each MainFrm product "${main_buttons[@]}"
open_screen 298 SSFrm support
point_at_each SSFrm support "${service_buttons[@]}"
back_to_main
open_screen 240 TBFrm prgtest
trial_buttons=()
for n in 1 2 3 4 5 6; do trial_buttons+=("$((128 + 56 * (n - 1))) ${trial_colour[n]}"); done
point_at_each TBFrm prgtest "${trial_buttons[@]}"
back_to_main
[ "$(bb_count_windows "$title")" = 0 ] || bb_fail "an error box came up during the visit"

read_during_visit=$(picture_reads "$since")
[ -z "$read_during_visit" ] || bb_fail "pictures read from the disc during the visit:
$read_during_visit"
other=$(kestrix_drive_reads "$log" "$since" | cut -f3 | sort | uniq -c | tr -s ' \n' ' ')
bb_log "visit after the spin-down: no picture read; other reads: ${other:-none}"

kestrix_drive_eject "$BB_DISC"
bb_expect_exit 0 5
