# Steps of the black-box scenarios that press keys: only into a window and control
# seen to take them (tests/helpers/window_probe.exe tells). Sourced by harness.sh.

# ---- focus and keys ----
# Keys go where the focus is at the moment they arrive, and a click into a field takes
# effect only when its program has handled it. So no scenario types or presses a key
# before window_probe has shown the target window active (and, on a desktop, the
# window manager's active window) with the focus on the control the keys are meant
# for. The probed functions set BB_WIN to the window's X window and BB_X, BB_Y, BB_W,
# BB_H to its client area (the same as its window for the borderless screens; inside
# the frame for captioned windows, whoever draws the frame).

# bb_probe TITLE: BB_PROBE := window_probe's lines for the visible windows whose text
# is TITLE ("*": every titled window); fields as told in tests/helpers/window_probe.cpp.
bb_probe() {
  BB_PROBE=$("$BB_WINE" "$KESTRIX_HELPERS/window_probe.exe" "$1" </dev/null 2>/dev/null) || BB_PROBE=
}

# bb_probed LINE: the BB_ variables := the fields of one line of the probe.
bb_probed() {
  IFS=$'\t' read -r BB_WIN BB_HWND BB_CLASS BB_OWNER BB_ACTIVE BB_FOREGROUND BB_FOCUS BB_FOCUS_CLASS \
    BB_X BB_Y BB_W BB_H BB_ENABLED BB_FOCUS_TEXT BB_BOX_TEXT <<<"$1"
}

# bb_find_probed TITLE TEST...: true when the command TEST succeeds for one of the
# windows TITLE (tried in the probe's order, its fields loaded by bb_probed).
bb_find_probed() {
  local title=$1 line lines
  shift
  bb_probe "$title"
  mapfile -t lines <<<"$BB_PROBE"
  for line in "${lines[@]}"; do
    [ -n "$line" ] || continue
    bb_probed "$line"
    "$@" && return 0
  done
  return 1
}

# bb_probe_summary: what the last probe saw, for a failure message.
bb_probe_summary() {
  [ -n "$BB_PROBE" ] || { echo "no such window"; return; }
  awk -F '\t' '{ printf "[%s active %s foreground %s enabled %s focus %s (%s) \"%s\" box \"%s\"] ", $3, $5, $6, $13, $7, $8, $14, $15 }' <<<"$BB_PROBE"
}

# bb_pointer_inside: the pointer lies in the client area of the probed window.
bb_pointer_inside() {
  local X Y SCREEN WINDOW
  eval "$(xdotool getmouselocation --shell)"
  (( X >= BB_X && X < BB_X + BB_W && Y >= BB_Y && Y < BB_Y + BB_H ))
}

# bb_takes_keys: the probed window gets the keys pressed now. With no window manager
# keys go to the window under the pointer, so the pointer is moved into it first.
bb_takes_keys() {
  bb_pointer_inside || xdotool mousemove $((BB_X + BB_W / 2)) $((BB_Y + BB_H / 2))
  [ "$BB_ACTIVE$BB_FOREGROUND" = 11 ] || return 1
  [ "$BB_SESSION" != desktop ] || bb_active_is "$BB_WIN"
}

# bb_focus_on ID: the probed window, no message box, takes keys with the focus on its
# control ID ("self": on the window itself; "self|1": either).
bb_focus_on() { [ "$BB_CLASS" != "#32770" ] && [[ $BB_FOCUS =~ ^($1)$ ]] && bb_takes_keys; }

# bb_box_says PATTERN: the probed window is a message box whose message matches the
# extended regular expression PATTERN, and it takes keys.
bb_box_says() { [ "$BB_CLASS" = "#32770" ] && [[ $BB_BOX_TEXT =~ $1 ]] && bb_takes_keys; }

# bb_wait_focus TITLE ID [SECONDS]: waits until the window TITLE takes keys with the
# focus on its control ID (see bb_focus_on).
bb_wait_focus() {
  local limit=${3:-10}
  bb_wait_until "$limit" bb_find_probed "$1" bb_focus_on "$2" ||
    bb_fail "no window \"$1\" taking keys at control $2 within $limit s: $(bb_probe_summary)"
}

# bb_wait_box TITLE PATTERN [SECONDS]: waits until a message box TITLE whose message
# matches PATTERN takes keys; another box of the same title is no match.
bb_wait_box() {
  local limit=${3:-10}
  bb_wait_until "$limit" bb_find_probed "$1" bb_box_says "$2" ||
    bb_fail "no message box \"$1\" saying /$2/ within $limit s: $(bb_probe_summary)"
}

# bb_click_field TITLE ID X Y: clicks client point X,Y of the window TITLE, then waits
# until that click has put the focus on its control ID.
bb_click_field() {
  bb_wait_until 10 bb_find_probed "$1" bb_focus_on_any || bb_fail "no window \"$1\": $(bb_probe_summary)"
  xdotool mousemove $((BB_X + $3)) $((BB_Y + $4)) click 1
  bb_wait_focus "$1" "$2" 5
}
bb_focus_on_any() { [ "$BB_CLASS" != "#32770" ]; }

# bb_keys KEY...: presses KEYs into the window of the last bb_wait_focus or bb_wait_box.
bb_keys() {
  bb_pointer_inside || bb_fail "the pointer left \"$BB_WIN\" before the keys $*"
  xdotool key --delay 20 "$@"
}

# bb_type TEXT: types TEXT there.
bb_type() {
  bb_pointer_inside || bb_fail "the pointer left \"$BB_WIN\" before typing"
  xdotool type --delay 10 "$1"
}

# bb_field_text TITLE ID TEXT [SECONDS]: waits until the focused field ID of window
# TITLE holds TEXT (what was typed has arrived).
bb_field_text() {
  local limit=${4:-5}
  bb_wait_until "$limit" bb_find_probed "$1" bb_field_holds "$2" "$3" ||
    bb_fail "field $2 of \"$1\" does not hold \"$3\": $(bb_probe_summary)"
}
bb_field_holds() { bb_focus_on "$1" && [ "$BB_FOCUS_TEXT" = "$2" ]; }

# bb_wait_enabled NAME [SECONDS]: waits until the visible window NAME takes input
# again (a screen is disabled while it waits for a program it started).
bb_wait_enabled() {
  local limit=${2:-10}
  bb_wait_until "$limit" bb_find_probed "$1" bb_is_enabled ||
    bb_fail "window \"$1\" not enabled within $limit s: $(bb_probe_summary)"
}
bb_is_enabled() { [ "$BB_ENABLED" = 1 ]; }
