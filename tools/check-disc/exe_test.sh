#!/usr/bin/env bash
# check-disc.exe, the checker authors run on Windows, on the sample disc: no errors
# (exit code 0, the summary on standard error), and a misspelt folder found on its
# line (exit code 1). Run from a folder that holds libraries planted under the names
# of system libraries (PLANTED_DIR: the marker libraries of tests/planted), it loads
# none of them, and nothing else from its own folder, also before main.
#   exe_test.sh CHECK_DISC_EXE SOURCE_DIR PLANTED_DIR   (WINE: the loader)
set -euo pipefail
tool=$1 source=$2 planted=$3
wine=${KESTRIX_WINE:-/usr/lib/wine/wine64}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

disc=$tmp/disc
cp -r "$source/sample/disc" "$disc"
printf 'MZ stand-in' >"$disc/Kestrix.exe"
printf 'MZ stand-in' >"$disc/setup.exe"
windows_disc="Z:${disc//\//\\}"

code=0
"$wine" "$tool" -q "$windows_disc" </dev/null >"$tmp/out" 2>"$tmp/err" || code=$?
[ "$code" = 0 ] || { cat "$tmp/out" "$tmp/err" >&2; fail "the sample disc: exit code $code"; }
grep -q '^check-disc: 0 errors, 0 warnings' "$tmp/err" || fail "no summary: $(cat "$tmp/err")"

sed -i 's/^BrowserStdImagePath=pictures/BrowserStdImagePath=pictrues/' "$disc/Kestrix.ini"
line=$(grep -n '^BrowserStdImagePath=' "$disc/Kestrix.ini" | cut -d: -f1)
code=0
"$wine" "$tool" -q "$windows_disc" </dev/null >"$tmp/out" 2>"$tmp/err" || code=$?
[ "$code" = 1 ] || fail "a misspelt folder: exit code $code"
tr -d '\r' <"$tmp/out" | grep -q "Kestrix\.ini:$line: error: no folder \`pictrues\` on the disc" ||
  fail "the misspelt folder is not reported on line $line: $(cat "$tmp/out")"

# The libraries a start-up could ask for before main: a stack canary taken from the
# cryptographic provider loads these three. Wine is told to prefer such native
# libraries, as Windows takes any it finds beside the program.
libraries=(bcrypt crypt32 rsaenh)
beside=$tmp/from-a-stick
mkdir "$beside"
cp "$tool" "$beside/check-disc.exe"
for library in "${libraries[@]}"; do
  [ -f "$planted/$library.dll" ] || fail "$planted/$library.dll is not built"
  cp "$planted/$library.dll" "$beside/"
done
overrides=$(IFS=,; echo "${libraries[*]}")
code=0
# A planted library that is loaded may leave the start-up stuck (it exports nothing).
WINEDEBUG=+loaddll WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-};$overrides=n,b" \
  timeout 60 "$wine" "$beside/check-disc.exe" -q "$windows_disc" </dev/null >"$tmp/out" 2>"$tmp/err" || code=$?
for library in "${libraries[@]}"; do
  [ ! -e "$beside/$library.dll.loaded" ] || fail "loaded $library.dll from its own folder (exit code $code)"
done
grep -q 'trace:loaddll:.*Loaded .*check-disc\.exe' "$tmp/err" || fail "no trace of the loader: $(head -5 "$tmp/err")"
own=$(grep 'trace:loaddll:.*Loaded ' "$tmp/err" | grep -i 'from-a-stick' | grep -vi 'check-disc\.exe' || true)
[ -z "$own" ] || fail "loaded from its own folder: $own"
[ "$code" = 1 ] || fail "from a folder with planted libraries: exit code $code"
echo "check-disc.exe: the sample disc passes, a misspelt folder is found, no planted library is loaded"
