# More steps for the black-box scenarios, on top of harness.sh (source that first):
# looks that a single pixel cannot tell (red text, lines of text, a whole picture),
# flat-colour pictures of one's own, the sample disc, records of launched programs
# and snapshots of the registry.

# ---- looks ----

VT_LIB=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# Debian's own: a version manager's stand-in on the PATH starts ten times slower.
VT_PYTHON=${VT_PYTHON:-/usr/bin/python3}

# vt_measure MEASURE...: measure.py's lines for the last screenshot (see there).
vt_measure() { "$VT_PYTHON" "$VT_LIB/measure.py" "$BB_TMP/shot.rgb" "$@"; }

# vt_raw_picture FILE: "RAW,W,H": picture FILE decoded to raw RGB pixels (once per
# scenario) and its size.
vt_raw_picture() {
  local raw=$BB_TMP/raw/${1//\//_}.rgb
  if [ ! -e "$raw.size" ]; then
    mkdir -p "$BB_TMP/raw"
    "$BB_CONVERT" "$1" -depth 8 -write "rgb:$raw" -format '%w,%h' info: >"$raw.size"
  fi
  echo "$raw,$(cat "$raw.size")"
}

# Predicates for the looks below, given what was measured.
vt_is_drawn_red() { (( $1 >= 20 )); }        # "red": text or glyph in the hover colour
vt_no_red() { (( $1 < 5 )); }
vt_one_line() { read -r h b <<<"$1"; (( b == 1 && h >= 10 && h <= 24 )); }
vt_two_lines() { read -r h b <<<"$1"; (( b == 2 && h >= 30 )); }
vt_has_text() { (( ${1#* } >= 1 )); }
vt_no_text() { (( ${1% *} == 0 )); }
vt_same_picture() { (( $1 <= 25 )); }       # "picture" (thousandths)
vt_glyph_drawn() { (( ${1% *} >= 40 )); }    # bb_ink of a glyph's 52 x 52 place
vt_nothing_drawn() { (( ${1% *} == 0 )); }
vt_text_drawn() { (( ${1% *} > 10 )); }      # bb_ink of a line of text

# A look, as for bb_looks, or one of these:
#   "red X Y W H PREDICATE"      PREDICATE given the count of hover-red pixels there
#   "rows X Y W H PREDICATE"     PREDICATE given "HEIGHT BANDS" of the text there
#   "picture FILE"               the bubble area shows picture FILE (a Linux path;
#                                the picture drawn at its own size)
#   "glyph TOP PREDICATE"        PREDICATE given bb_ink of the glyph place of the
#                                button at TOP (left 43, 52 x 52)
# vt_looks LOOK...: one screenshot, every look tested; VT_SEEN tells the first failure.
vt_looks() {
  local look words seen expected measures=() measured=() i=0
  bb_shot
  VT_TRIES=$((VT_TRIES + 1))
  # The measures of measure.py first, in one run.
  for look in "$@"; do
    read -r -a words <<<"$look"
    case ${words[0]} in
      red|rows) measures+=("${words[0]}:${words[1]},${words[2]},${words[3]},${words[4]}") ;;
      picture) measures+=("picture:$(vt_raw_picture "${words[1]}"),386,115") ;;
    esac
  done
  [ ${#measures[@]} = 0 ] || mapfile -t measured < <(vt_measure "${measures[@]}")
  for look in "$@"; do
    read -r -a words <<<"$look"
    expected=${words[*]: -1}
    case ${words[0]} in
      red|rows) seen=${measured[i++]} ;;
      picture) seen=${measured[i++]}; expected=vt_same_picture ;;
      glyph) seen=$(bb_ink 43 "${words[1]}" 52 52) ;;
      caption) seen=$(bb_caption_ink "${words[1]}") ;;
      ink) seen=$(bb_ink "${words[@]:1:4}") ;;
      *)
        seen=$(bb_pixel "${words[0]}" "${words[1]}")
        expected=${words[*]:2} ;;
    esac
    if [[ $expected == [0-9]* ]]; then
      bb_near "$seen" "$expected" && continue
    else
      "$expected" "$seen" && continue
    fi
    VT_SEEN="[$look] saw ($seen)"
    return 1
  done
}

# vt_expect WHAT SECONDS LOOK...: waits until one screenshot shows every look. With
# VT_TRACE set, logs how many screenshots and how long it took.
vt_expect() {
  local what=$1 limit=$2 start=${EPOCHREALTIME/./}
  shift 2
  VT_SEEN= VT_TRIES=0
  bb_wait_until "$limit" vt_looks "$@" || bb_fail "$what: $VT_SEEN"
  [ -z "${VT_TRACE:-}" ] ||
    bb_log "$what: $VT_TRIES screenshots, $(( (${EPOCHREALTIME/./} - start) / 1000 )) ms"
}

# ---- pictures of one's own ----

# vt_flat_pictures FOLDER NAME=R,G,B...: 414 x 404 JPEGs FOLDER/NAME.jpg of a flat
# colour each (FOLDER relative to the disc), in one run of ImageMagick.
vt_flat_pictures() {
  local folder=$BB_DISC/$1 item args=()
  shift
  mkdir -p "$folder"
  for item in "$@"; do
    args+=('(' -size 414x404 "xc:rgb(${item#*=})" -write "$folder/${item%%=*}.jpg" +delete ')')
  done
  "$BB_CONVERT" "${args[@]}" xc:black null:
}

# ---- launched programs ----

# vt_recorder NAME: copies launch_recorder.exe to the disc's tools folder as NAME.exe,
# so that a record's command line tells which of several targets was started.
vt_recorder() {
  bb_helper launch_recorder
  cp "$BB_DISC/tools/launch_recorder.exe" "$BB_DISC/tools/$1.exe"
}

# vt_take_record FILE SECONDS WHAT: waits for launch_recorder's FILE, prints it
# without CR and removes it, so that the next launch is told apart.
vt_take_record() {
  bb_wait_until "$2" test -e "$1" || bb_fail "$3 started nothing within $2 s"
  tr -d '\r' <"$1"
  rm -f "$1"
}

# vt_prefix_pids PATTERN: the process ids of the Wine processes of this scenario's
# prefix whose Windows command line (as ps shows it) matches PATTERN, an extended
# regular expression, in any letter case as Windows names go. Other prefixes on the
# machine may run the same programs.
vt_prefix_pids() {
  local pid
  for pid in $(pgrep -i -f -- "$1" 2>/dev/null); do
    tr '\0' '\n' <"/proc/$pid/environ" 2>/dev/null | grep -qxF "WINEPREFIX=$WINEPREFIX" && echo "$pid"
  done
  return 0
}

# vt_wine_processes PATTERN: how many of them there are.
vt_wine_processes() { vt_prefix_pids "$1" | wc -l; }

# vt_command_line PATTERN: the command line of the first of them.
vt_command_line() {
  local pid
  pid=$(vt_prefix_pids "$1" | head -n 1)
  [ -n "$pid" ] && tr '\0' ' ' <"/proc/$pid/cmdline" | sed 's/ *$//'
}

# ---- the sample disc ----

# vt_sample_disc: the disc folder as the sample disc ships: its settings file and
# pictures, the program, the setup and the product's programs that the setup copies.
vt_sample_disc() {
  : "${KESTRIX_SOURCE:?the source tree, for the sample disc}"
  local built p
  built=$(dirname "$KESTRIX_EXE")/sample
  for p in setup kestrix register update; do
    [ -f "$built/$p.exe" ] || bb_fail "the sample program $p.exe is not built in $built"
  done
  mkdir -p "$BB_DISC/programs"
  cp -r "$KESTRIX_SOURCE/sample/disc/." "$BB_DISC/"
  cp "$KESTRIX_EXE" "$BB_DISC/Kestrix.exe"
  cp "$built/setup.exe" "$BB_DISC/"
  for p in kestrix register update; do cp "$built/$p.exe" "$BB_DISC/programs/"; done
}

# ---- the registry ----

# vt_reg_snapshot FILE KEY...: the given keys with all their values, exported by the
# registry editor as text (UTF-8, LF), concatenated in FILE; a key that does not exist
# gives a line saying so. Each export asks the wine server, which also holds what
# was written a moment ago and not yet saved to disk.
vt_reg_snapshot() {
  local file=$1 key part
  shift
  : >"$file"
  for key in "$@"; do
    part=$BB_TMP/export.reg
    rm -f "$part"
    if "$WINE64" regedit /E "$(bb_winpath "$part")" "$key" </dev/null >/dev/null 2>&1 && [ -s "$part" ]; then
      iconv -f UTF-16LE -t UTF-8 "$part" | tr -d '\r' | sed '1s/^\xEF\xBB\xBF//' >>"$file"
    else
      printf '; no key %s\n' "$key" >>"$file"
    fi
  done
}

# vt_reg_lines FILE: the snapshot as "[KEY]" lines and "[KEY] VALUE" lines, one for
# each key and each value (a long value's continued lines joined), sorted, so that
# comm(1) tells what changed.
vt_reg_lines() {
  awk '
    pending != "" { sub(/^ +/, ""); $0 = pending $0; pending = "" }
    /\\$/ { pending = substr($0, 1, length($0) - 1); next }
    /^\[/ { key = $0; print key; next }
    /^"|^@/ { print key " " $0 }' "$1" | LC_ALL=C sort
}
