# Shared set-up for the test, run and bench commands: packages, builds, a private
# Wine prefix and a private X display, and for the tests a second session with a
# window manager (a desktop) and its own prefix. Source it; call kestrix_cleanup on exit.

KESTRIX_ROOT=${KESTRIX_ROOT:-$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)}
KESTRIX_PACKAGES=(
  cmake ninja-build g++ clang libclang-rt-14-dev googletest
  mingw-w64 g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix
  wine wine64 xvfb xdotool x11-utils openbox imagemagick fonts-liberation
  libjpeg62-turbo-dev python3 procps bc libx11-dev
  python3-markdown xorriso osslsigncode openssl
)
export WINEPREFIX=${WINEPREFIX:-$KESTRIX_ROOT/build/wineprefix}
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winealsa.drv=d"
export WINE64=/usr/lib/wine/wine64
KESTRIX_XVFB_PID=
# The desktop session: Xvfb with openbox, windows managed, a prefix of its own.
KESTRIX_DESKTOP_XVFB_PID=
KESTRIX_DESKTOP_WM_PID=
export KESTRIX_DESKTOP_PREFIX=${KESTRIX_DESKTOP_PREFIX:-$KESTRIX_ROOT/build/wineprefix-desktop}

kestrix_log() { printf '== %s\n' "$*" >&2; }

kestrix_install_packages() {
  local missing=()
  for p in "${KESTRIX_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  kestrix_log "installing: ${missing[*]}"
  local sudo=; [ "$(id -u)" -eq 0 ] || sudo=sudo
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get update -q </dev/null >/dev/null
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}" </dev/null >/dev/null
}

kestrix_build() {  # kestrix_build preset...
  for preset in "$@"; do
    kestrix_log "build $preset"
    cmake --preset "$preset" -S "$KESTRIX_ROOT" >/dev/null
    cmake --build --preset "$preset"
  done
}

kestrix_wine() { "$WINE64" "$@" </dev/null; }

kestrix_prefix() {  # kestrix_prefix [MANAGED]: the prefix $WINEPREFIX, made once
  local managed=${1:-N}
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    kestrix_log "creating Wine prefix $WINEPREFIX"
    mkdir -p "$WINEPREFIX"
    kestrix_wine wineboot -i >/dev/null 2>&1 || true
    /usr/lib/wine/wineserver -w
    # Without a window manager Wine waits 2 s on every hide; unmanaged windows avoid
    # it. With one, windows must be managed, or they are never activated.
    kestrix_wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d "$managed" /f >/dev/null 2>&1
    /usr/lib/wine/wineserver -w
  fi
}

kestrix_xvfb() {  # kestrix_xvfb: a private Xvfb on the first free display number; KESTRIX_XVFB := ":N", KESTRIX_XVFB_STARTED := its pid
  local n=91
  while [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ]; do n=$((n + 1)); done
  Xvfb ":$n" -screen 0 1600x1200x24 -nolisten tcp </dev/null >/dev/null 2>&1 &
  KESTRIX_XVFB_STARTED=$!
  KESTRIX_XVFB=":$n"
  for _ in $(seq 50); do DISPLAY=$KESTRIX_XVFB xdpyinfo >/dev/null 2>&1 && return 0; sleep 0.1; done
  kestrix_log "Xvfb did not start"; return 1
}

kestrix_display() {  # the bare session: a private Xvfb, no window manager; sets DISPLAY
  kestrix_xvfb
  KESTRIX_XVFB_PID=$KESTRIX_XVFB_STARTED
  export DISPLAY=$KESTRIX_XVFB
}

# kestrix_desktop: the desktop session beside the bare one: another Xvfb with openbox
# on it, and the prefix KESTRIX_DESKTOP_PREFIX with managed windows, warmed up.
# Exports KESTRIX_DESKTOP_DISPLAY; DISPLAY and WINEPREFIX stay the bare session's.
kestrix_desktop() {
  kestrix_xvfb
  KESTRIX_DESKTOP_XVFB_PID=$KESTRIX_XVFB_STARTED
  export KESTRIX_DESKTOP_DISPLAY=$KESTRIX_XVFB
  DISPLAY=$KESTRIX_DESKTOP_DISPLAY openbox </dev/null >/dev/null 2>&1 &
  KESTRIX_DESKTOP_WM_PID=$!
  local _
  for _ in $(seq 100); do
    DISPLAY=$KESTRIX_DESKTOP_DISPLAY xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.1
  done
  DISPLAY=$KESTRIX_DESKTOP_DISPLAY xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' ||
    { kestrix_log "openbox did not start on $KESTRIX_DESKTOP_DISPLAY"; return 1; }
  WINEPREFIX=$KESTRIX_DESKTOP_PREFIX kestrix_prefix Y
  DISPLAY=$KESTRIX_DESKTOP_DISPLAY WINEPREFIX=$KESTRIX_DESKTOP_PREFIX kestrix_warm_wine
}

kestrix_warm_wine() {
  # Warm the session with output to /dev/null, so that piped commands (CTest)
  # do not wait for Wine's helper processes holding their pipes.
  /usr/lib/wine/wineserver -p </dev/null >/dev/null 2>&1 || true  # already running: fine
  kestrix_wine wineboot >/dev/null 2>&1 || true
}

# kestrix_set_dpi DPI: the display scale the prefix tells every program started
# from now on (LogPixels; 96 is 100 %). kestrix_dpi prints the one set now.
kestrix_set_dpi() {  # a second try when the first meets a wineserver still ending a program
  local _
  for _ in 1 2 3; do
    kestrix_wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null 2>&1 && return 0
    sleep 0.5
  done
  kestrix_log "could not set LogPixels to $1"
  return 1
}
kestrix_dpi() {
  local hex
  hex=$(kestrix_wine reg query 'HKCU\Control Panel\Desktop' /v LogPixels 2>/dev/null | tr -d '\r' |
    sed -n 's/^ *LogPixels *REG_DWORD *0x//p') || hex=  # none in a new prefix: 96
  echo $((16#${hex:-60}))
}

kestrix_cleanup() {
  /usr/lib/wine/wineserver -k </dev/null >/dev/null 2>&1 || true
  if [ -n "$KESTRIX_DESKTOP_XVFB_PID" ]; then
    WINEPREFIX=$KESTRIX_DESKTOP_PREFIX /usr/lib/wine/wineserver -k </dev/null >/dev/null 2>&1 || true
  fi
  local pid
  for pid in "$KESTRIX_DESKTOP_WM_PID" "$KESTRIX_DESKTOP_XVFB_PID" "$KESTRIX_XVFB_PID"; do
    if [ -n "$pid" ]; then kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; fi
  done
}
