#!/usr/bin/env bash
# The author's download as scripts/release makes it:
# - reproducible: a release of this commit, made in a clone of its own, holds the
#   same programs byte for byte as another build of the commit at another path, a
#   build apart, in another time zone and umask (the source tree's own 32-bit build
#   when it is of this commit, as in the test command; else a second clone's
#   release); packed again in another time zone and umask, it is the same zip byte
#   for byte, with the same SHA256SUMS;
# - what it holds: exactly the files the read-me names, the 32-bit programs
#   stripped, without link time, carrying the zip's version in their version
#   resource; the guide and its HTML copy whose links all lead somewhere; a template
#   on which the checker names exactly the files the author must add;
# - signed with --sign: the programs verify against the authority that issued the
#   certificate, and differ from the unsigned release's by the signature alone.
#
#   release_test.sh SOURCE_DIR CHECK_DISC     (CHECK_DISC: the native checker)
set -euo pipefail
source=$1 checker=$2
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib/throwaway_ca.sh"
PYTHON=/usr/bin/python3
tmp=$(mktemp -d "${TMPDIR:-/tmp}/kestrix-release.XXXXXX")
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
log() { echo "== $*" >&2; }

# The commit to release: the working tree's tracked files as they are (a commit
# object made aside, no branch or stash touched), or the last commit when clean.
commit=$(git -C "$source" -c user.name=release-test -c user.email=release-test@localhost stash create)
commit=${commit:-$(git -C "$source" rev-parse HEAD)}

# release CLONE LOG [ARG...]: clones the commit to CLONE and runs scripts/release
# there; OUT is CLONE/out unless ARGs name another.
release() {
  local clone=$1 out=$2
  shift 2
  if [ ! -d "$clone" ]; then
    git clone -q --shared --no-checkout "$source" "$clone"
    git -C "$clone" -c advice.detachedHead=false checkout -q "$commit"
  fi
  env -u SOURCE_DATE_EPOCH "$clone/scripts/release" "$@" "$out" >"$out.log" 2>&1 ||
    { tail -n 30 "$out.log" >&2; fail "scripts/release in $clone failed"; }
}

start=$SECONDS
log "release in clone A (UTC+14, umask 077)"
(umask 077; TZ=Pacific/Kiritimati release "$tmp/a/kestrix" "$tmp/a-out")
a_seconds=$((SECONDS - start))

zips=("$tmp"/a-out/Kestrix-*.zip)
[ ${#zips[@]} = 1 ] && [ -f "${zips[0]}" ] || fail "not one zip in $tmp/a-out: ${zips[*]}"
zip=${zips[0]}
name=$(basename "$zip" .zip)
version=${name#Kestrix-}

# The programs, against another build of the commit: the source tree's own (the test
# command has built it, at its path, in its time zone and umask) when brought up to
# date it is of this version, that is of this commit without uncommitted changes;
# else the release of a second clone, elsewhere.
other=$source/build/win32
if [ -f "$other/build.ninja" ] &&
   cmake --build "$other" --target Kestrix check-disc preview >"$tmp/other-build.log" 2>&1 &&
   [ "$(cat "$other/version.txt")" = "$version" ]; then
  log "programs compared with the source tree's build, $other"
else
  other=$tmp/elsewhere/b/kestrix-clone
  log "release in clone B (UTC, umask 022), ${a_seconds} s later"
  (umask 022; TZ=UTC release "$other" "$tmp/b-out")
  other=$other/build/release
fi
for program in Kestrix.exe check-disc.exe preview.exe; do
  cmp -s "$tmp/a/kestrix/build/release/$program" "$other/$program" ||
    fail "$program of clone A's release differs from $other/$program"
done

# Packed again in clone A (its build up to date), in another time zone and umask.
(umask 022; TZ=UTC release "$tmp/a/kestrix" "$tmp/again-out")
[ -f "$tmp/again-out/$name.zip" ] || fail "packed again: $(ls "$tmp/again-out"), not $name.zip"
# Which entry differs, when the zips do.
unpack() { mkdir -p "$2" && "$PYTHON" -m zipfile -e "$1" "$2"; }
if ! cmp -s "$zip" "$tmp/again-out/$name.zip"; then
  unpack "$zip" "$tmp/diff-a"
  unpack "$tmp/again-out/$name.zip" "$tmp/diff-again"
  diff -r -q "$tmp/diff-a" "$tmp/diff-again" >&2 || true
  fail "the release of $commit packed twice differs"
fi
cmp -s "$tmp/a-out/SHA256SUMS" "$tmp/again-out/SHA256SUMS" || fail "the two SHA256SUMS differ"
(cd "$tmp/a-out" && sha256sum --quiet -c SHA256SUMS) || fail "SHA256SUMS does not match the zip"
log "identical: $name.zip, $(stat -c %s "$zip") bytes, released in ${a_seconds} s"

# ---- what the zip holds

# The version: git describe's form, of the commit released.
[[ $version =~ ^[0-9]+\.[0-9]+\.[0-9]+(-[0-9]+-g([0-9a-f]+))?$ ]] || fail "version [$version] is not of git describe's form"
hash=${BASH_REMATCH[2]}
[ -z "$hash" ] || [[ $commit == "$hash"* ]] || fail "version $version names $hash, not the commit $commit"

kit=$tmp/kit
unpack "$zip" "$kit"
kit=$kit/$name
expected=(
  Kestrix.exe README.txt authoring.html authoring.md check-disc.exe preview.exe
  template/Kestrix.ini template/autorun.inf
  template/pictures/{gazetta,newsletter,prgtest,product,registry,shop,support,support_forum,update_checker}.jpg
  template/trial/trial{1,2,3,4,5,6}.jpg
)
found=$(cd "$kit" && find . -type f | sed 's|^\./||' | sort)
[ "$found" = "$(printf '%s\n' "${expected[@]}" | sort)" ] || fail "the zip holds: $found"
entries=$("$PYTHON" -c 'import sys, zipfile; print("\n".join(zipfile.ZipFile(sys.argv[1]).namelist()))' "$zip")
[ "$(grep -v "^$name/" <<<"$entries")" = "" ] || fail "entries outside the folder $name/"

# The programs: 32-bit, stripped, no link time, our version resource.
for program in Kestrix check-disc preview; do
  "$PYTHON" - "$here/../../tools/pe" "$kit/$program.exe" "$version" "$program" <<'PY' || fail "$program.exe as packed"
import sys
sys.path.insert(0, sys.argv[1])
import pe_image as pe
program = pe.read(sys.argv[2])
version, name = sys.argv[3], sys.argv[4]
assert program.machine == 0x14C, f"machine {program.machine:#x}, not i386"
assert program.symbols == 0 and not any(s.startswith(".debug") for s in program.section_names()), "not stripped"
assert program.time_stamp == 0, f"link time {program.time_stamp}"
assert program.security_directory()[1] == 0, "signed without --sign"
strings = program.version_strings()
expected = {"FileVersion": version, "ProductVersion": version, "ProductName": "Kestrix",
            "OriginalFilename": name + ".exe", "InternalName": name, "CompanyName": ""}
wrong = {k: strings.get(k) for k, v in expected.items() if strings.get(k) != v}
assert not wrong, f"version resource {wrong}, expected {expected}"
PY
done
for build_path in "$tmp/a/kestrix" "$tmp/elsewhere" /work/ /home/; do
  if grep -q -a -F "$build_path" "$kit/Kestrix.exe" "$kit/check-disc.exe" "$kit/preview.exe"; then fail "a build path ($build_path) in a program"; fi
done

# The guide, and its HTML copy: each link to a section finds it.
cmp -s "$kit/authoring.md" "$tmp/a/kestrix/docs/authoring.md" || fail "authoring.md is not the guide"
"$PYTHON" - "$kit/authoring.html" "$version" <<'PY' || fail "authoring.html"
import re, sys
page = open(sys.argv[1], encoding="utf-8").read()
ids = set(re.findall(r'id="([^"]+)"', page))
links = set(re.findall(r'href="#([^"]+)"', page))
assert len(links) >= 5, f"only {len(links)} links to sections"
assert links <= ids, f"links to no section: {sorted(links - ids)}"
assert "<table>" in page and "<pre><code>" in page, "tables or code blocks not rendered"
assert "autoplay" in " ".join(ids), "no AutoPlay section"
assert sys.argv[2] in page, "no version"
PY

# The read-me: Windows line ends, this version, and every file of the zip's top folder.
grep -q $'\r$' "$kit/README.txt" && ! grep -q $'[^\r]$' "$kit/README.txt" || fail "README.txt without CR LF line ends"
grep -q -F "Kestrix $version" "$kit/README.txt" || fail "README.txt does not name version $version"
for file in Kestrix.exe check-disc.exe preview.exe authoring.html authoring.md template; do
  grep -q -F "$file" "$kit/README.txt" || fail "README.txt does not tell what $file is"
done

# The template: the checker names exactly the files the author adds; with them, nothing.
template=$tmp/template
cp -r "$kit/template" "$template"
"$checker" "$template" >"$tmp/template.out" 2>&1 && fail "the checker passes the template without Kestrix.exe and setup.exe"
errors=$(grep -E ': (error|warning): ' "$tmp/template.out" | sed "s|^$template/||") || true
expected_errors="Kestrix.ini:$(grep -n '^SetupFile=' "$template/Kestrix.ini" | cut -d: -f1): error: \`setup.exe\` is not on the disc: the Install button gets Windows' message that it cannot find the setup
Kestrix.exe:0: error: the menu program is not on the disc: Kestrix.exe belongs beside Kestrix.ini"
[ "$errors" = "$expected_errors" ] || fail "the checker on the template says:
$errors"
cp "$kit/Kestrix.exe" "$template/"
printf 'MZ stand-in for the setup' >"$template/setup.exe"
"$checker" -q "$template" >"$tmp/filled.out" 2>&1 || { cat "$tmp/filled.out" >&2; fail "the template with its two files has errors"; }
grep -q '^check-disc: 0 errors, 0 warnings$' "$tmp/filled.out" || fail "the filled template: $(cat "$tmp/filled.out")"

# ---- signed

log "signed release in clone A"
throwaway_ca "$tmp" test
throwaway_ca "$tmp" other
release "$tmp/a/kestrix" "$tmp/signed-out" --sign "$tmp/test-signer.pem" "$tmp/test-signer.key"
signed=$tmp/signed
unpack "$tmp/signed-out/$name.zip" "$signed"
signed=$signed/$name
diff -r -q -x Kestrix.exe -x check-disc.exe -x preview.exe "$kit" "$signed" >&2 ||
  fail "the signed release differs in more than the programs"
for program in Kestrix.exe check-disc.exe preview.exe; do
  osslsigncode verify -CAfile "$tmp/test-ca.pem" -in "$signed/$program" >"$tmp/verify.out" 2>&1 ||
    { cat "$tmp/verify.out" >&2; fail "$program does not verify against the authority that signed it"; }
  if osslsigncode verify -CAfile "$tmp/other-ca.pem" -in "$signed/$program" >/dev/null 2>&1; then
    fail "$program verifies against an authority that did not sign it"
  fi
  "$PYTHON" "$here/../../tools/pe/pe_image.py" signed-copy "$kit/$program" "$signed/$program" || fail "signing changed more of $program than the signature"
done
log "all release checks passed"
