#!/usr/bin/env bash
# scripts/make-iso on the sample disc: the image holds every file under its own name
# in the Joliet tree that Windows reads (Unicode names, a name longer than Joliet's
# 64 characters) and in the Rock Ridge tree, autorun.inf at its root, the label from
# AppName or the argument, the files the menu reads laid out in the order it reads
# them; its extracted copy is the disc byte for byte, the Windows
# checker finds no error on it, and the menu starts from it. Discs with errors get no
# image unless --force, names the image cannot hold get none at all.
#
# Needs what the black-box scenarios need (harness.sh), and CHECK_DISC_EXE (the
# Windows checker) and SAMPLE_BIN (the sample's programs).
# shellcheck source=../blackbox/lib/harness.sh
source "$KESTRIX_SOURCE/tests/blackbox/lib/harness.sh"
: "${CHECK_DISC_EXE:?the Windows checker}" "${SAMPLE_BIN:?the folder of the sample programs}"
export LC_ALL=C.UTF-8
make_iso=$KESTRIX_SOURCE/scripts/make-iso

# The sample disc as scripts/run stages it, with documents under Unicode names.
source_disc=$BB_TMP/sample
cp -r "$KESTRIX_SOURCE/sample/disc" "$source_disc"
cp "$KESTRIX_EXE" "$source_disc/Kestrix.exe"
cp "$SAMPLE_BIN/setup.exe" "$source_disc/"
mkdir -p "$source_disc/programs" "$source_disc/docs/Übersicht für Käufer"
for program in kestrix register update; do cp "$SAMPLE_BIN/$program.exe" "$source_disc/programs/"; done
unicode_name="docs/Übersicht für Käufer/概要 – Kestrix Studio 5.txt"
long_name="docs/$(printf 'Kestrix Studio 5 - a document name longer than Joliet allows without its long-names rule.txt')"
echo "Unicode" >"$source_disc/$unicode_name"
echo "long" >"$source_disc/$long_name"
(( ${#long_name} - 5 > 64 )) || bb_fail "the long name is not longer than 64 characters"

image=$BB_TMP/sample.iso
"$make_iso" "$source_disc" "$image" 2>"$BB_TMP/make-iso.log" || { cat "$BB_TMP/make-iso.log" >&2; bb_fail "make-iso of the sample disc"; }

# files TREE: every file of the image's TREE ("norock": Joliet, "any": Rock Ridge), one a line.
files() {
  xorriso -read_fs "$1" -indev "$image" -find / -type f 2>/dev/null | sed "s|^'/||; s|'\$||" | sort
}
expected=$(cd "$source_disc" && find . -type f | sed 's|^\./||' | sort)
for tree in norock any; do
  listed=$(files "$tree")
  [ "$listed" = "$expected" ] || bb_fail "the image's files ($tree) differ from the disc's:
$(diff <(echo "$expected") <(echo "$listed"))"
done
grep -qx "$unicode_name" <<<"$listed" || bb_fail "no $unicode_name in the image"
grep -qx autorun.inf <<<"$listed" || bb_fail "no autorun.inf at the image's root"

# The labels: ISO 9660's and Joliet's volume identifiers.
# labels IMAGE: "PVD|JOLIET", the two volume identifiers without their padding.
labels() {
  "$PYTHON3" - "$1" <<'PY'
import sys
with open(sys.argv[1], "rb") as f:
    f.seek(16 * 2048)
    found = {}
    while True:
        sector = f.read(2048)
        kind = sector[0]
        if kind == 255 or sector[1:6] != b"CD001":
            break
        if kind == 1:
            found["pvd"] = sector[40:72].decode("utf-8").rstrip(" ")
        if kind == 2 and sector[88:91] in (b"%/@", b"%/C", b"%/E"):
            found["joliet"] = sector[40:72].decode("utf-16-be").rstrip(" ")
print(f"{found.get('pvd')}|{found.get('joliet')}")
PY
}
PYTHON3=/usr/bin/python3
[ "$(labels "$image")" = "Kestrix Studio 5|Kestrix Studio 5" ] || bb_fail "label from AppName: $(labels "$image")"
"$make_iso" "$source_disc" "$BB_TMP/labelled.iso" "Über Kestrix Studio 5 – Edition" 2>/dev/null || bb_fail "make-iso with a label"
[ "$(labels "$BB_TMP/labelled.iso")" = "Über Kestrix Stu|Über Kestrix Stu" ] || bb_fail "label cut: $(labels "$BB_TMP/labelled.iso")"
rm "$BB_TMP/labelled.iso"

# The layout for the drive: what the menu reads from its start on lies in one sweep,
# in the order it is read (autorun.inf first, as Windows reads it at insertion);
# every other file after it.
# The sample's language files, whichever it has, come in their names' order.
mapfile -t language_files < <(cd "$source_disc" && ls Kestrix.*.ini | LC_ALL=C sort -f)
(( ${#language_files[@]} >= 3 )) || bb_fail "the sample disc has ${#language_files[@]} language files"
read_order=(autorun.inf Kestrix.exe Kestrix.ini "${language_files[@]}" pictures/product.jpg
  pictures/gazetta.jpg pictures/newsletter.jpg pictures/prgtest.jpg pictures/registry.jpg pictures/shop.jpg
  pictures/support.jpg pictures/support_forum.jpg pictures/update_checker.jpg
  trial/trial1.jpg trial/trial2.jpg trial/trial3.jpg trial/trial4.jpg trial/trial5.jpg trial/trial6.jpg)
# "START BLOCKS PATH" of each file, by place on the image.
xorriso -indev "$image" -find / -type f -exec report_lba -- 2>/dev/null |
  sed -n "s|^File data lba: *[0-9]* *, *\([0-9]*\) *, *\([0-9]*\) *,[^']*'/\(.*\)'\$|\1 \2 \3|p" | sort -n >"$BB_TMP/layout"
laid_out=$(head -n ${#read_order[@]} "$BB_TMP/layout" | cut -d' ' -f3-)
[ "$laid_out" = "$(printf '%s\n' "${read_order[@]}")" ] || bb_fail "the image's first files are not in reading order:
$(diff <(printf '%s\n' "${read_order[@]}") <(echo "$laid_out"))"
gaps=$(head -n ${#read_order[@]} "$BB_TMP/layout" | awk 'NR > 1 && $1 != end { print $3 } { end = $1 + $2 }')
[ -z "$gaps" ] || bb_fail "files of the start not right after the one before on the image: $gaps"

# Discs the image refuses.  change to a copy | options | exit code | image made
refusals=(
  "rm pictures/product.jpg||1|no"
  "rm pictures/product.jpg|--force|0|yes"
  "rm Kestrix.ini||1|no"
  "touch docs/$(printf 'x%.0s' $(seq 104)).txt|--force|1|no"
  "touch docs/notes:draft.txt|--force|1|no"
)
for case in "${refusals[@]}"; do
  IFS='|' read -r change options want made <<<"$case"
  copy=$BB_TMP/refused
  rm -rf "$copy" "$BB_TMP/refused.iso"
  cp -r "$source_disc" "$copy"
  (cd "$copy" && ${change%% *} "${change#* }")
  got=0
  # shellcheck disable=SC2086  # options: none or one word
  "$make_iso" $options "$copy" "$BB_TMP/refused.iso" 2>"$BB_TMP/refused.log" || got=$?
  [ "$got" = "$want" ] || { cat "$BB_TMP/refused.log" >&2; bb_fail "make-iso $options after '$change': exit $got, not $want"; }
  if [ -e "$BB_TMP/refused.iso" ]; then is_made=yes; else is_made=no; fi
  [ "$is_made" = "$made" ] || bb_fail "make-iso $options after '$change': image made: $is_made"
  [ ! -e "$BB_TMP/refused.iso.part" ] || bb_fail "make-iso after '$change' left a part-made image"
done
bb_log "refusals checked"

# The extracted image, from the tree Windows reads, is the disc.
xorriso -read_fs norock -osirrox on -indev "$image" -extract / "$BB_DISC" >/dev/null 2>&1 ||
  bb_fail "the image could not be extracted"
diff -r "$source_disc" "$BB_DISC" >&2 || bb_fail "the extracted image differs from the disc"
chmod -R u+w "$BB_DISC"  # the clean-up removes it

# The Windows checker on the extracted copy, by its drive letter.
bb_map_drive
"$BB_WINE" "$CHECK_DISC_EXE" -q "$(bb_drive_path '')" </dev/null >"$BB_TMP/check.out" 2>&1 ||
  { cat "$BB_TMP/check.out" >&2; bb_fail "check-disc.exe finds errors on the extracted image"; }
grep -q "check-disc: 0 errors" "$BB_TMP/check.out" || bb_fail "check-disc.exe on the extracted image: $(cat "$BB_TMP/check.out")"

# The menu from the extracted copy: the sample's main screen with its product picture.
bb_start
bb_wait_window "Kestrix Studio 5"
# Two points of the product picture, the red box and the light ground, where the
# screen shows it (the picture area's top-left corner is 386,115).
looks=()
for point in "125 85" "20 20"; do
  read -r x y <<<"$point"
  looks+=("$((386 + x)) $((115 + y)) $(/usr/bin/convert "$BB_DISC/pictures/product.jpg" -crop "1x1+$x+$y" -depth 8 \
    -format '%[fx:int(255*r)] %[fx:int(255*g)] %[fx:int(255*b)]' info:)")
done
bb_expect "the main screen from the extracted image" 5 "${looks[@]}"
bb_click 200 $((464 + 26))
bb_expect_exit 0 5
bb_log "the menu started from the extracted image"
