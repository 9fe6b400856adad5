#!/usr/bin/env bash
# check-disc.exe, the checker authors run on Windows, on the sample disc: no errors
# (exit code 0, the summary on standard error), and a misspelt folder found on its
# line (exit code 1).   exe_test.sh CHECK_DISC_EXE SOURCE_DIR   (WINE: the loader)
set -euo pipefail
tool=$1 source=$2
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
echo "check-disc.exe: the sample disc passes, a misspelt folder is found"
