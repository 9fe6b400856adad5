# More steps for the black-box scenarios, on top of harness.sh (source that first):
# looks that a single pixel cannot tell (red text, lines of text, a whole picture),
# flat-colour pictures of one's own, the sample disc, records of launched programs
# and snapshots of the registry.

# ---- looks ----

# vt_red X Y W H: how many pixels of client area X,Y,W,H in the last screenshot are
# pure red as the hover colour draws it (anti-aliased edges left out).
vt_red() {
  "$BB_CONVERT" -size 800x600 -depth 8 "rgb:$BB_TMP/shot.rgb" -crop "$3x$4+$1+$2" +repage \
    -fx '(r>0.7 && g<0.3 && b<0.3)' -format '%[fx:int(mean*w*h+0.5)]\n' info:
}

# vt_text_rows X Y W H: "HEIGHT BANDS" of the dark text in client area X,Y,W,H of the
# last screenshot: the rows from the first to the last with ink, and how many runs of
# inked rows with blank rows between them there are (one per line of text).
vt_text_rows() {
  "$BB_CONVERT" -size 800x600 -depth 8 "rgb:$BB_TMP/shot.rgb" -crop "$3x$4+$1+$2" +repage \
    -colorspace gray -threshold 40% -negate -scale "1x$4!" -depth 16 txt:- |
    awk -F'[()]' 'NR > 1 {
        ink = ($2 + 0) > 0
        if (ink) { if (first == "") first = NR; last = NR; if (!was) bands++ }
        was = ink
      }
      END { print (first == "" ? 0 : last - first + 1), bands + 0 }'
}

# vt_picture_difference FILE X Y: the mean difference, in thousandths of full scale,
# between picture FILE and the client area of its size at X,Y in the last
# screenshot. The same picture drawn unscaled differs by a few thousandths (JPEG
# decoders round differently), another picture by far more.
vt_picture_difference() {
  local size
  size=$("$BB_CONVERT" "$1" -format '%wx%h' info:)
  "$BB_CONVERT" -size 800x600 -depth 8 "rgb:$BB_TMP/shot.rgb" -crop "$size+$2+$3" +repage "$1" \
    -compose difference -composite -colorspace gray -format '%[fx:int(1000*mean+0.5)]\n' info:
}

# Predicates for the looks below, given what was measured.
vt_is_drawn_red() { (( $1 >= 20 )); }        # vt_red: text or glyph in the hover colour
vt_no_red() { (( $1 < 5 )); }
vt_one_line() { read -r h b <<<"$1"; (( b == 1 && h >= 10 && h <= 24 )); }
vt_two_lines() { read -r h b <<<"$1"; (( b == 2 && h >= 30 )); }
vt_has_text() { (( ${1#* } >= 1 )); }
vt_no_text() { (( ${1% *} == 0 )); }
vt_same_picture() { (( $1 <= 25 )); }       # vt_picture_difference
vt_glyph_drawn() { (( ${1% *} >= 40 )); }    # bb_ink of a glyph's 52 x 52 place
vt_nothing_drawn() { (( ${1% *} == 0 )); }

# A look, as for bb_looks, or one of these:
#   "red X Y W H PREDICATE"      PREDICATE given vt_red of that area
#   "rows X Y W H PREDICATE"     PREDICATE given vt_text_rows of that area
#   "picture FILE"               the bubble area shows picture FILE (a Linux path)
#   "glyph TOP PREDICATE"        PREDICATE given bb_ink of the glyph place of the
#                                button at TOP (left 43, 52 x 52)
# vt_looks LOOK...: one screenshot, every look tested; VT_SEEN tells the first failure.
vt_looks() {
  local look words seen expected
  bb_shot
  for look in "$@"; do
    read -r -a words <<<"$look"
    expected=${words[*]: -1}
    case ${words[0]} in
      red) seen=$(vt_red "${words[@]:1:4}") ;;
      rows) seen=$(vt_text_rows "${words[@]:1:4}") ;;
      glyph) seen=$(bb_ink 43 "${words[1]}" 52 52) ;;
      caption) seen=$(bb_caption_ink "${words[1]}") ;;
      ink) seen=$(bb_ink "${words[@]:1:4}") ;;
      picture)
        seen=$(vt_picture_difference "${words[1]}" 386 115)
        expected=vt_same_picture ;;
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

# vt_expect WHAT SECONDS LOOK...: waits until one screenshot shows every look.
vt_expect() {
  local what=$1 limit=$2
  shift 2
  VT_SEEN=
  bb_wait_until "$limit" vt_looks "$@" || bb_fail "$what: $VT_SEEN"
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

# vt_take_record FILE SECONDS: waits for launch_recorder's FILE, prints it without
# CR and removes it, so that the next launch is told apart.
vt_take_record() {
  bb_wait_until "$2" test -e "$1" || bb_fail "nothing was started within $2 s (no $1)"
  tr -d '\r' <"$1"
  rm -f "$1"
}

# vt_wine_processes PATTERN: how many Wine processes run a program whose Windows
# command line matches PATTERN (an extended regular expression).
vt_wine_processes() {
  local count
  count=$(ps -eo args= | grep -Ec -- "$1") || true
  echo "${count:-0}"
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
