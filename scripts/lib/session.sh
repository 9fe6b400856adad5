# Shared set-up for the test, run and bench commands: packages, builds, a private
# Wine prefix and a private X display. Source it; call kestrix_cleanup on exit.

KESTRIX_ROOT=${KESTRIX_ROOT:-$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)}
KESTRIX_PACKAGES=(
  cmake ninja-build g++ clang libclang-rt-14-dev googletest
  mingw-w64 g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix
  wine wine64 xvfb xdotool x11-utils imagemagick fonts-liberation
  libjpeg62-turbo-dev python3 procps bc libx11-dev
)
export WINEPREFIX=${WINEPREFIX:-$KESTRIX_ROOT/build/wineprefix}
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winealsa.drv=d"
export WINE64=/usr/lib/wine/wine64
KESTRIX_XVFB_PID=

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

kestrix_prefix() {
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    kestrix_log "creating Wine prefix $WINEPREFIX"
    mkdir -p "$WINEPREFIX"
    kestrix_wine wineboot -i >/dev/null 2>&1 || true
    /usr/lib/wine/wineserver -w
    # Without a window manager Wine waits 2 s on every hide; unmanaged windows avoid it.
    kestrix_wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f >/dev/null 2>&1
    /usr/lib/wine/wineserver -w
  fi
}

kestrix_display() {  # a private Xvfb on the first free display number
  local n=91
  while [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ]; do n=$((n + 1)); done
  Xvfb ":$n" -screen 0 1600x1200x24 -nolisten tcp </dev/null >/dev/null 2>&1 &
  KESTRIX_XVFB_PID=$!
  export DISPLAY=":$n"
  for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && return 0; sleep 0.1; done
  kestrix_log "Xvfb did not start"; return 1
}

kestrix_warm_wine() {
  # Warm the session with output to /dev/null, so that piped commands (CTest)
  # do not wait for Wine's helper processes holding their pipes.
  /usr/lib/wine/wineserver -p </dev/null >/dev/null 2>&1 || true  # already running: fine
  kestrix_wine wineboot >/dev/null 2>&1 || true
}

kestrix_cleanup() {
  /usr/lib/wine/wineserver -k </dev/null >/dev/null 2>&1 || true
  if [ -n "$KESTRIX_XVFB_PID" ]; then kill "$KESTRIX_XVFB_PID" 2>/dev/null || true; wait "$KESTRIX_XVFB_PID" 2>/dev/null || true; fi
}
