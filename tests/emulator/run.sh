#!/usr/bin/env bash
# tests/emulator/run.sh: the smallest programs that fail under Wine's 32-bit loader
# through QEMU's user-mode emulator ($WINE32) and pass as 64-bit programs under
# wine64 ($WINE64). Each is built for i686 and x86_64 and run both ways; the table
# shows each exit code against the one a Windows system gives (0). Needs the session
# of scripts/lib/session.sh: a display and a prefix (kestrix_prefix, kestrix_display,
# kestrix_warm_wine). Exit code 0 when every 64-bit run passed.
set -uo pipefail
source "$(dirname "$0")/../../scripts/lib/session.sh"
out=$KESTRIX_ROOT/build/emulator
mkdir -p "$out"

build() {  # build NAME LIBRARIES...: NAME-i686.exe and NAME-x86_64.exe in $out
  local name=$1 arch subsystem=
  shift
  [ "$name" = accessible_reader ] && subsystem=-mwindows
  for arch in i686 x86_64; do
    "$arch-w64-mingw32-g++-posix" -std=c++20 -O1 -static $subsystem -o "$out/$name-$arch.exe" \
      "$KESTRIX_ROOT/tests/emulator/$name.cpp" "$@" || return 1
  done
}

loader() { [ "$1" = i686 ] && echo "$WINE32" || echo "$WINE64"; }

# The reader asked once by the test helper ask_accessible.exe of the same build, then
# left to close itself; prints the reader's exit code.
run_reader() {  # run_reader ARCH [keep]
  local arch=$1 wine pid status ask
  wine=$(loader "$arch")
  ask=$KESTRIX_ROOT/build/$([ "$arch" = i686 ] && echo win32 || echo win64)/tests/ask_accessible.exe
  "$wine" "$out/accessible_reader-$arch.exe" ${2:-} </dev/null >/dev/null 2>&1 &
  pid=$!
  for _ in $(seq 150); do xdotool search --name '^ReaderRepro$' >/dev/null 2>&1 && break; sleep 0.1; done
  "$wine" "$ask" ReaderRepro </dev/null >/dev/null 2>&1 || echo "ask_accessible.exe: exit $?" >&2
  status=0
  wait "$pid" || status=$?
  echo "$status"
}

run_program() {  # run_program NAME ARCH [ARGUMENTS]: the program's exit code
  local name=$1 arch=$2 status=0
  shift 2
  timeout 120 "$(loader "$arch")" "$out/$name-$arch.exe" "$@" </dev/null >"$out/$name-$arch.log" 2>&1 || status=$?
  echo "$status"
}

build guard_page || exit 1
build shell_error_in_thread -lshell32 || exit 1
build address_space || exit 1
build accessible_reader -loleacc -lole32 -loleaut32 -luuid || exit 1

failed64=0
row() {  # row CASE CODE32 CODE64
  printf '%-44s %8s %8s\n' "$1" "$2" "$3"
  [ "$3" = 0 ] || failed64=1
}
printf '%-44s %8s %8s\n' "program (0 = as on Windows)" "i686" "x86_64"
row "guard_page" "$(run_program guard_page i686)" "$(run_program guard_page x86_64)"
row "shell_error_in_thread main" "$(run_program shell_error_in_thread i686 main)" \
  "$(run_program shell_error_in_thread x86_64 main)"
row "shell_error_in_thread" "$(run_program shell_error_in_thread i686)" "$(run_program shell_error_in_thread x86_64)"
row "address_space" "$(run_program address_space i686)" "$(run_program address_space x86_64)"
row "accessible_reader, asked once" "$(run_reader i686)" "$(run_reader x86_64)"
row "accessible_reader keep, asked once" "$(run_reader i686 keep)" "$(run_reader x86_64 keep)"
printf '\nWhat the i686 runs printed:\n'
for name in guard_page shell_error_in_thread address_space; do
  printf '%s: %s\n' "$name" "$(grep -v fixme "$out/$name-i686.log" | tr '\n' ' ')"
done
exit $failed64
