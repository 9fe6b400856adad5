#!/usr/bin/env bash
# The sample disc's programs under Wine: the setup's silent installation (files,
# registry value in the 32-bit view, exit codes) and the update checker's /auto.
# Needs SAMPLE_BIN (the built programs), WINEPREFIX and, for the window, DISPLAY.
set -euo pipefail
: "${SAMPLE_BIN:?}" "${WINEPREFIX:?}"
WINE64=${WINE64:-/usr/lib/wine/wine64}
export WINEDEBUG=-all

KEY='HKLM\Software\VELTRANO\Kestrix Studio 5'
work=$(mktemp -d)
target_name="kestrix-sample-test-$$"
target_unix="$WINEPREFIX/drive_c/$target_name"
failures=0

fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
wine() { "$WINE64" "$@" </dev/null 2>/dev/null; }
install_path() {  # the InstallPath value in the given view, or nothing
  wine reg query "$KEY" /v InstallPath "$@" | tr -d '\r' | sed -n 's/^ *InstallPath *REG_SZ *//p'
}

# The menu's tests share the prefix: leave the installation state as we found it.
saved=$(install_path /reg:32 || true)
restore() {
  if [ -n "$saved" ]; then wine reg add "$KEY" /v InstallPath /t REG_SZ /d "$saved" /f /reg:32 >/dev/null
  else wine reg delete "$KEY" /v InstallPath /f /reg:32 >/dev/null || true; fi
  rm -rf "$work" "$target_unix"
}
trap restore EXIT

# A disc with the setup and the product's programs.
mkdir -p "$work/disc/programs"
cp "$SAMPLE_BIN/setup.exe" "$work/disc/"
cp "$SAMPLE_BIN"/{kestrix,register,update}.exe "$work/disc/programs/"
setup() { local rc=0; wine "$work/disc/setup.exe" "$@" || rc=$?; echo "$rc"; }

# Silent installation into a folder with blanks in its name.
wine reg add "$KEY" /v InstallPath /t REG_SZ /d 'C:\before' /f /reg:32 >/dev/null
rc=$(setup /S "/D=C:\\$target_name\\Kestrix Studio 5")
[ "$rc" = 0 ] || fail "silent setup: exit code $rc, expected 0"
for f in kestrix register update; do
  cmp -s "$work/disc/programs/$f.exe" "$target_unix/Kestrix Studio 5/$f.exe" || fail "silent setup: $f.exe not copied"
done
got=$(install_path /reg:32 || true)
[ "$got" = "C:\\$target_name\\Kestrix Studio 5" ] || fail "silent setup: InstallPath is '$got'"
[ -z "$(install_path /reg:64 || true)" ] || fail "silent setup: InstallPath written to the 64-bit view"

# A trailing backslash is not recorded.
rc=$(setup /S "/D=C:\\$target_name\\Second\\")
got=$(install_path /reg:32 || true)
[ "$rc" = 0 ] && [ "$got" = "C:\\$target_name\\Second" ] || fail "trailing backslash: exit $rc, InstallPath '$got'"

# A folder that is not a complete path: nothing installed, nothing recorded.
wine reg add "$KEY" /v InstallPath /t REG_SZ /d 'C:\before' /f /reg:32 >/dev/null
for folder in 'relative\folder' 'C:drive-relative'; do
  rc=$(setup /S "/D=$folder")
  [ "$rc" = 2 ] || fail "folder '$folder': exit code $rc, expected 2"
done
[ "$(install_path /reg:32)" = 'C:\before' ] || fail "incomplete folder: InstallPath changed"

# A program missing from the disc: the installation fails before it is recorded.
rm "$work/disc/programs/update.exe"
rc=$(setup /S "/D=C:\\$target_name\\Broken")
[ "$rc" = 2 ] || fail "missing program: exit code $rc, expected 2"
[ "$(install_path /reg:32)" = 'C:\before' ] || fail "missing program: InstallPath changed"

# The update checker with /auto ends by itself.
if [ -n "${DISPLAY:-}" ]; then
  start=$(date +%s)
  rc=0; timeout 20 "$WINE64" "$SAMPLE_BIN/update.exe" /check /beta /auto </dev/null 2>/dev/null || rc=$?
  took=$(($(date +%s) - start))
  [ "$rc" = 0 ] || fail "update /auto: exit code $rc"
  [ "$took" -ge 4 ] || fail "update /auto: closed after ${took}s, before showing its answer"
fi

[ "$failures" = 0 ] && echo "sample programs: all checks passed"
exit $((failures > 0))
