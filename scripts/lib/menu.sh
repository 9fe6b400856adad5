# Driving the menu on an X display, for scripts/run and scripts/proof: finding its
# screens by their window titles, pointing at buttons, saving what is shown. Source
# it after session.sh and lang.sh; needs DISPLAY and MENU_PID (the Wine process of
# the menu).

# shellcheck source=screen_grab.sh
source "$(dirname "${BASH_SOURCE[0]}")/screen_grab.sh"

# The buttons' centres on the screens (client pixels).
BUTTON_X=190
INSTALL_Y=150; REG_Y=208; TEST_Y=266; SUPPORT_Y=324; SHOP_Y=378
FIRST_ROW_Y=154; ROW_PITCH=56; BACK_Y=490
# A place on the bare background, away from every button and label.
REST_X=700; REST_Y=90

# kestrix_menu_titles DISC_DIR [TAG]: sets MAIN, SERVICE and TRIAL to the screens'
# window titles as the menu shows them to a user with the UI language TAG (the
# screens' own names where the disc's settings give none).
kestrix_menu_titles() {
  MAIN=$(kestrix_setting "$1" "${2:-}" MainFrm MainFrm.Caption)
  SERVICE=$(kestrix_setting "$1" "${2:-}" SSFrm SSFrm.Caption)
  TRIAL=$(kestrix_setting "$1" "${2:-}" TBFrm TBFrm.Caption)
  MAIN=${MAIN:-MainFrm} SERVICE=${SERVICE:-SSFrm} TRIAL=${TRIAL:-TBFrm}
}

# kestrix_misc DISC_DIR KEY: the [Misc] value the menu reads from Kestrix.ini, empty
# when missing: for switches, which no language file changes.
kestrix_misc() {
  "$KESTRIX_ROOT/scripts/check-disc" --read Misc "$2" "$1" 2>/dev/null || true
}

# kestrix_setting DISC_DIR TAG SECTION KEY: the value the menu reads for a user with
# the UI language TAG: the language file's, else Kestrix.ini's; empty when neither
# has it. In [Misc] the language file's key counts even when empty; in a screen's
# section an empty value leaves Kestrix.ini's caption.
kestrix_setting() {
  local disc=$1 tag=$2 section=$3 key=$4 file value folder
  file=$(kestrix_language_file "$disc" "$tag")
  if [ -n "$file" ]; then
    # The checker reads a folder's Kestrix.ini: the language file, by that name.
    folder=$(mktemp -d "${TMPDIR:-/tmp}/kestrix-language.XXXXXX")
    ln -s "$(cd "$(dirname "$file")" && pwd -P)/${file##*/}" "$folder/Kestrix.ini"
    if value=$("$KESTRIX_ROOT/scripts/check-disc" --read "$section" "$key" "$folder" 2>/dev/null) &&
      { [ "${section,,}" = misc ] || [ -n "$value" ]; }; then
      rm -rf "$folder"
      printf '%s\n' "$value"
      return 0
    fi
    rm -rf "$folder"
  fi
  "$KESTRIX_ROOT/scripts/check-disc" --read "$section" "$key" "$disc" 2>/dev/null || true
}

# A title as a regular expression that matches exactly it.
title_pattern() {
  printf '^%s$' "$(printf '%s' "$1" | sed 's/[][\.*^$(){}?+|/]/\\&/g')"
}

# The visible windows titled exactly $1, without the program's task bar entry
# (a window without size, 1 x 1 on X, that carries the application title).
visible_windows() {
  local w
  for w in $(xdotool search --onlyvisible --name "$(title_pattern "$1")" 2>/dev/null); do
    [[ $(xdotool getwindowgeometry "$w" 2>/dev/null) == *"Geometry: 1x1"* ]] || echo "$w"
  done
}

# Prints the id of the visible window titled exactly $1, waiting up to 20 s;
# fails when the menu has ended meanwhile.
wait_window() {
  local id
  for _ in $(seq 200); do
    id=$(visible_windows "$1" | head -1 || true)
    [ -n "$id" ] && { printf '%s\n' "$id"; return 0; }
    kill -0 "$MENU_PID" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}

# Waits up to 10 s until no visible window is titled exactly $1.
wait_hidden() {
  for _ in $(seq 100); do
    [ -n "$(visible_windows "$1")" ] || return 0
    sleep 0.1
  done
  return 1
}

# settle ID [X Y]: sets X and Y to the origin of window ID once it has stopped
# moving or, with X Y given, once it stands there (a screen takes the place of
# the one it replaces when it becomes active). Gives up after 10 s.
settle() {
  local px= py= WINDOW SCREEN WIDTH HEIGHT
  for _ in $(seq 50); do
    eval "$(xdotool getwindowgeometry --shell "$1")"
    if [ $# -eq 3 ]; then [ "$X,$Y" = "$2,$3" ] && return 0
    else [ "$X,$Y" = "$px,$py" ] && return 0; fi
    px=$X py=$Y
    sleep 0.2
  done
}

# switched FROM TO: waits until the screen titled TO stands where the main
# screen stood and the one titled FROM has gone; sets X and Y to its origin.
switched() {
  local id
  id=$(wait_window "$2") || return 1
  settle "$id" "$MAIN_X" "$MAIN_Y"
  wait_hidden "$1"
}

# move_to DX DY: the pointer to the screen's point DX,DY. --sync waits for the
# pointer to move: it would wait 15 s for one already there.
move_to() {
  if [ "$(xdotool getmouselocation | cut -d' ' -f1-2)" != "x:$((X + $1)) y:$((Y + $2))" ]; then
    xdotool mousemove --sync $((X + $1)) $((Y + $2))
  fi
}

# point DX DY [click]: moves the pointer to the screen's point DX,DY and waits until
# what the screen shows has changed and then stayed the same for two looks, or for
# about 2 s (pointing that changes nothing). Moving within a screen, the screen
# itself tells a control that the pointer left it: no late leave event to wait for.
point() {
  local before now last= start=$SECONDS
  before=$(screen_hash)
  move_to "$1" "$2"
  if [ "${3:-}" = click ]; then xdotool click 1; fi
  while (( SECONDS - start < 3 )); do
    sleep 0.1
    now=$(screen_hash)
    [ "$now" != "$before" ] && [ "$now" = "$last" ] && return 0
    last=$now
  done
}

# press DX DY: a click at the screen's point DX,DY, for a click whose effect the
# caller waits for itself (another screen shown, the menu's end): no look at the
# screen in between.
press() {
  move_to "$1" "$2"
  xdotool click 1
}

# point_still DX DY: moves the pointer to the screen's point DX,DY and waits until
# what the screen shows stays the same for two looks (up to 3 s): for a place that
# may change nothing, without point's wait for a change.
point_still() {
  local now last=
  move_to "$1" "$2"
  for _ in $(seq 30); do
    sleep 0.1
    now=$(screen_hash)
    [ "$now" = "$last" ] && return 0
    last=$now
  done
}

# A digest of the screen's pixels at X,Y (800 x 600).
screen_hash() {
  kestrix_screen_grab "$X" "$Y" 800 600 - 2>/dev/null | md5sum
}

# capture FILE [WIDTH HEIGHT]: the screen at X,Y (800 x 600 unless told) as a picture.
capture() {
  /usr/bin/import -window root -crop "${2:-800}x${3:-600}+$X+$Y" +repage "$1"
}
