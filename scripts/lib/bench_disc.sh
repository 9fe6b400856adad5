# scripts/bench disc: the menu from the optical drive model (optical_drive.py),
# with the drive spinning and spun down. Source it after session.sh, disc.sh,
# bench.sh, drive.sh and screen_grab.sh.
#
# Wine's loader reads the program through the file system in pieces (about 1.2 MB
# for a 780 kB file, each piece a seek), where Windows reads a run-from-swap program
# whole before it starts it. The drive therefore leaves the program's own reads to
# the loader unpaid (--loader-reads), and the program's cost on a disc is given
# beside: one seek and its bytes at the drive's rate.

KESTRIX_DISC_SPIN_DOWN_S=${KESTRIX_DISC_SPIN_DOWN_S:-5}   # short, so that the bench waits seconds
KESTRIX_DISC_RUNS=${KESTRIX_DISC_RUNS:-5}
KESTRIX_DISC_TITLE="Kestrix Studio 5"

# bench_disc_model_option NAME: the model's default for --NAME.
bench_disc_model_default() {
  /usr/bin/python3 - "$KESTRIX_DRIVE_MODEL" "$1" <<'EOF'
import os, sys
sys.path.insert(0, os.path.dirname(sys.argv[1]))
import optical_drive as drive
print(vars(drive.parse_args(["s", "m"]))[sys.argv[2].replace("-", "_")])
EOF
}

# bench_disc_reads LOG FROM TO: the program's own reads asked between FROM and TO
# (epoch seconds), the loader's left out: "FILES BYTES SEEKS PAID_MS SPIN_UPS" (the
# spin-ups counting the loader's too).
bench_disc_reads() {
  awk -F '\t' -v from="$2" -v to="$3" '
    $2 == "read" && $7 ~ /^loader/ && $1 + 0 >= from + 0 && $1 + 0 <= to + 0 && $7 ~ /spin-up/ { loaderspins++ }
    $2 == "read" && $7 !~ /^loader/ && $1 + 0 >= from + 0 && $1 + 0 <= to + 0 {
      files[$3] = 1; bytes += $5; paid += $6
      if ($7 != "continues") seeks++
      if ($7 ~ /^spin-up/) spins++
    }
    END { n = 0; for (f in files) n++; printf "%d %d %d %.0f %d\n", n, bytes, seeks, paid, spins + loaderspins }' "$1"
}

# bench_disc_files LOG FROM TO: the files of those reads, in their order, each once.
bench_disc_files() {
  awk -F '\t' -v from="$2" -v to="$3" '
    $2 == "read" && $7 !~ /^loader/ && $1 + 0 >= from + 0 && $1 + 0 <= to + 0 && !seen[$3]++ { printf "%s ", $3 }' "$1"
}

# bench_disc_bubble_sum: a checksum of the bubble area of the window at
# BENCH_X, BENCH_Y (what the user sees there).
bench_disc_bubble_sum() {
  kestrix_screen_grab $((BENCH_X + 386)) $((BENCH_Y + 115)) 414 404 - | md5sum | cut -c1-12
}

# bench_disc_window: the menu's visible window (not its 1 x 1 task bar entry of the
# same name), within 20 s.
bench_disc_window() {
  local id tries
  for tries in $(seq 400); do
    for id in $(xdotool search --onlyvisible --name "^$KESTRIX_DISC_TITLE\$" 2>/dev/null); do
      [[ $(xdotool getwindowgeometry "$id" 2>/dev/null) == *"Geometry: 1x1"* ]] || { echo "$id"; return 0; }
    done
    sleep 0.05
  done
  return 1
}

# bench_disc_until_bubble CONDITION SUM LIMIT_S: polls until the bubble's checksum
# is (CONDITION "is") or is not ("not") SUM; prints the milliseconds since
# BENCH_T0_US, or "timeout".
bench_disc_until_bubble() {
  local now sum limit_us=$(( $3 * 1000000 ))
  while :; do
    sum=$(bench_disc_bubble_sum)
    now=${EPOCHREALTIME/./}
    if { [ "$1" = is ] && [ "$sum" = "$2" ]; } || { [ "$1" = not ] && [ "$sum" != "$2" ]; }; then
      echo $(( (now - BENCH_T0_US) / 1000 ))
      return
    fi
    (( now - BENCH_T0_US < limit_us )) || { echo timeout; return; }
  done
}

# bench_disc_starts FOLDER LOG LETTER LABEL [MODEL OPTION...]: KESTRIX_DISC_RUNS starts
# of the menu from FOLDER (or an image, --image) on the drive, with the drive
# spinning (a read just before) and after its spin-down, each to its first complete
# paint; prints the medians, and the program's own reads before the paint.
bench_disc_starts() {
  local source=$1 log=$2 letter=$3 label=$4 mount probe ref run state t0 line paint reads
  shift 4
  mount=$(dirname "$log")/mnt-$letter
  probe=$(kestrix_build_probe)
  ref=$(dirname "$log")/ref-$letter
  kestrix_drive_insert "$source" "$mount" "$log" --loader-reads /Kestrix.exe \
    --spin-down-s "$KESTRIX_DISC_SPIN_DOWN_S" "$@" || return 1
  rm -f "$WINEPREFIX/dosdevices/$letter:"
  ln -s "$mount" "$WINEPREFIX/dosdevices/$letter:"
  "$probe" -n "$KESTRIX_DISC_TITLE" -r "$ref" -l 1500 -d "$mount" -- "$WINE64" "${letter^^}:\\Kestrix.exe" \
    </dev/null >/dev/null || kestrix_log "no settled picture of the menu from the drive"
  kestrix_end_leftovers Kestrix.exe
  : >"$log.runs"
  for run in $(seq "$KESTRIX_DISC_RUNS"); do
    for state in spinning spun-down; do
      if [ "$state" = spinning ]; then
        cat "$mount/autorun.inf" >/dev/null
      else
        sleep "$(echo "$KESTRIX_DISC_SPIN_DOWN_S + 0.5" | bc)"
      fi
      t0=$EPOCHREALTIME
      line=$("$probe" -n "$KESTRIX_DISC_TITLE" -r "$ref" -d "$mount" -t 20 -- "$WINE64" "${letter^^}:\\Kestrix.exe" \
        </dev/null) || line=
      kestrix_end_leftovers Kestrix.exe
      sleep 0.5
      [ -n "$line" ] || { echo "$state failed" >>"$log.runs"; continue; }
      paint=$(awk '{print $6}' <<<"$line")
      reads=$(bench_disc_reads "$log" "$t0" "$(echo "$t0 + $paint / 1000" | bc -l)")
      echo "$state $paint $reads" >>"$log.runs"
      [ "$run" != 1 ] || [ "$state" != spinning ] ||
        echo "$label: the program's own reads before the first paint, in order: $(bench_disc_files "$log" "$t0" \
          "$(echo "$t0 + $paint / 1000" | bc -l)")"
    done
  done
  python3 - "$log.runs" "$label" <<'EOF'
import statistics, sys
path, label = sys.argv[1:3]
rows = {}
for line in open(path):
    f = line.split()
    if len(f) == 7:
        rows.setdefault(f[0], []).append([float(x) for x in f[1:]])
for state in ("spinning", "spun-down"):
    runs = rows.get(state, [])
    if not runs:
        print(f"  {label}, drive {state}: no run painted"); continue
    med = lambda i: statistics.median(r[i] for r in runs)
    print(f"  {label}, drive {state:<9}: first complete paint {med(0):7.0f} ms (min {min(r[0] for r in runs):.0f}, "
          f"max {max(r[0] for r in runs):.0f}; {len(runs)} runs); own reads before it: {med(1):.0f} files, "
          f"{med(2):.0f} bytes, {med(3):.0f} seeks, {med(4):.0f} ms waited on the drive, {med(5):.0f} spin-ups")
EOF
  kestrix_drive_eject "$mount"
  rm -f "$WINEPREFIX/dosdevices/$letter:"
}

# bench_disc_visit FOLDER LOG LETTER: the running menu from the drive: what the
# read-ahead reads, what the watch asks, then after a spin-down the first hover and
# each screen switch: the time until the bubble shows it, and its reads.
bench_disc_visit() {
  local source=$1 log=$2 letter=$3 mount pid rest t_idle from reads shown sum
  mount=$(dirname "$log")/mnt-$letter
  kestrix_drive_insert "$source" "$mount" "$log" --loader-reads /Kestrix.exe \
    --spin-down-s "$KESTRIX_DISC_SPIN_DOWN_S" || return 1
  rm -f "$WINEPREFIX/dosdevices/$letter:"
  ln -s "$mount" "$WINEPREFIX/dosdevices/$letter:"
  xdotool mousemove 0 0
  from=$EPOCHREALTIME
  (cd "$mount" && exec "$WINE64" "${letter^^}:\\Kestrix.exe" </dev/null >/dev/null 2>&1) &
  pid=$!
  local window
  window=$(bench_disc_window) || { echo "  the menu showed no window"; kill "$pid"; return 1; }
  eval "$(xdotool getwindowgeometry --shell "$window" | sed 's/^/BENCH_/')"
  sleep 3   # the read-ahead: a file at each idle moment after the first paint
  read -r files bytes seeks paid spins <<<"$(bench_disc_reads "$log" "$from" "$EPOCHREALTIME")"
  echo "  the start and the read-ahead: $files files, $bytes bytes, $seeks seeks, $paid ms on the drive, in this order:"
  echo "    $(bench_disc_files "$log" "$from" "$EPOCHREALTIME")"
  t_idle=$EPOCHREALTIME
  sleep 5
  awk -F '\t' -v from="$t_idle" '$1 + 0 >= from + 0 { n[$2]++ } END {
    printf "  the watch while idle (5 s): "; for (op in n) printf "%s %d (%.1f/s)  ", op, n[op], n[op] / 5; print "" }' "$log"
  echo "  reads while idle: $(bench_disc_reads "$log" "$t_idle" "$EPOCHREALTIME" | cut -d' ' -f1) files"
  sleep "$(echo "$KESTRIX_DISC_SPIN_DOWN_S + 0.5" | bc)"
  rest=$(bench_disc_bubble_sum)
  # action | client x y | condition on the bubble's checksum | description
  local actions=(
    "point 200 208 not-rest first hover after the spin-down (Register)"
    "point 600 560 rest     leaving it (the resting picture)"
    "click 200 324 not-rest Support: the service screen"
    "click 200 490 rest     Back"
    "click 200 266 not-rest Test: the trial programs screen"
    "click 200 490 rest     Back"
  )
  local action x y condition what
  for entry in "${actions[@]}"; do
    read -r action x y condition what <<<"$entry"
    BENCH_T0_US=${EPOCHREALTIME/./}
    from=$EPOCHREALTIME
    if [ "$action" = point ]; then
      xdotool mousemove $((BENCH_X + x)) $((BENCH_Y + y))
    else
      xdotool mousemove $((BENCH_X + x)) $((BENCH_Y + y)) click 1
    fi
    if [ "$condition" = rest ]; then shown=$(bench_disc_until_bubble is "$rest" 5)
    else shown=$(bench_disc_until_bubble not "$rest" 5); fi
    sleep 0.7
    read -r files bytes seeks paid spins <<<"$(bench_disc_reads "$log" "$from" "$EPOCHREALTIME")"
    printf '  %-52s shown after %5s ms; reads: %d files, %d bytes, %d seeks, %d ms on the drive\n' \
      "$what" "$shown" "$files" "$bytes" "$seeks" "$paid"
    [ "$action" = point ] || xdotool mousemove $((BENCH_X + 600)) $((BENCH_Y + 560))
    sleep 0.3
  done
  kestrix_drive_eject "$mount"
  sleep 1
  if kill -0 "$pid" 2>/dev/null; then echo "  the disc taken out: the menu still runs"; kill "$pid"; else
    wait "$pid" && echo "  the disc taken out: the menu ended (exit code 0)" || echo "  the disc taken out: exit code $?"; fi
  rm -f "$WINEPREFIX/dosdevices/$letter:"
}

kestrix_bench_disc() {
  local disc work rate seek exe size
  disc=$(kestrix_stage_disc win64)
  work=$(mktemp -d)
  rate=$(bench_disc_model_default rate-mbs)
  seek=$(bench_disc_model_default seek-ms)
  echo "== the menu from a modelled DVD drive (wine64, sample disc): seek $seek ms, $rate MB/s," \
    "spin-up $(bench_disc_model_default spin-up-ms) ms after $KESTRIX_DISC_SPIN_DOWN_S s idle" \
    "(the model's default: $(bench_disc_model_default spin-down-s) s)"
  for exe in "$KESTRIX_ROOT/build/win32/Kestrix.exe" "$KESTRIX_ROOT/build/win64/Kestrix.exe"; do
    [ -f "$exe" ] || continue
    size=$(stat -c %s "$exe")
    printf '  %s: %d bytes; read whole at the drive'\''s rate: %.0f ms (one seek and %.0f ms of transfer)\n' \
      "${exe#"$KESTRIX_ROOT/"}" "$size" "$(echo "$seek + $size / ($rate * 1000)" | bc -l)" \
      "$(echo "$size / ($rate * 1000)" | bc -l)"
  done
  echo "-- starts from the folder (each of the program's reads of another file a seek; the program itself unpaid)"
  bench_disc_starts "$disc" "$work/folder/drive.log" k "folder"
  echo "-- the running menu from the folder"
  bench_disc_visit "$disc" "$work/visit/drive.log" k
  echo "-- starts from disc images: made by scripts/make-iso (the start's files first, in their order), by"
  echo "   xorriso alone (its own order: by name, folder by folder) and with the start's files last in"
  echo "   reverse order; each read's seek by the distance between the places on the image"
  local reversed=() path weight=0
  while read -r path; do
    weight=$((weight + 1))
    reversed+=(-find "/$path" -exec sort_weight "$weight" --)
  done < <("$KESTRIX_ROOT/scripts/check-disc" --read-order "$disc")
  if "$KESTRIX_ROOT/scripts/make-iso" --force "$disc" "$work/ordered.iso" >/dev/null 2>&1 &&
     xorriso -report_about SORRY -outdev "stdio:$work/plain.iso" -joliet on -rockridge on \
       -map "$disc" / -commit >/dev/null 2>&1 &&
     xorriso -report_about SORRY -outdev "stdio:$work/reversed.iso" -joliet on -rockridge on \
       -map "$disc" / "${reversed[@]}" -commit >/dev/null 2>&1; then
    bench_disc_starts "$work/ordered.iso" "$work/ordered/drive.log" k "ordered image" --image
    bench_disc_starts "$work/plain.iso" "$work/plain/drive.log" k "xorriso's own order" --image
    bench_disc_starts "$work/reversed.iso" "$work/reversed/drive.log" k "start's files last, reversed" --image
  else
    echo "  no images made"
  fi
  rm -rf "$work"
}
