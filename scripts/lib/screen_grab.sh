# Screenshots without ImageMagick's start-up: scripts/lib/screen_grab.c, built with
# the system's C compiler on first use (and again when its source changed) into
# build/probe. Sourced by scripts/lib/menu.sh and by the black-box scenarios.

KESTRIX_SCREEN_GRAB_SOURCE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/screen_grab.c
KESTRIX_SCREEN_GRAB=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)/build/probe/screen_grab

# kestrix_screen_grab X Y WIDTH HEIGHT OUT: that rectangle of the screen as raw RGB
# bytes into the file OUT (- for standard output).
kestrix_screen_grab() {
  if [ ! -x "$KESTRIX_SCREEN_GRAB" ] || [ "$KESTRIX_SCREEN_GRAB_SOURCE" -nt "$KESTRIX_SCREEN_GRAB" ]; then
    kestrix_build_screen_grab || return 1
  fi
  "$KESTRIX_SCREEN_GRAB" "$@"
}

# Sessions side by side may build it at the same moment: each builds a file of its
# own and renames it into place.
kestrix_build_screen_grab() {
  local built
  mkdir -p "$(dirname "$KESTRIX_SCREEN_GRAB")"
  built=$(mktemp "$KESTRIX_SCREEN_GRAB.XXXXXX")
  if gcc -O2 -Wall -Wextra -o "$built" "$KESTRIX_SCREEN_GRAB_SOURCE" -lX11 && chmod 755 "$built"; then
    mv -f "$built" "$KESTRIX_SCREEN_GRAB"
  else
    rm -f "$built"
    echo "scripts/lib/screen_grab.c did not build (gcc and libx11-dev are needed)" >&2
    return 1
  fi
}
