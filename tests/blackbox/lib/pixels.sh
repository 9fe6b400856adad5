# Looking at the screen: screenshots of a window's client area, its pixels, red
# captions, ink in a box and pictures compared. Sourced by harness.sh.

# ---- pixels ----

# shellcheck source=../../../scripts/lib/screen_grab.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../../scripts/lib/screen_grab.sh"

# bb_shot: a screenshot of BB_WIN's client area (the window must lie on the display)
# as raw RGB bytes, BB_SHOT_W pixels a row; bb_pixel reads it without another
# process of ImageMagick, whose start-up would dominate every look at the screen.
bb_shot() {
  kestrix_screen_grab "$BB_X" "$BB_Y" "$BB_SHOT_W" "$BB_SHOT_H" "$BB_TMP/shot.rgb"
}

# bb_pixel X Y: "R G B" of client point X,Y in the last screenshot.
bb_pixel() {
  local r g b
  read -r r g b < <(od -An -tu1 -j $(( ($2 * BB_SHOT_W + $1) * 3 )) -N3 "$BB_TMP/shot.rgb")
  echo "$r $g $b"
}

# bb_near "R G B" "R G B" [TOLERANCE]: each channel within TOLERANCE (JPEG is lossy).
bb_near() {
  local a b tolerance=${3:-16} i d
  read -r -a a <<<"$1"
  read -r -a b <<<"$2"
  for i in 0 1 2; do
    d=$(( a[i] - b[i] ))
    (( d <= tolerance && d >= -tolerance )) || return 1
  done
}

# Looks of a glyph pixel: the resting glyphs are greys, the hovered ones red.
bb_is_grey() {
  local r g b
  read -r r g b <<<"$1"
  (( r < 235 )) && bb_near "$r $g $b" "$r $r $r" 20
}
bb_is_red() {
  local r g b
  read -r r g b <<<"$1"
  (( r > 150 && g < 90 && b < 90 ))
}

# bb_ink X Y W H: "WIDTH DARKEST" of client area X,Y,W,H in the last screenshot: the
# width of what is drawn there on the white ground (0 for nothing), and its darkest
# grey level (0 to 255).
bb_ink() {
  local box darkest
  read -r box darkest < <("$BB_CONVERT" -size "${BB_SHOT_W}x$BB_SHOT_H" -depth 8 "rgb:$BB_TMP/shot.rgb" \
    -crop "$3x$4+$1+$2" +repage -colorspace gray -fuzz 20% -format '%@ %[fx:int(255*minima)]\n' info: 2>/dev/null)
  echo "${box%%x*} $darkest"
}

# bb_caption_ink TOP: bb_ink of the caption of the button at TOP, right of its glyph;
# right of x 286 the background's arcs begin.
bb_caption_ink() { bb_ink 97 "$1" 190 52; }

# A look is "X Y R G B" (that colour, within the tolerance) or "X Y PREDICATE" (a
# function given "R G B", such as bb_is_red) for client point X,Y; "caption TOP
# PREDICATE" (a function given bb_caption_ink of the button at TOP); or "ink X Y W H
# PREDICATE" (a function given bb_ink of that area).

# bb_looks LOOK...: takes one screenshot and tests every look; BB_SEEN tells what
# the first failing look saw.
bb_looks() {
  local look words seen
  bb_shot
  for look in "$@"; do
    read -r -a words <<<"$look"
    case ${words[0]} in
      caption) seen=$(bb_caption_ink "${words[1]}") ;;
      ink) seen=$(bb_ink "${words[@]:1:4}"); words=("ink" "${words[*]:1:4}" "${words[5]}") ;;
      *) seen=$(bb_pixel "${words[0]}" "${words[1]}") ;;
    esac
    if [[ ${words[2]} == [0-9]* ]]; then
      bb_near "$seen" "${words[*]:2}" && continue
    else
      "${words[2]}" "$seen" && continue
    fi
    BB_SEEN="${words[0]} ${words[1]} is ($seen), expected ${words[*]:2}"
    return 1
  done
}

# bb_expect WHAT SECONDS LOOK...: waits until one screenshot shows every look.
bb_expect() {
  local what=$1 limit=$2
  shift 2
  BB_SEEN=
  bb_wait_until "$limit" bb_looks "$@" || bb_fail "$what: $BB_SEEN"
}

# bb_bubble PICTURE: the look of the bubble area showing PICTURE.
bb_bubble() { echo "$BB_BUBBLE_X $BB_BUBBLE_Y ${BB_COLOUR[$1]}"; }
