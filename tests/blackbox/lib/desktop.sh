# Steps of the black-box scenarios on a desktop with a window manager: task bar
# entries, the active window and where windows first show. Sourced by harness.sh.

# ---- the desktop: task bar, activation, where windows show ----

BB_LIB=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
BB_WATCH_PID=

# bb_taskbar_windows PID: the X windows (decimal) of the Wine process PID that a task
# bar lists: in the root's _NET_CLIENT_LIST, not _NET_WM_STATE_SKIP_TASKBAR.
bb_taskbar_windows() {
  local window
  for window in $(xprop -root _NET_CLIENT_LIST 2>/dev/null | sed -n 's/.*# //p' | tr -d ','); do
    xprop -id "$window" _NET_WM_PID 2>/dev/null | grep -qx "_NET_WM_PID(CARDINAL) = $1" || continue
    xprop -id "$window" _NET_WM_STATE 2>/dev/null | grep -q _NET_WM_STATE_SKIP_TASKBAR && continue
    printf '%d\n' "$window"
  done
}

# bb_client_list PID: "NAME (STATES)" of each window of process PID that the window
# manager manages, for failure messages.
bb_client_list() {
  local window
  for window in $(xprop -root _NET_CLIENT_LIST 2>/dev/null | sed -n 's/.*# //p' | tr -d ','); do
    xprop -id "$window" _NET_WM_PID 2>/dev/null | grep -qx "_NET_WM_PID(CARDINAL) = $1" || continue
    printf '[%s (%s)] ' "$(xdotool getwindowname "$window" 2>/dev/null)" \
      "$(xprop -id "$window" _NET_WM_STATE 2>/dev/null | sed 's/.*= //; s/_NET_WM_STATE_//g; s/.*not found.*//')"
  done
}

# bb_active_window: the X window that the window manager holds active (decimal).
bb_active_window() { xdotool getactivewindow 2>/dev/null; }

# bb_active_is WINDOW: X window WINDOW is the active one.
bb_active_is() { [ "$(bb_active_window)" = "$1" ]; }

# bb_wait_active WINDOW [SECONDS]: waits until X window WINDOW is the active one.
bb_wait_active() {
  local limit=${2:-5}
  bb_wait_until "$limit" bb_active_is "$1" || bb_fail "window $1 ($(xdotool getwindowname "$1" 2>/dev/null)) \
is not activated within $limit s; active: $(xdotool getwindowname "$(bb_active_window)" 2>/dev/null)"
}

# bb_watch_map WINDOW: watches where X window WINDOW shows (lib/mapwatch.py), its
# lines in BB_MAPS; returns once the watch is on. bb_end_watch ends it.
bb_watch_map() {
  BB_MAPS=$BB_TMP/map.$1
  /usr/bin/python3 "$BB_LIB/mapwatch.py" "$1" >"$BB_MAPS" 2>&1 &
  BB_WATCH_PID=$!
  bb_wait_until 5 grep -qx ready "$BB_MAPS" || bb_fail "no watch on window $1: $(cat "$BB_MAPS")"
}
bb_end_watch() {
  [ -z "$BB_WATCH_PID" ] || { kill "$BB_WATCH_PID" 2>/dev/null; wait "$BB_WATCH_PID" 2>/dev/null || true; }
  BB_WATCH_PID=
}

# bb_alt_f4 NAME: Alt+F4 on the visible screen NAME once it takes keys; on a desktop
# the window manager closes the active window, so the screen is activated first.
bb_alt_f4() {
  bb_wait_window "$1" 5
  [ "$BB_SESSION" != desktop ] || xdotool windowactivate "$BB_WIN" 2>/dev/null || true
  bb_wait_focus "$1" self 5
  bb_keys alt+F4
}
