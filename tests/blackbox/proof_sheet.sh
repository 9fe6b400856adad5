#!/usr/bin/env bash
# The authors' proof sheet of the sample disc (scripts/proof): its size follows from
# the screens and buttons the sample shows, and every panel differs from its
# screen's resting panel exactly where that state differs: the picture area for a
# button with a picture, the info box for a button with an info text, the caption
# of an enabled button (a disabled one keeps its look when pointed at).
#
# Needs KESTRIX_EXE, KESTRIX_SOURCE and WINEPREFIX (set by CTest and scripts/test).
set -euo pipefail
: "${KESTRIX_EXE:?the Linux path of Kestrix.exe}"
: "${KESTRIX_SOURCE:?the source tree}"
: "${WINEPREFIX:?a private Wine prefix}"
CONVERT=/usr/bin/convert COMPARE=/usr/bin/compare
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

"$CONVERT" "$sheet" -crop "${tile_w}x${tile_h}" +repage "$tmp/tile-%02d.png"

# region ROW COLUMN LEFT TOP WIDTH HEIGHT: a region of a panel, in the screen's own
# pixels (the panels show the screens at three quarters).
region() {
  local file
  file=$tmp/r-$1-$2-$3-$4.png
  "$CONVERT" "$tmp/tile-$(printf %02d $(($1 * 8 + $2))).png" \
    -crop "$(($5 * 3 / 4))x$(($6 * 3 / 4))+$((4 + $3 * 3 / 4))+$((4 + $4 * 3 / 4))" +repage "$file"
  printf '%s\n' "$file"
}

# changed ROW COLUMN AREA: how many pixels of AREA differ from the resting panel.
changed() {
  local row=$1 column=$2 a b
  shift 2
  a=$(region "$row" 0 "$@") b=$(region "$row" "$column" "$@")
  "$COMPARE" -metric AE -fuzz 6% "$a" "$b" null: 2>&1 | cut -d' ' -f1 || true
}

BUBBLE="386 115 414 404"
INFO="408 520 385 65"
caption() { echo "97 $1 243 52"; }

# expect ROW COLUMN NAME TOP PICTURE INFO CAPTION: what pointing at the button at
# TOP changes (1) and leaves (0), against the screen at rest.
expect() {
  local row=$1 column=$2 name=$3 top=$4 n
  shift 4
  local -a want=("$@") areas=("$BUBBLE" "$INFO" "$(caption "$top")") what=(picture "info text" caption)
  for i in 0 1 2; do
    # shellcheck disable=SC2086
    n=$(changed "$row" "$column" ${areas[$i]})
    if [ "${want[$i]}" = 1 ]; then
      [ "$n" -gt 50 ] || fail "$name: the ${what[$i]} is as at rest ($n pixels differ)"
    else
      [ "$n" -le 10 ] || fail "$name: the ${what[$i]} changed ($n pixels differ)"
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
  n=$("$COMPARE" -metric AE -fuzz 6% "$(region "$a" 0 $BUBBLE)" "$(region "$b" 0 $BUBBLE)" null: 2>&1 | cut -d' ' -f1 || true)
  [ "$n" -gt 200 ] || fail "the resting panels of rows $a and $b show the same picture"
done

# Places without a state stay empty; every panel carries its label.
for index in 7 14 15; do
  colours=$("$CONVERT" "$tmp/tile-$(printf %02d "$index").png" -format %k info:)
  [ "$colours" = 1 ] || fail "tile $index should be empty, it has $colours colours"
done
for index in 0 1 2 3 4 5 6 8 9 10 11 12 13 16 17 18 19 20 21 22 23; do
  colours=$("$CONVERT" "$tmp/tile-$(printf %02d $index).png" -crop "600x28+4+454" +repage -format %k info:)
  [ "$colours" -gt 2 ] || fail "panel $index has no label"
done
echo "proof sheet: $size, every state where it belongs"
