# Shared steps of the black-box scenarios. A scenario sources this file, builds a
# disc folder (the program, its settings file, a pictures folder), maps it to a free
# drive letter, starts the program from that drive and looks at it the way a user or
# the system would: windows on the X display, pixels of a screenshot, the registry
# and the exit code. An EXIT trap undoes everything set up here, also after a failure.
#
# Needs KESTRIX_EXE, KESTRIX_HELPERS, DISPLAY and WINEPREFIX (set by scripts/test).
# Client coordinates are pixels of the program's 800 x 600 client area.
#
# Two sessions: "bare" (BB_SESSION unset: Xvfb alone, unmanaged windows, keys go to
# the window under the pointer) and "desktop" (BB_SESSION=desktop: a window manager
# on its own display, managed windows, keys go to the active window), whose display
# and prefix come in KESTRIX_DESKTOP_DISPLAY and KESTRIX_DESKTOP_PREFIX.

set -euo pipefail

BB_SESSION=${BB_SESSION:-bare}
if [ "$BB_SESSION" = desktop ]; then
  export DISPLAY=${KESTRIX_DESKTOP_DISPLAY:?the display of the desktop session}
  export WINEPREFIX=${KESTRIX_DESKTOP_PREFIX:?the Wine prefix of the desktop session}
fi

: "${KESTRIX_EXE:?the Linux path of Kestrix.exe}"
: "${KESTRIX_HELPERS:?the folder of the helper programs}"
: "${DISPLAY:?an X display}"
: "${WINEPREFIX:?a private Wine prefix}"
WINE64=${WINE64:-/usr/lib/wine/wine64}
# The loader of the program under test and of the helpers built with it: the 32-bit
# build's tests name /usr/lib/wine/wine; Wine's own tools (reg, wineboot) stay 64-bit.
BB_WINE=${KESTRIX_WINE:-$WINE64}
WINESERVER=${WINESERVER:-/usr/lib/wine/wineserver}
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=;winealsa.drv=d}
# ImageMagick itself: a wrapper earlier on the PATH may stand in for it.
BB_CONVERT=/usr/bin/convert

BB_TMP=$(mktemp -d "${TMPDIR:-/tmp}/kestrix-bb.XXXXXX")
BB_DISC=$BB_TMP/disc
BB_DRIVE=          # lower-case letter the disc is mapped to
BB_PID=            # the program started last
BB_PIDS=()         # every Wine process started here, for the trap
BB_WIN=            # X window id of the window found last
BB_X=0 BB_Y=0      # its screen position
BB_W=0 BB_H=0      # and size
BB_EXIT=           # exit code of the program, once it has ended
BB_SHOT_W=800 BB_SHOT_H=600  # the client area a screenshot takes (a screen at 100 %)
BB_AT_EXIT=()      # commands the clean-up runs first, for what a scenario changed
# A key of our own below VELTRANO, so that nothing else on the machine is touched.
BB_APPNAME=BlackBox$$
BB_REGKEY="HKLM\\Software\\VELTRANO\\$BB_APPNAME"
BB_START_US=${EPOCHREALTIME/./}
# The session's desktop stays open while the scenario runs, as a user's shell keeps it.
"$BB_WINE" "$KESTRIX_HELPERS/bb_keep_desktop.exe" 1800000 </dev/null >/dev/null 2>&1 &
BB_KEEPER_PID=$!

# Flat colours of the pictures, far from the background's white, greys and reds, so
# that one pixel of the bubble area tells which picture it shows.
declare -A BB_COLOUR=(
  [product]="0 90 255"       [support]="0 170 0"       [prgtest]="255 150 0"
  [registry]="140 0 200"     [shop]="0 200 200"        [gazetta]="150 90 30"
  [newsletter]="240 240 0"   [support_forum]="255 0 200" [update_checker]="90 90 160"
)
BB_PICTURES=pics
# A pixel of the bubble area (left 386, top 115) away from the pictures' labels.
BB_BUBBLE_X=406 BB_BUBBLE_Y=135

bb_log() { printf '[%6.2f s] %s\n' "$(bb_elapsed)" "$*" >&2; }
bb_fail() { printf 'FAIL [%6.2f s]: %s\n' "$(bb_elapsed)" "$*" >&2; exit 1; }
bb_elapsed() {
  local us=$(( ${EPOCHREALTIME/./} - BB_START_US ))
  printf '%d.%02d' $((us / 1000000)) $((us % 1000000 / 10000))
}

# bb_wait_until SECONDS COMMAND...: polls COMMAND until it succeeds; false on timeout.
bb_wait_until() {
  local limit_us=$(( $1 * 1000000 )) start=${EPOCHREALTIME/./}
  shift
  until "$@"; do
    (( ${EPOCHREALTIME/./} - start < limit_us )) || return 1
    sleep 0.05
  done
}

# ---- the disc ----

# bb_disc: the disc folder with the program and the pictures folder BB_PICTURES:
# one 414 x 404 JPEG per name of BB_COLOUR in its flat colour, labelled with its name.
bb_disc() {
  # A copy left running would refuse every start of this scenario.
  if xdotool search --onlyvisible --class '^kestrix\.exe$' >/dev/null 2>&1; then
    bb_fail "another copy of the program is already showing a window on $DISPLAY"
  fi
  mkdir -p "$BB_DISC/$BB_PICTURES"
  cp "$KESTRIX_EXE" "$BB_DISC/Kestrix.exe"
  local name font=/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf args=()
  [ -f "$font" ] && args+=(-font "$font")
  args+=(-gravity center -fill white -pointsize 28 -quality 95)
  # One ImageMagick run for all pictures: its start-up costs more than a picture.
  for name in "${!BB_COLOUR[@]}"; do
    args+=('(' -size 414x404 "xc:rgb(${BB_COLOUR[$name]// /,})" -annotate 0 "$name"
           -write "$BB_DISC/$BB_PICTURES/$name.jpg" +delete ')')
  done
  "$BB_CONVERT" "${args[@]}" xc:black null:
}

# bb_ini < TEXT: the settings file, with the CR LF line ends the disc's editors write.
bb_ini() { sed 's/$/\r/' >"$BB_DISC/Kestrix.ini"; }

# bb_basic_settings TITLE: the [Misc] section of a disc whose main screen shows (the
# product picture in the scenario's pictures, the caption sizes set), titled TITLE;
# for bb_ini.
bb_basic_settings() {
  cat <<EOF
[Misc]
AppName=$BB_APPNAME
AppTitel=$1
BrowserStdImagePath=$BB_PICTURES
BrowserTBImagePath=$BB_PICTURES
CaptionSize=21
PRGTestBtnFontSize=16
SWInstall=Install it
SWStart=Start it
EOF
}

# bb_helper NAME: copies helper NAME.exe into the disc's tools folder.
bb_helper() {
  [ -f "$KESTRIX_HELPERS/$1.exe" ] || bb_fail "helper $1.exe is not built in $KESTRIX_HELPERS"
  mkdir -p "$BB_DISC/tools"
  cp "$KESTRIX_HELPERS/$1.exe" "$BB_DISC/tools/"
}

# bb_winpath PATH: the Windows name of a Linux path (drive Z: is the root).
bb_winpath() { local p=$1; printf 'Z:%s' "${p//\//\\}"; }

# bb_map_drive: maps the first free letter from m to y to the disc; sets BB_DRIVE.
bb_map_drive() {
  local letter
  for letter in m n o p q r s t u v w x y; do
    if ln -s "$BB_DISC" "$WINEPREFIX/dosdevices/$letter:" 2>/dev/null; then
      BB_DRIVE=$letter
      return 0
    fi
  done
  bb_fail "no free drive letter from m to y"
}

bb_unmap_drive() {
  local link=$WINEPREFIX/dosdevices/$BB_DRIVE:
  if [ -n "$BB_DRIVE" ] && [ "$(readlink "$link" 2>/dev/null)" = "$BB_DISC" ]; then rm -f "$link"; fi
}

# bb_drive_path REST: the disc's drive followed by REST, e.g. M:\Kestrix.exe.
bb_drive_path() { printf '%s:\\%s' "${BB_DRIVE^^}" "$1"; }

# ---- the program ----

# bb_start [ARG...]: starts the program from the disc's drive, current folder the
# disc's root, as Explorer's autorun would. The pointer goes to the display's corner
# first: left over a button by an earlier step, it would hover it at once.
bb_start() {
  xdotool mousemove 0 0
  ( cd "$BB_DISC" && exec "$BB_WINE" "$(bb_drive_path Kestrix.exe)" "$@" ) \
    </dev/null >>"$BB_TMP/wine.log" 2>&1 &
  BB_PID=$!
  BB_PIDS+=("$BB_PID")
  BB_EXIT=
}

# bb_spawn_helper NAME [ARG...]: starts helper NAME.exe in the background; its
# process id in BB_HELPER_PID.
bb_spawn_helper() {
  local exe=$KESTRIX_HELPERS/$1.exe
  shift
  [ -f "$exe" ] || bb_fail "helper $exe is not built"
  "$BB_WINE" "$exe" "$@" </dev/null >>"$BB_TMP/wine.log" 2>&1 &
  BB_HELPER_PID=$!
  BB_PIDS+=("$BB_HELPER_PID")
}

# bb_running PID: the process exists and has not ended (a zombie has ended).
bb_running() {
  local state
  state=$(ps -o stat= -p "$1" 2>/dev/null) || return 1
  [[ $state != Z* ]]
}

bb_ended() { ! bb_running "$BB_PID"; }

# bb_program_state: whether the program still runs, or its exit code, for a failure message.
bb_program_state() {
  local code=0
  [ -n "${BB_PID:-}" ] || { echo "no program started"; return; }
  bb_running "$BB_PID" && { echo "the program runs"; return; }
  wait "$BB_PID" 2>/dev/null || code=$?
  echo "the program ended with exit code $code"
}

# bb_wait_exit SECONDS: waits for the program to end; BB_EXIT := its exit code.
bb_wait_exit() {
  bb_wait_until "$1" bb_ended || bb_fail "the program still runs after $1 s"
  BB_EXIT=0
  wait "$BB_PID" || BB_EXIT=$?
}

# bb_expect_exit CODE SECONDS: the program ends within SECONDS with exit code CODE.
bb_expect_exit() {
  bb_wait_exit "$2"
  [ "$BB_EXIT" = "$1" ] || bb_fail "exit code $BB_EXIT, expected $1"
}

# bb_expect_running SECONDS: the program is still running after SECONDS.
bb_expect_running() {
  sleep "$1"
  bb_running "$BB_PID" || bb_fail "the program ended although it should still run"
}

# ---- windows ----

# bb_visible NAME: the ids of the visible windows whose text is NAME (an anchored
# regular expression), leaving out the program's task bar entry: a window without
# size, 1 x 1 on X, that carries the application title.
bb_visible() {
  local id
  for id in $(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null); do
    [[ $(xdotool getwindowgeometry "$id" 2>/dev/null) == *"Geometry: 1x1"* ]] || echo "$id"
  done
}

# bb_find_window NAME: BB_WIN := a visible window whose text is NAME.
bb_find_window() {
  BB_WIN=$(bb_visible "$1" | head -n 1) || true
  [ -n "$BB_WIN" ]
}

# bb_window_exists NAME: a window with text NAME exists, shown or hidden.
bb_window_exists() { xdotool search --name "^$1\$" >/dev/null 2>&1; }

# bb_count_windows NAME: the number of visible windows whose text is NAME.
bb_count_windows() { bb_visible "$1" | wc -l; }

# bb_wait_window NAME [SECONDS]: waits for a visible window NAME; sets BB_WIN and its position.
bb_wait_window() {
  local limit=${2:-10}
  bb_wait_until "$limit" bb_find_window "$1" || bb_fail "no visible window \"$1\" within $limit s ($(bb_program_state))"
  bb_geometry
}

# bb_geometry: BB_X, BB_Y, BB_W, BB_H := the screen position and size of BB_WIN.
bb_geometry() {
  # shellcheck disable=SC2034  # all set by the eval, not all used
  local X Y WIDTH HEIGHT WINDOW SCREEN
  eval "$(xdotool getwindowgeometry --shell "$BB_WIN")"
  BB_X=$X BB_Y=$Y BB_W=$WIDTH BB_H=$HEIGHT
}

# bb_point X Y: the pointer to client point X,Y of BB_WIN.
bb_point() { xdotool mousemove $((BB_X + $1)) $((BB_Y + $2)); }

# bb_click X Y: a left click at client point X,Y.
bb_click() { xdotool mousemove $((BB_X + $1)) $((BB_Y + $2)) sleep 0.1 click 1; }

# bb_drag BUTTON X Y DX DY: presses BUTTON at client X,Y, moves by DX,DY in a few
# steps and releases there; one xdotool run keeps the timing steady.
bb_drag() {
  local button=$1 x=$((BB_X + $2)) y=$((BB_Y + $3)) dx=$4 dy=$5 step moves=()
  for step in 1 2 3 4; do
    moves+=(mousemove $((x + dx * step / 4)) $((y + dy * step / 4)) sleep 0.05)
  done
  xdotool mousemove "$x" "$y" sleep 0.1 mousedown "$button" sleep 0.2 "${moves[@]}" \
    sleep 0.2 mouseup "$button" sleep 0.3
}

# bb_press_return_on NAME [PATTERN]: dismisses the message box NAME (whose message
# matches PATTERN) with the Return key, once it takes keys.
bb_press_return_on() {
  bb_wait_box "$1" "${2:-.}" 10
  bb_keys Return
}

# Keys and focus, the window manager's desktop and pixels have files of their own.
source "$(dirname "${BASH_SOURCE[0]}")/focus.sh"
source "$(dirname "${BASH_SOURCE[0]}")/desktop.sh"
source "$(dirname "${BASH_SOURCE[0]}")/pixels.sh"

# ---- the registry (32-bit view, key of this scenario) ----

bb_reg() { "$WINE64" reg "$@" /reg:32 </dev/null 2>/dev/null | tr -d '\r'; }

# bb_reg_set VALUE DATA: a REG_SZ value under BB_REGKEY.
bb_reg_set() {
  bb_reg add "$BB_REGKEY" /v "$1" /t REG_SZ /d "$2" /f >/dev/null ||
    bb_fail "could not write $BB_REGKEY\\$1"
}

# bb_reg_get VALUE: prints the REG_SZ data of VALUE under BB_REGKEY; false when missing.
bb_reg_get() {
  local out
  out=$(bb_reg query "$BB_REGKEY" /v "$1") || return 1
  sed -n "s/^ *$1 *REG_SZ *//p" <<<"$out"
}

bb_reg_delete() {
  bb_reg delete "$BB_REGKEY" /v "$1" /f >/dev/null || bb_fail "could not delete $BB_REGKEY\\$1"
}

# ---- clean-up ----

bb_cleanup() {
  local status=$? pid stuck='' window step
  for step in "${BB_AT_EXIT[@]}"; do eval "$step" || true; done
  if [ "$status" != 0 ]; then
    echo "--- visible windows ---" >&2
    for window in $(xdotool search --onlyvisible --name '.' 2>/dev/null); do
      echo "$(xdotool getwindowname "$window" 2>/dev/null):" \
        "$(xdotool getwindowgeometry "$window" 2>/dev/null | tr -s '\n ' ' ')" >&2
    done
    echo "--- windows as their programs see them ---" >&2
    bb_probe '*'
    [ -z "$BB_PROBE" ] || echo "$BB_PROBE" >&2
    if [ -s "$BB_TMP/wine.log" ]; then
      echo "--- Wine output ---" >&2
      tail -n 20 "$BB_TMP/wine.log" >&2
    fi
    # A start that showed no window at all: what Wine's processes were doing.
    echo "--- Wine processes (state, kernel wait, age) ---" >&2
    ps -eo pid,stat,wchan:24,etime,args 2>/dev/null | grep -E '\.exe|wineserver' | grep -v grep >&2 || true
  fi
  bb_end_watch
  kill "$BB_KEEPER_PID" 2>/dev/null || true
  wait "$BB_KEEPER_PID" 2>/dev/null || true
  for pid in "${BB_PIDS[@]}"; do bb_running "$pid" && stuck=1; done
  if [ -n "$stuck" ]; then
    # Ends every process of this private prefix, then warms the session again
    # with output away from CTest's pipe.
    "$WINESERVER" -k </dev/null >/dev/null 2>&1 || true
    "$WINESERVER" -p </dev/null >/dev/null 2>&1 || true
    "$WINE64" wineboot </dev/null >/dev/null 2>&1 || true
  fi
  bb_unmap_drive
  "$WINE64" reg delete "$BB_REGKEY" /f /reg:32 </dev/null >/dev/null 2>&1 || true
  rm -rf "$BB_TMP"
  bb_log "done (exit $status)"
}
trap bb_cleanup EXIT
