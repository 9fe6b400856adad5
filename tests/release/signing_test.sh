#!/usr/bin/env bash
# Signing as scripts/release does it (scripts/lib/sign.sh), with a throw-away
# certificate authority: both programs verify against that authority and no other,
# a changed byte breaks the signature, signing changes nothing but the signature's
# own fields (the run-from-swap flags and the version resource read the same), the
# signed checker runs, and the signed menu shows its main screen under Wine.
#
# Needs what the black-box scenarios need (harness.sh), and CHECK_DISC_EXE (the
# Windows checker) and KESTRIX_VERSION (this build's version).
# shellcheck source=../blackbox/lib/harness.sh
source "$KESTRIX_SOURCE/tests/blackbox/lib/harness.sh"
source "$KESTRIX_SOURCE/tests/release/lib/throwaway_ca.sh"
source "$KESTRIX_SOURCE/scripts/lib/sign.sh"
: "${CHECK_DISC_EXE:?the Windows checker}" "${KESTRIX_VERSION:?the version of this build}"
PYTHON=/usr/bin/python3
pe() { "$PYTHON" "$KESTRIX_SOURCE/tools/pe/pe_image.py" "$@"; }

keys=$BB_TMP/keys
mkdir -p "$keys"
throwaway_ca "$keys" test
throwaway_ca "$keys" other

# The run-from-swap flags, set here on the copy to sign (by the build's own post-link
# step), so that it is seen that signing keeps them whatever build made the program.
with_run_from_swap() { "$PYTHON" "$KESTRIX_SOURCE/tools/pe/run_from_swap.py" "$1"; }

# program | Linux path of the build's program
programs=("Kestrix.exe $KESTRIX_EXE" "check-disc.exe $CHECK_DISC_EXE")
for entry in "${programs[@]}"; do
  read -r name built <<<"$entry"
  unsigned=$BB_TMP/unsigned-$name signed=$BB_TMP/$name
  cp "$built" "$unsigned"
  with_run_from_swap "$unsigned"
  cp "$unsigned" "$signed"
  kestrix_sign "$keys/test-signer.pem" "$keys/test-signer.key" "$signed" || bb_fail "could not sign $name"

  osslsigncode verify -CAfile "$keys/test-ca.pem" -in "$signed" >"$BB_TMP/verify.log" 2>&1 ||
    { cat "$BB_TMP/verify.log" >&2; bb_fail "$name does not verify against the authority that issued its certificate"; }
  grep -qiE "message digest algorithm *: *sha256" "$BB_TMP/verify.log" || bb_fail "$name is not signed with SHA-256"
  if osslsigncode verify -CAfile "$keys/other-ca.pem" -in "$signed" >/dev/null 2>&1; then
    bb_fail "$name verifies against an authority that did not issue its certificate"
  fi
  cp "$signed" "$BB_TMP/tampered"
  printf '\x5a' | dd of="$BB_TMP/tampered" bs=1 seek=4096 conv=notrunc 2>/dev/null  # in the code
  if osslsigncode verify -CAfile "$keys/test-ca.pem" -in "$BB_TMP/tampered" >/dev/null 2>&1; then
    bb_fail "$name verifies with a byte of its code changed"
  fi

  pe signed-copy "$unsigned" "$signed" || bb_fail "signing changed more of $name than the signature"
  "$PYTHON" - "$KESTRIX_SOURCE/tools/pe" "$signed" "$name" "$KESTRIX_VERSION" <<'PY' || bb_fail "the signed $name lost its run-from-swap flags or its version resource"
import sys
sys.path.insert(0, sys.argv[1])
import pe_image as pe
program, name, version = pe.read(sys.argv[2]), sys.argv[3], sys.argv[4]
assert program.characteristics & pe.RUN_FROM_SWAP == pe.RUN_FROM_SWAP, f"flags {program.characteristics:#x}"
strings = program.version_strings()
expected = {"FileVersion": version, "ProductVersion": version, "OriginalFilename": name, "CompanyName": ""}
wrong = {k: strings.get(k) for k in expected if strings.get(k) != expected[k]}
assert not wrong, f"version resource {wrong}"
PY
  bb_log "$name signed and verified"
done

# The signed checker runs.
printed=$("$BB_WINE" "$BB_TMP/check-disc.exe" --version </dev/null 2>/dev/null | tr -d '\r') ||
  bb_fail "the signed check-disc.exe did not run"
[ "$printed" = "check-disc $KESTRIX_VERSION" ] || bb_fail "the signed check-disc.exe printed [$printed]"

# The signed menu, started from a disc as any other: its main screen with the
# product picture, and Exit.
bb_disc
cp "$BB_TMP/Kestrix.exe" "$BB_DISC/Kestrix.exe"
bb_basic_settings "Signed Menu" | bb_ini
bb_map_drive
bb_start
bb_wait_window MainFrm
bb_expect "the signed menu's main screen" 5 "$(bb_bubble product)" "400 5 bb_is_red"
bb_click 200 $((464 + 26))
bb_expect_exit 0 5
bb_log "the signed menu showed its main screen and closed by Exit"
