#!/usr/bin/env bash
# The authors' proof sheet of the sample disc (scripts/proof): its size follows from
# the screens and buttons the sample shows, and every panel differs from its
# screen's resting panel exactly where that state differs: the picture area for a
# button with a picture, the info box for a button with an info text, the caption
# of an enabled button (a disabled one keeps its look when pointed at). Then the
# sheet that compares the sample in three UI languages: French reads Kestrix.fr.ini
# and German Kestrix.de.ini, and each differs from English exactly where its file
# gives another text. Last the sheet of the contrast themes (--contrast) in Hebrew:
# the theme's plain ground for the background, the bubble pictures kept, the
# pointed-at button highlighted, the captions ending at their buttons' right edge.
#
# Sessions: bare
# Needs KESTRIX_EXE, KESTRIX_SOURCE and WINEPREFIX (set by CTest and scripts/test).
set -euo pipefail
: "${KESTRIX_EXE:?the Linux path of Kestrix.exe}"
: "${KESTRIX_SOURCE:?the source tree}"
: "${WINEPREFIX:?a private Wine prefix}"
CONVERT=/usr/bin/convert
tmp=$(mktemp -d "${TMPDIR:-/tmp}/kestrix-proof-test.XXXXXX")
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

sheet=$tmp/proof.png
KESTRIX_EXE=$KESTRIX_EXE "$KESTRIX_SOURCE/scripts/proof" "$KESTRIX_SOURCE/sample/disc" "$sheet" </dev/null >"$tmp/proof.log" 2>&1 ||
  { cat "$tmp/proof.log" >&2; fail "scripts/proof failed"; }

# 8 panels of 600 x (450 + 28) with 4 pixels around each; the sample shows all three
# screens: 3 rows.
tile_w=608 tile_h=486
size=$("$CONVERT" "$sheet" -format '%wx%h' info:)
[ "$size" = "$((8 * tile_w))x$((3 * tile_h))" ] || fail "the sheet is $size, not $((8 * tile_w))x$((3 * tile_h))"

# Every question about the panels goes to one reader of the sheet's pixels
# (lib/sheet_regions.py), which answers them in order.
questions=() checks=()
# ask QUESTION CHECK: a question for the reader and the shell test its answer must
# pass (the answer comes as $n), with the failure's text after a bar.
ask() { questions+=("$1"); checks+=("$2"); }

# area LEFT TOP WIDTH HEIGHT: a region of a panel in the screen's own pixels, as
# tile pixels (the panels show the screens at three quarters, 4 pixels in).
area() { echo "$((4 + $1 * 3 / 4)) $((4 + $2 * 3 / 4)) $(($3 * 3 / 4)) $(($4 * 3 / 4))"; }

BUBBLE="386 115 414 404"
INFO="408 520 385 65"
caption() { echo "97 $1 243 52"; }

# expect ROW COLUMN NAME TOP PICTURE INFO CAPTION: what pointing at the button at
# TOP changes (1) and leaves (0), against the screen at rest.
expect() {
  local row=$1 column=$2 name=$3 top=$4 i
  shift 4
  local -a want=("$@") areas=("$BUBBLE" "$INFO" "$(caption "$top")") what=(picture "info text" caption)
  for i in 0 1 2; do
    # shellcheck disable=SC2086
    if [ "${want[$i]}" = 1 ]; then
      ask "changed $row 0 $row $column $(area ${areas[$i]})" \
        "[ \$n -gt 50 ] | $name: the ${what[$i]} is as at rest"
    else
      ask "changed $row 0 $row $column $(area ${areas[$i]})" \
        "[ \$n -le 10 ] | $name: the ${what[$i]} changed"
    fi
  done
}

#        row col name                            top pic info caption
expect   0   1   "main: Install"                 124 0   1    1
expect   0   2   "main: Register (disabled)"     182 1   1    0
expect   0   3   "main: Trial programs"          240 1   1    1
expect   0   4   "main: Service and support"     298 1   1    1
expect   0   5   "main: Shop"                    352 1   1    1
expect   0   6   "main: Exit"                    464 0   0    1
expect   1   1   "service: Catalogue"            128 1   1    1
expect   1   2   "service: Newsletter"           184 1   1    1
expect   1   3   "service: Support forum"        240 1   1    1
expect   1   4   "service: Update (disabled)"    296 1   1    0
expect   1   5   "service: Back"                 464 0   0    1
for n in 1 2 3 4 5 6; do
  expect 2   "$n" "trial: slot $n"            $((128 + (n - 1) * 56)) 1 1 1
done
expect   2   7   "trial: Back"                   464 0   0    1

# The three screens at rest differ from each other in their picture.
for pair in "0 1" "1 2" "0 2"; do
  read -r a b <<<"$pair"
  # shellcheck disable=SC2086
  ask "changed $a 0 $b 0 $(area $BUBBLE)" "[ \$n -gt 200 ] | the resting panels of rows $a and $b show the same picture"
done

# Places without a state stay empty; every panel carries its label.
for index in 7 14 15; do
  ask "colours $index 0 0 $tile_w $tile_h" "[ \$n = 1 ] | tile $index should be empty"
done
for index in 0 1 2 3 4 5 6 8 9 10 11 12 13 16 17 18 19 20 21 22 23; do
  ask "colours $index 4 454 600 28" "[ \$n -gt 2 ] | panel $index has no label"
done

# answer SHEET.png: asks the sheet's reader every question and fails on the first
# answer that does not pass its check.
answer() {
  "$CONVERT" "$1" -depth 8 "ppm:$tmp/sheet.ppm"
  mapfile -t answers < <(printf '%s\n' "${questions[@]}" |
    python3 "$(dirname "$0")/lib/sheet_regions.py" "$tmp/sheet.ppm" "$tile_w" "$tile_h")
  [ ${#answers[@]} = ${#questions[@]} ] || fail "the sheet's reader answered ${#answers[@]} of ${#questions[@]} questions"
  for i in "${!questions[@]}"; do
    n=${answers[$i]}
    eval "${checks[$i]%% | *}" || fail "${checks[$i]#* | } ($n; ${questions[$i]})"
  done
}
answer "$sheet"
echo "proof sheet: $size, every state where it belongs"

compared=$tmp/languages.png
KESTRIX_EXE=$KESTRIX_EXE "$KESTRIX_SOURCE/scripts/proof" "$KESTRIX_SOURCE/sample/disc" "$compared" \
  --lang en --lang fr --lang de </dev/null >"$tmp/languages.log" 2>&1 ||
  { cat "$tmp/languages.log" >&2; fail "scripts/proof of three languages failed"; }
size=$("$CONVERT" "$compared" -format '%wx%h' info:)
[ "$size" = "$((8 * tile_w))x$((3 * tile_h))" ] || fail "the languages' sheet is $size, not $((8 * tile_w))x$((3 * tile_h))"

# Rows: English, French, German; columns: the main, service and trial screens at rest.
questions=() checks=()
EN=0 FR=1 DE=2
SUB_CAPTION="60 44 320 40"
for column in 0 1 2; do
  for row in "$FR French" "$DE German"; do
    # shellcheck disable=SC2086
    ask "changed ${row%% *} $column $EN $column $(area $BUBBLE)" \
      "[ \$n -le 10 ] | ${row#* } shows another picture on screen $column"
  done
  for tile in $((EN * 8 + column)) $((FR * 8 + column)) $((DE * 8 + column)); do
    ask "colours $tile 4 454 600 28" "[ \$n -gt 2 ] | panel $tile has no label"
  done
done
for tile in 3 4 5 6 7 11 12 13 14 15 19 20 21 22 23; do
  ask "colours $tile 0 0 $tile_w $tile_h" "[ \$n = 1 ] | tile $tile should be empty"
done
# translated COLUMN WHAT FRENCH GERMAN LEFT TOP WIDTH HEIGHT: whether French and
# German differ from English there (1: the language's file gives another text;
# 0: the text is the same word, or Kestrix.ini's text stays).
translated() {
  local column=$1 what=$2 row changed
  for row in "$FR French $3" "$DE German $4"; do
    read -r row language changed <<<"$row"
    if [ "$changed" = 1 ]; then
      ask "changed $row $column $EN $column $(area "${@:5}")" "[ \$n -gt 50 ] | $language: $what is as in English"
    else
      ask "changed $row $column $EN $column $(area "${@:5}")" "[ \$n -le 10 ] | $language: $what changed"
    fi
  done
}
#          column what                          fr de  region
translated 0      "Install"                       1  1   $(caption 124)
translated 0      "Register"                      1  1   $(caption 182)
translated 0      "Trial programs"                1  1   $(caption 240)
translated 0      "Service and support"           1  1   $(caption 298)
translated 0      "Shop"                          1  1   $(caption 352)
translated 0      "Exit"                          1  1   $(caption 464)
translated 1      "the service screen's caption"  1  1   $SUB_CAPTION
translated 1      "Catalogue"                     0  1   $(caption 128)
translated 1      "Newsletter"                    1  0   $(caption 184)
translated 1      "Support forum"                 1  1   $(caption 240)
translated 1      "Update"                        1  1   $(caption 296)
translated 1      "Back"                          1  1   $(caption 464)
translated 2      "the trial screen's caption"    1  1   $SUB_CAPTION
for n in 1 2 3 4 5 6; do
  translated 2    "trial $n (its name)"           0  0   $(caption $((128 + (n - 1) * 56)))
done
translated 2      "Back"                          1  1   $(caption 464)

answer "$compared"
echo "languages: $size, French and German where their files give texts"

# The sheet of the contrast themes: a dark and a light row, each the main screen at
# rest and with Install pointed at, then the service and the trial screen at rest;
# in Hebrew, whose texts read from right to left and end at their places' right edge.
themes=$tmp/contrast.png
KESTRIX_EXE=$KESTRIX_EXE "$KESTRIX_SOURCE/scripts/proof" "$KESTRIX_SOURCE/sample/disc" "$themes" --contrast --lang he \
  </dev/null >"$tmp/contrast.log" 2>&1 || { cat "$tmp/contrast.log" >&2; fail "scripts/proof --contrast failed"; }
size=$("$CONVERT" "$themes" -format '%wx%h' info:)
[ "$size" = "$((8 * tile_w))x$((2 * tile_h))" ] || fail "the themes' sheet is $size, not $((8 * tile_w))x$((2 * tile_h))"
questions=() checks=()
BANDS_TOP="0 0 800 10"
PICTURE_MIDDLE="450 160 280 280"  # inside every bubble picture of the sample, whatever its size
for tile in 0 2 3 8 10 11; do
  # shellcheck disable=SC2086
  ask "colours $tile $(area $BANDS_TOP)" "[ \$n = 1 ] | tile $tile shows the background's red band, not the theme's ground"
done
for column in 0 2 3; do
  # shellcheck disable=SC2086
  ask "changed 0 $column 1 $column $(area $PICTURE_MIDDLE)" "[ \$n -le 10 ] | screen $column's bubble picture differs between the themes"
  ask "changed 0 $column 1 $column $(area $BANDS_TOP)" "[ \$n -gt 1000 ] | screen $column has the same ground in both themes"
done
for row in 0 1; do
  # shellcheck disable=SC2086
  ask "changed $row 1 $row 0 $(area $(caption 124))" "[ \$n -gt 1000 ] | row $row: pointing at Install does not highlight it"
done
# The right end of each caption's room holds its text; the room's left part, where a
# left-aligned caption starts, holds the short ones' ends only (Exit: one word).
for tile in 0 8; do
  # shellcheck disable=SC2086
  ask "colours $tile $(area 296 134 40 32)" "[ \$n -gt 2 ] | tile $tile: the Install caption does not end at the right edge"
  ask "colours $tile $(area 97 474 60 32)" "[ \$n = 1 ] | tile $tile: the Exit caption starts at the left"
done
answer "$themes"
echo "contrast themes in Hebrew: $size, the theme's ground, the pictures kept, a highlight where pointed, texts from the right"
