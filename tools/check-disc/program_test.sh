#!/usr/bin/env bash
# check-disc as authors and tools call it: exit codes, the compilers' line form,
# JSON, the notes left out with -q, --read and --version.
#   program_test.sh CHECK_DISC SOURCE_DIR VERSION
set -euo pipefail
tool=$1 source=$2 version=$3
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# expect CODE OUT ARGS...: runs the checker, its output into OUT, and wants exit code CODE.
expect() {
  local want=$1 out=$2 got=0
  shift 2
  "$tool" "$@" >"$out" 2>"$out.err" || got=$?
  [ "$got" = "$want" ] || { cat "$out" "$out.err" >&2; fail "check-disc $* ended with $got, not $want"; }
}

disc=$tmp/disc
cp -r "$source/sample/disc" "$disc"
printf 'MZ stand-in' >"$disc/Kestrix.exe"
printf 'MZ stand-in' >"$disc/setup.exe"

# The sample: notes only, each in the form FILE:LINE: note: TEXT; none with -q.
expect 0 "$tmp/sample" "$disc"
[ -s "$tmp/sample" ] || fail "no notes for the sample disc"
if grep -v -E "^$disc/Kestrix\.ini:[0-9]+: note: " "$tmp/sample"; then fail "a line of another form"; fi
grep -q '^check-disc: 0 errors, 0 warnings$' "$tmp/sample.err" || fail "no summary on standard error"
expect 0 "$tmp/quiet" -q "$disc/"
[ ! -s "$tmp/quiet" ] || fail "-q still prints: $(cat "$tmp/quiet")"

# A fault: exit code 1, the finding on its line.
sed -i 's/^BrowserStdImagePath=pictures/BrowserStdImagePath=pictrues/' "$disc/Kestrix.ini"
line=$(grep -n '^BrowserStdImagePath=' "$disc/Kestrix.ini" | cut -d: -f1)
expect 1 "$tmp/broken" -q "$disc"
grep -q "^$disc/Kestrix\.ini:$line: error: no folder \`pictrues\` on the disc" "$tmp/broken" ||
  fail "the misspelt picture folder is not reported on line $line: $(cat "$tmp/broken")"

# The same findings as JSON.
expect 1 "$tmp/json" --json -q "$disc"
python3 - "$tmp/json" "$tmp/broken" <<'PY' || fail "the JSON findings differ from the text ones"
import json, sys
findings = json.load(open(sys.argv[1]))
lines = open(sys.argv[2]).read().splitlines()
assert [f"{f['file']}:{f['line']}: {f['level']}: {f['message']}" for f in findings] == lines, (findings, lines)
assert all(set(f) == {"file", "line", "level", "message"} for f in findings)
PY

# A language file: one note counts what it leaves untranslated; --verbose names each
# text, with its line in Kestrix.ini. (The sample's own language files are set aside.)
langdisc=$tmp/langdisc
cp -r "$disc" "$langdisc"
rm -f "$langdisc"/Kestrix.*.ini "$langdisc"/kestrix.*.ini
sed -i 's/^BrowserStdImagePath=pictrues/BrowserStdImagePath=pictures/' "$langdisc/Kestrix.ini"
printf '[Misc]\r\nSWInstall=Kestrix installeren\r\n' >"$langdisc/Kestrix.nl.ini"
expect 0 "$tmp/lang" "$langdisc"
grep -q -E "^$langdisc/Kestrix\.nl\.ini:0: note: [0-9]+ texts of Kestrix\.ini are not translated here" "$tmp/lang" ||
  fail "no count of the untranslated texts: $(cat "$tmp/lang")"
expect 0 "$tmp/langv" --verbose "$langdisc"
start=$(grep -n '^SWStart=' "$langdisc/Kestrix.ini" | cut -d: -f1)
grep -q "^$langdisc/Kestrix\.nl\.ini:0: note: \`SWStart\` (Kestrix.ini line $start) is not translated here" "$tmp/langv" ||
  fail "--verbose does not name SWStart: $(cat "$tmp/langv")"
if grep -q "\`SWInstall\` (Kestrix.ini line" "$tmp/langv"; then fail "--verbose names the translated SWInstall"; fi
[ "$(grep -c 'is not translated here' "$tmp/langv")" -eq "$(grep -o -E '[0-9]+ texts of' "$tmp/lang" | cut -d' ' -f1)" ] ||
  fail "--verbose lists another number of texts than the note counts"

# What the menu reads, for scripts.
[ "$("$tool" --read MainFrm MainFrm.Caption "$disc")" = "Kestrix Studio 5" ] || fail "--read of the main screen's caption"
expect 1 "$tmp/read" --read Misc NoSuchKey "$disc"

# The version of this build, as the release's name carries it.
[ "$("$tool" --version)" = "check-disc $version" ] || fail "--version printed [$("$tool" --version)], not $version"
expect 2 "$tmp/version" --version "$disc"

# Nothing to check.
expect 2 "$tmp/none" "$tmp/no-such-folder"
rm "$disc/Kestrix.ini"
expect 2 "$tmp/noini" "$disc"
grep -q "Kestrix.ini:0: error: no settings file" "$tmp/noini" || fail "no settings file not reported"
expect 2 "$tmp/usage" --no-such-option "$disc"
expect 2 "$tmp/usage"
echo "check-disc program: all cases passed"
