#!/usr/bin/env bash
# Libraries planted beside the menu under the names of system libraries it uses
# (winmm.dll for the hover sound, oleacc.dll for screen readers, msimg32.dll) are
# never loaded: not at its start, not at the first hover, not when another program
# asks for the window's accessible object. Wine is told to prefer such native
# libraries, as Windows would take any library it finds in the program's folder.
# Sessions: bare win32
# shellcheck source=lib/harness.sh
source "$(dirname "$0")/lib/harness.sh"

title="Planting Scenario"
libraries=(winmm oleacc msimg32)
bb_disc
bb_basic_settings "$title" | bb_ini
for library in "${libraries[@]}"; do
  [ -f "$KESTRIX_HELPERS/planted/$library.dll" ] || bb_fail "planted/$library.dll is not built"
  cp "$KESTRIX_HELPERS/planted/$library.dll" "$BB_DISC/"
done
export WINEDLLOVERRIDES="$WINEDLLOVERRIDES;winmm,oleacc,msimg32=n,b"

# The markers work: a library loaded by its full path leaves one.
mkdir "$BB_TMP/control"
cp "$KESTRIX_HELPERS/planted/winmm.dll" "$BB_TMP/control/"
"$BB_WINE" rundll32 "$(bb_winpath "$BB_TMP/control/winmm.dll"),Nothing" </dev/null >/dev/null 2>&1 || true
[ -e "$BB_TMP/control/winmm.dll.loaded" ] || bb_fail "a planted library leaves no marker when loaded"

bb_map_drive
bb_start
bb_wait_window MainFrm
bb_point 200 $((124 + 26))  # Install: the hover sound's library
bb_expect "Install pointed at" 3 "$(bb_bubble product)"
sleep 0.5
"$BB_WINE" "$KESTRIX_HELPERS/ask_accessible.exe" MainFrm </dev/null >>"$BB_TMP/wine.log" 2>&1 ||
  bb_fail "the menu's window gave no accessible object (exit code $?)"
loaded=()
for library in "${libraries[@]}"; do
  [ ! -e "$BB_DISC/$library.dll.loaded" ] || loaded+=("$library.dll")
done
[ ${#loaded[@]} = 0 ] || bb_fail "loaded from the menu's folder: ${loaded[*]}"
bb_log "no planted library was loaded"
bb_click 200 $((464 + 26))
bb_expect_exit 0 5
