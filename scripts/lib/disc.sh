# The sample disc: staging a runnable disc folder from a build, and giving it a
# drive letter in the Wine prefix. Source it after session.sh.

# kestrix_stage_disc preset: prints the staged folder, build/<preset>/disc:
#   sample/disc/* + Kestrix.exe + setup.exe + programs/{kestrix,register,update}.exe
kestrix_stage_disc() {
  local build="$KESTRIX_ROOT/build/$1" disc="$KESTRIX_ROOT/build/$1/disc"
  local need=("$build/Kestrix.exe" "$build/sample/setup.exe")
  for p in kestrix register update; do need+=("$build/sample/$p.exe"); done
  for f in "${need[@]}"; do
    [ -f "$f" ] || { kestrix_log "missing $f: build the preset $1 first"; return 1; }
  done
  [ -f "$KESTRIX_ROOT/sample/disc/pictures/product.jpg" ] ||
    { kestrix_log "the sample pictures are missing: run scripts/gen-assets sample"; return 1; }
  rm -rf "$disc"
  mkdir -p "$disc/programs"
  cp -r "$KESTRIX_ROOT/sample/disc/." "$disc/"
  cp "$build/Kestrix.exe" "$build/sample/setup.exe" "$disc/"
  for p in kestrix register update; do cp "$build/sample/$p.exe" "$disc/programs/"; done
  printf '%s\n' "$disc"
}

# kestrix_map_drive folder [letter...]: gives folder a drive letter in $WINEPREFIX
# and prints the letter (lower case, without colon). Reuses a letter that already
# leads to folder; otherwise takes the first of the given letters (default k, then
# the rest of the alphabet) that names no drive yet.
kestrix_map_drive() {
  local folder devices="$WINEPREFIX/dosdevices" letter
  folder=$(cd "$1" && pwd -P)
  shift
  local letters=("$@")
  [ ${#letters[@]} -gt 0 ] || letters=(k l m n o p q r s t u v w x y d e f g h i j)
  for letter in "${letters[@]}"; do
    if [ -L "$devices/$letter:" ] && [ "$(readlink "$devices/$letter:")" = "$folder" ]; then
      printf '%s\n' "$letter"; return 0
    fi
  done
  for letter in "${letters[@]}"; do
    if [ ! -e "$devices/$letter:" ] && [ ! -L "$devices/$letter:" ]; then
      ln -s "$folder" "$devices/$letter:"
      printf '%s\n' "$letter"; return 0
    fi
  done
  kestrix_log "no free drive letter in $devices"; return 1
}

# kestrix_stage_preview EXE DISC_DIR FOLDER: makes FOLDER the disc DISC_DIR with the
# menu EXE: every entry of DISC_DIR is linked in (nothing of it is copied or
# changed), EXE takes the place of any Kestrix.exe the disc holds.
kestrix_stage_preview() {
  local exe=$1 source folder=$3 entry name
  source=$(cd "$2" && pwd -P) || { kestrix_log "no such folder: $2"; return 1; }
  [ -f "$exe" ] || { kestrix_log "no menu program $exe"; return 1; }
  rm -rf "$folder"
  mkdir -p "$folder"
  for entry in "$source"/* "$source"/.[!.]*; do
    [ -e "$entry" ] || continue
    name=${entry##*/}
    [ "${name,,}" = kestrix.exe ] && continue
    ln -s "$entry" "$folder/$name"
  done
  cp "$exe" "$folder/Kestrix.exe"
}

# kestrix_stage_author_disc preset DISC_DIR: prints build/<preset>/preview, the disc
# DISC_DIR with the menu of this build (kestrix_stage_preview).
kestrix_stage_author_disc() {
  local preview="$KESTRIX_ROOT/build/$1/preview"
  [ -f "$KESTRIX_ROOT/build/$1/Kestrix.exe" ] ||
    { kestrix_log "missing build/$1/Kestrix.exe: build the preset $1 first"; return 1; }
  kestrix_stage_preview "$KESTRIX_ROOT/build/$1/Kestrix.exe" "$2" "$preview" || return 1
  printf '%s\n' "$preview"
}
