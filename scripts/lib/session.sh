# Shared set-up for the test, run and bench commands: packages, builds, a private
# Wine prefix and a private X display, and for the tests a second session with a
# window manager (a desktop) and its own prefix. Source it; call kestrix_cleanup on exit.

KESTRIX_ROOT=${KESTRIX_ROOT:-$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)}
KESTRIX_PACKAGES=(
  cmake ninja-build g++ clang libclang-rt-14-dev googletest
  mingw-w64 g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix
  wine wine64 xvfb xdotool x11-utils openbox imagemagick fonts-liberation
  libjpeg62-turbo-dev python3 procps bc libx11-dev
  python3-markdown xorriso osslsigncode openssl locales unicode-cldr-core
  fuse3 python3-fusepy
)
# The 32-bit program that ships runs here through Wine's 32-bit loader, which this
# kernel runs only through QEMU's user-mode emulator. The preloader keeps each start
# in seconds: without it QEMU 7.2 takes minutes to place Wine's memory.
KESTRIX_I386_PACKAGES=(
  qemu-user-static wine32:i386 wine32-preloader:i386
  libxrender1:i386 libxrandr2:i386 libxi6:i386 libxcursor1:i386 libxinerama1:i386
  libxcomposite1:i386 libxfixes3:i386 libxxf86vm1:i386 libgnutls30:i386 libdbus-1-3:i386
)
export WINE32=/usr/lib/wine/wine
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
# The Windows UI language: the Linux locales it needs, the environment that gives it.
source "$KESTRIX_ROOT/scripts/lib/lang.sh"

kestrix_install_packages() {
  local missing=() p arch_added=0
  local sudo=; [ "$(id -u)" -eq 0 ] || sudo=sudo
  if ! dpkg --print-foreign-architectures | grep -qx i386; then
    kestrix_log "adding the i386 architecture (Wine's 32-bit loader)"
    $sudo dpkg --add-architecture i386
    arch_added=1
  fi
  for p in "${KESTRIX_PACKAGES[@]}" "${KESTRIX_I386_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  if [ ${#missing[@]} -gt 0 ] || [ $arch_added = 1 ]; then
    kestrix_log "installing: ${missing[*]}"
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get update -q </dev/null >/dev/null
    # New i386 packages may need their amd64 twins at the same version: upgraded here.
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}" \
      </dev/null >/dev/null
  fi
  kestrix_i386_loader
  kestrix_generate_locales "${KESTRIX_TEST_LOCALES[@]}"
}

# kestrix_i386_loader: makes /usr/lib/wine/wine run, registering QEMU for i386
# programs where the kernel cannot run them itself (Debian registers none on amd64).
# Harmless where it can; needs root for the registration.
kestrix_i386_loader() {
  "$WINE32" --version >/dev/null 2>&1 && return 0
  local sudo=; [ "$(id -u)" -eq 0 ] || sudo=sudo
  local binfmt=/proc/sys/fs/binfmt_misc
  [ -e "$binfmt/register" ] || $sudo mount -t binfmt_misc binfmt_misc "$binfmt"
  if [ ! -e "$binfmt/qemu-i386" ]; then
    kestrix_log "registering qemu-i386 for 32-bit programs"
    # The i386 ELF executable's magic and mask; F: the interpreter is opened now, so
    # it works in every mount namespace.
    printf '%s' ':qemu-i386:M::\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x03\x00:\xff\xff\xff\xff\xff\xfe\xfe\x00\xff\xff\xff\xff\xff\xff\xff\xff\xfe\xff\xff\xff:/usr/bin/qemu-i386-static:F' |
      $sudo tee "$binfmt/register" >/dev/null
  fi
  "$WINE32" --version >/dev/null 2>&1 || { kestrix_log "Wine's 32-bit loader does not run"; return 1; }
}

kestrix_build() {  # kestrix_build preset...
  for preset in "$@"; do
    kestrix_log "build $preset"
    cmake --preset "$preset" -S "$KESTRIX_ROOT" >/dev/null
    cmake --build --preset "$preset"
  done
}

kestrix_wine() { "$WINE64" "$@" </dev/null; }

# kestrix_prefix [MANAGED [FROM]]: the prefix $WINEPREFIX, made once; with FROM, a
# prefix no Wine process is using, made as a copy of it (a second instead of a
# wineboot's twenty).
kestrix_prefix() {
  local managed=${1:-N} from=${2:-}
  if [ ! -f "$WINEPREFIX/system.reg" ] && [ -n "$from" ] && [ -f "$from/system.reg" ]; then
    kestrix_log "creating Wine prefix $WINEPREFIX from $from"
    rm -rf "$WINEPREFIX"
    mkdir -p "$(dirname "$WINEPREFIX")"
    # Wine's system folders (1.2 GB) stay shared, as links; everything else, the
    # registry and the users' folders above all, becomes the new prefix's own.
    cp -al "$from" "$WINEPREFIX"
    find "$WINEPREFIX" -type f -links +1 -not -path "$WINEPREFIX/drive_c/windows/system32/*" \
      -not -path "$WINEPREFIX/drive_c/windows/syswow64/*" -not -path "$WINEPREFIX/drive_c/windows/winsxs/*" \
      -exec sh -c 'for f; do cp -p "$f" "$f.own" && mv -f "$f.own" "$f"; done' sh {} +
    kestrix_wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d "$managed" /f >/dev/null 2>&1
    /usr/lib/wine/wineserver -w
  elif [ ! -f "$WINEPREFIX/system.reg" ]; then
    kestrix_log "creating Wine prefix $WINEPREFIX"
    mkdir -p "$WINEPREFIX"
    kestrix_wine wineboot -i >/dev/null 2>&1 || true
    /usr/lib/wine/wineserver -w
    # Without a window manager Wine waits 2 s on every hide; unmanaged windows avoid
    # it. With one, windows must be managed, or they are never activated.
    kestrix_wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d "$managed" /f >/dev/null 2>&1
    /usr/lib/wine/wineserver -w
  elif [ ! -d "$WINEPREFIX/drive_c/windows/syswow64" ]; then
    # Made before Wine's 32-bit loader was installed: it lacks the 32-bit system folder.
    kestrix_log "adding the 32-bit system folder to $WINEPREFIX"
    kestrix_wine wineboot -u >/dev/null 2>&1 || true
    /usr/lib/wine/wineserver -w
  fi
}

kestrix_xvfb() {  # kestrix_xvfb: a private Xvfb on the first free display number; KESTRIX_XVFB := ":N", KESTRIX_XVFB_STARTED := its pid
  local n=91
  while [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ]; do n=$((n + 1)); done
  # An X server resets when its last client leaves, and refuses connections while it
  # does: the first program after the check below then fails to open the display
  # (openbox did, 3 times in 40, measured). -noreset: the server stays as it is.
  Xvfb ":$n" -screen 0 1600x1200x24 -nolisten tcp -noreset </dev/null >/dev/null 2>&1 &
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
  local log="$KESTRIX_ROOT/build/openbox.log" _ state
  mkdir -p "$(dirname "$log")"
  DISPLAY=$KESTRIX_DESKTOP_DISPLAY openbox </dev/null >"$log" 2>&1 &
  KESTRIX_DESKTOP_WM_PID=$!
  # It takes half a second here.
  for _ in $(seq 300); do
    DISPLAY=$KESTRIX_DESKTOP_DISPLAY xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.1
  done
  if ! DISPLAY=$KESTRIX_DESKTOP_DISPLAY xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then
    state=ended
    kill -0 "$KESTRIX_DESKTOP_WM_PID" 2>/dev/null && state="still running: $(ps -o stat=,wchan= -p "$KESTRIX_DESKTOP_WM_PID")"
    kestrix_log "openbox did not start on $KESTRIX_DESKTOP_DISPLAY within 30 s ($state); its output:"
    cat "$log" >&2
    return 1
  fi
  WINEPREFIX=$KESTRIX_DESKTOP_PREFIX kestrix_prefix Y
  DISPLAY=$KESTRIX_DESKTOP_DISPLAY WINEPREFIX=$KESTRIX_DESKTOP_PREFIX kestrix_warm_wine
}

# kestrix_win32_session: the 32-bit build's session beside the others: a bare Xvfb and
# the prefix KESTRIX_WIN32_PREFIX, warmed. Exports KESTRIX_WIN32_DISPLAY.
KESTRIX_WIN32_XVFB_PID=
export KESTRIX_WIN32_PREFIX=${KESTRIX_WIN32_PREFIX:-$KESTRIX_ROOT/build/wineprefix-win32}
kestrix_win32_session() {
  kestrix_xvfb
  KESTRIX_WIN32_XVFB_PID=$KESTRIX_XVFB_STARTED
  export KESTRIX_WIN32_DISPLAY=$KESTRIX_XVFB
  WINEPREFIX=$KESTRIX_WIN32_PREFIX kestrix_prefix N
  DISPLAY=$KESTRIX_WIN32_DISPLAY WINEPREFIX=$KESTRIX_WIN32_PREFIX kestrix_warm_wine
}

kestrix_warm_wine() {
  # Warm the session with output to /dev/null, so that piped commands (CTest)
  # do not wait for Wine's helper processes holding their pipes.
  /usr/lib/wine/wineserver -p </dev/null >/dev/null 2>&1 || true  # already running: fine
  kestrix_wine wineboot >/dev/null 2>&1 || true
}

# kestrix_hold_desktop: keeps the current session's desktop open until its wineserver
# ends (kestrix_cleanup), as a user's shell does. Wine closes a desktop about a second
# after its last program has ended; every scenario would otherwise begin by racing
# that end, or by waiting for a new desktop. Needs the 64-bit build's helpers.
kestrix_hold_desktop() {
  local keeper=$KESTRIX_ROOT/build/win64/tests/bb_keep_desktop.exe
  [ -f "$keeper" ] || return 0
  "$WINE64" "$keeper" </dev/null >/dev/null 2>&1 &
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
  if [ -n "$KESTRIX_WIN32_XVFB_PID" ]; then
    WINEPREFIX=$KESTRIX_WIN32_PREFIX /usr/lib/wine/wineserver -k </dev/null >/dev/null 2>&1 || true
  fi
  local pid
  for pid in "$KESTRIX_DESKTOP_WM_PID" "$KESTRIX_DESKTOP_XVFB_PID" "$KESTRIX_WIN32_XVFB_PID" "$KESTRIX_XVFB_PID"; do
    if [ -n "$pid" ]; then kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; fi
  done
}
