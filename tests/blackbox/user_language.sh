#!/usr/bin/env bash
# One disc for every language: started as a customer whose Windows UI language is
# French, the menu reads Kestrix.fr.ini over Kestrix.ini; a Brazilian customer gets
# the Portuguese file when the disc has none for pt-BR, and Kestrix.ini alone when it
# has no Portuguese file at all. Windows names Chinese and German by region: a
# customer in Taiwan (zh-TW) reads Kestrix.zh-Hant.ini, one in Austria (de-AT)
# Kestrix.de-DE.ini. Read back from the screen: the screens' titles
# (their sections), the program's title (AppTitel, a [Misc] text) and the Install
# button's caption (SWInstall) by its width; the Shop button stays in its place, as
# a language file cannot switch the Support button off. The files come in the
# encodings a disc may use, read in the ANSI code page the customer's system keeps.
# Sessions: bare desktop win32
# shellcheck source=lib/harness.sh
source "$(dirname "$0")/lib/harness.sh"
# shellcheck source=../../scripts/lib/lang.sh
source "${KESTRIX_SOURCE:?the source tree, for the UI language}/scripts/lib/lang.sh"

abort() { bb_click 200 $((464 + 26)); bb_expect_exit 0 5; }
# Given bb_caption_ink's "WIDTH DARKEST": the Install button's caption, short or long.
short_caption() { (( ${1% *} > 10 && ${1% *} < 80 )); }
long_caption() { (( ${1% *} > 150 )); }
drawn() { (( ${1% *} > 10 )); }

# The texts of each file: program title | main screen | service screen | trial
# screen | Install caption (its width class).
declare -A texts=(
  [ini]="Sprachen-Szenario – Menü|Hauptmenü|Service und Support|Testversionen|Setup|short"
  [fr]="Scénario des langues|Menu principal|Service et assistance|Versions d'essai|Installer le logiciel|long"
  [pt]="Cenário de idiomas|Menu inicial|Serviço e suporte|Versões de avaliação|Instalar o programa|long"
  [zhHant]="語言情境|主選單|服務與支援|試用版本|Kestrix Studio 5 安裝程式|long"
  [deDE]="Sprachen-Szenario – Deutschland|Startmenü|Kundendienst|Probierversionen|Jetzt installieren|long"
)

# settings FILE_TEXTS [LINE...]: a settings file's lines with the texts of one file.
settings() {
  local app main service trial install width
  IFS='|' read -r app main service trial install width <<<"$1"
  shift
  printf '%s\n' "[Misc]" "AppTitel=$app" "SWInstall=$install" "SWStart=$install" "$@" \
    "[MainFrm]" "MainFrm.Caption=$main" "[SSFrm]" "SSFrm.Caption=$service" "[TBFrm]" "TBFrm.Caption=$trial"
}

bb_disc
bb_map_drive
# Kestrix.ini in Windows-1252, as old discs have it.
settings "${texts[ini]}" "AppName=$BB_APPNAME" "BrowserStdImagePath=$BB_PICTURES" \
  "BrowserTBImagePath=$BB_PICTURES" "CaptionSize=21" "PRGTestBtnFontSize=16" |
  iconv -f UTF-8 -t CP1252 | bb_ini
# A switch in a language file: read from Kestrix.ini only, the Support button stays.
french() { settings "${texts[fr]}" "SupportBtnEnable=0" | sed 's/$/\r/' >"$BB_DISC/Kestrix.fr.ini"; }
# UTF-16 with its mark, under a name in other letter case.
portuguese() {
  settings "${texts[pt]}" "SupportBtnEnable=0" | sed 's/$/\r/' | iconv -f UTF-8 -t UTF-16 >"$BB_DISC/kestrix.PT.ini"
}

# Files named by script and by region, in UTF-8.
traditional() { settings "${texts[zhHant]}" | sed 's/$/\r/' >"$BB_DISC/Kestrix.zh-Hant.ini"; }
german() { settings "${texts[deDE]}" | sed 's/$/\r/' >"$BB_DISC/Kestrix.de-DE.ini"; }

# start_as TAG: the menu started as a user whose Windows UI language is TAG, once
# the environment is seen to give Wine that language.
start_as() {
  kestrix_ui_language "$1" || bb_fail "no environment for the UI language $1"
  local seen
  seen=$(env "${KESTRIX_LANG_ENV[@]}" "$BB_WINE" "$KESTRIX_HELPERS/ui_languages.exe" </dev/null 2>/dev/null | tr -d '\r')
  [ "${seen%% *}" = "$KESTRIX_UI_TAG" ] ||
    bb_fail "Wine gives the UI languages [$seen] in the environment ${KESTRIX_LANG_ENV[*]}, not $KESTRIX_UI_TAG"
  xdotool mousemove 0 0
  ( cd "$BB_DISC" && exec env "${KESTRIX_LANG_ENV[@]}" "$BB_WINE" "$(bb_drive_path Kestrix.exe)" ) \
    </dev/null >>"$BB_TMP/wine.log" 2>&1 &
  BB_PID=$!
  BB_PIDS+=("$BB_PID")
  BB_EXIT=
}

# UI language | the language files on the disc | the file whose texts show
cases=(
  "fr    french portuguese  fr"
  "pt-BR french portuguese  pt"
  "pt-BR french             ini"
  "zh-TW traditional german zhHant"
  "de-AT traditional german deDE"
)
for case in "${cases[@]}"; do
  read -r -a words <<<"$case"
  tag=${words[0]} shown=${words[-1]}
  rm -f "$BB_DISC/Kestrix.fr.ini" "$BB_DISC/kestrix.PT.ini" "$BB_DISC/Kestrix.zh-Hant.ini" "$BB_DISC/Kestrix.de-DE.ini"
  for file in "${words[@]:1:${#words[@]}-2}"; do "$file"; done
  IFS='|' read -r app main service trial install width <<<"${texts[$shown]}"

  start_as "$tag"
  bb_wait_window "$main"
  bb_log "$tag: main screen \"$main\""
  for title in "$app" "$service" "$trial"; do
    # The sub-screens are made once the menu is idle after its first paint.
    bb_wait_until 5 bb_window_exists "$title" || bb_fail "$tag: no window \"$title\" of the file $shown"
  done
  bb_expect "$tag: the Install caption of the file $shown, the Shop button in its place" 5 \
    "caption 124 ${width}_caption" "caption 298 drawn" "caption 352 drawn"
  abort
  bb_log "$tag with the files [${words[*]:1:${#words[@]}-2}]: the texts of $shown"
done
