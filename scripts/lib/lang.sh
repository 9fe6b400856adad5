# The user's Windows UI language under Wine, and the language file of a disc that
# the menu reads for it. Source it after session.sh.
#
# Wine 8 takes the UI language from the Linux locale of the process it starts
# (measured; docs/wine-findings.md, "The Windows UI language under Wine"): a
# non-empty LC_ALL gives every category, the code pages too, installed or not;
# otherwise the effective
# LC_MESSAGES gives the UI language and the user locale, while LC_CTYPE keeps the
# system locale and the ANSI code page, but only when every category names an
# installed locale: else all of them fall back to en-US. A UI language alone thus
# needs LC_ALL out of the way and the Linux locale generated.

declare -F kestrix_log >/dev/null || kestrix_log() { printf '== %s\n' "$*" >&2; }

# The locales the tests start the menu with (the scenarios, the proof sheet's test).
KESTRIX_TEST_LOCALES=(fr_FR.UTF-8 pt_BR.UTF-8 de_DE.UTF-8 en_US.UTF-8 zh_TW.UTF-8 de_AT.UTF-8 he_IL.UTF-8)

# Where a language has Linux locales in several regions, the one a tag without a
# region means (Windows' default); the others take LL_LL, else the first listed.
declare -A KESTRIX_DEFAULT_REGION=(
  [en]=US [pt]=BR [sr]=RS [sv]=SE [ar]=SA [el]=GR [ca]=ES [zh-Hans]=CN [zh-Hant]=TW [zh]=CN
)

# kestrix_locale_installed NAME: the Linux locale NAME (fr_FR.UTF-8) can be set.
kestrix_locale_installed() {
  local wanted=${1,,} name
  wanted=${wanted/.utf-8/.utf8}
  while read -r name; do
    [ "${name,,}" = "$wanted" ] && return 0
  done < <(locale -a 2>/dev/null)
  return 1
}

# kestrix_generate_locales NAME...: the Linux locales NAME (as /usr/share/i18n/SUPPORTED
# spells them) generated where missing, and kept in /etc/locale.gen, so that a later
# locale-gen keeps them too. Needs root (sudo otherwise) and the package locales.
kestrix_generate_locales() {
  local sudo=; [ "$(id -u)" -eq 0 ] || sudo=sudo
  local name line missing=()
  for name in "$@"; do kestrix_locale_installed "$name" || missing+=("$name"); done
  [ ${#missing[@]} -gt 0 ] || return 0
  local defined=() source
  for name in "${missing[@]}"; do
    line=$(awk -v n="$name" '$1 == n && $2 == "UTF-8" { print; exit }' /usr/share/i18n/SUPPORTED)
    if [ -z "$line" ]; then
      # A region Linux has no locale for (es_419, de_AT's twin en_AT): the language's
      # own locale under the region's name, which is all Wine reads of it.
      source=$(kestrix_locale_source "$name") ||
        { kestrix_log "no Linux locale of the language of $name in /usr/share/i18n/SUPPORTED"; return 1; }
      defined+=("$name $source")
      continue
    fi
    if grep -qx "# *$line" /etc/locale.gen 2>/dev/null; then
      $sudo sed -i "s/^# *$line\$/$line/" /etc/locale.gen
    elif ! grep -qx "$line" /etc/locale.gen 2>/dev/null; then
      printf '%s\n' "$line" | $sudo tee -a /etc/locale.gen >/dev/null
    fi
  done
  kestrix_log "generating the Linux locales ${missing[*]} (for the Windows UI language)"
  [ ${#defined[@]} = ${#missing[@]} ] || $sudo locale-gen --keep-existing >/dev/null
  local pair
  for pair in "${defined[@]}"; do
    read -r name source <<<"$pair"
    $sudo localedef -i "$source" -f UTF-8 "$name" >/dev/null 2>&1 || true
  done
  for name in "${missing[@]}"; do
    kestrix_locale_installed "$name" || { kestrix_log "the Linux locale $name was not generated"; return 1; }
  done
}

# kestrix_locale_source NAME: the locale source (/usr/share/i18n/locales) a locale
# NAME that Linux does not list (es_419.UTF-8) is defined from: the language's
# locale of its default region (KESTRIX_DEFAULT_REGION, else LL_LL), else its first.
kestrix_locale_source() {
  local base=${1%%.*} modifier=
  [[ $1 == *@* ]] && modifier=@${1#*@}
  local language=${base%%_*}
  local region=${KESTRIX_DEFAULT_REGION[$language]:-${language^^}}
  awk -v l="$language" -v preferred="${language}_$region$modifier" -v m="$modifier" '
    $2 == "UTF-8" && index($1, l "_") == 1 {
      base = $1; sub(/\.UTF-8/, "", base)
      if ((m == "") != (index(base, "@") == 0)) next
      if (base == preferred) { found = base; exit }
      if (first == "") first = base
    }
    END { if (found == "") found = first; if (found == "") exit 1; print found }' /usr/share/i18n/SUPPORTED
}

# kestrix_locale_of_tag TAG: the Linux locale (as SUPPORTED spells it: fr_FR.UTF-8,
# sr_RS@latin) whose UI language Wine reports for the language tag TAG (fr, fr-FR,
# pt-BR, zh-Hans, sr-Latn-RS). A region Linux has no locale for gets a name of its
# own (es-419: es_419.UTF-8), which kestrix_generate_locales defines from the
# language's locale; fails for a language Linux has no locale of.
kestrix_locale_of_tag() {
  local tag=$1 language script= region= part parts
  IFS=- read -r -a parts <<<"$tag"
  language=${parts[0],,}
  for part in "${parts[@]:1}"; do
    case $part in
      [A-Za-z][A-Za-z][A-Za-z][A-Za-z]) script=${part,,}; script=${script^} ;;
      [A-Za-z][A-Za-z] | [0-9][0-9][0-9]) region=${part^^} ;;
      *) kestrix_log "\`$tag\`: \`$part\` is neither a script nor a region"; return 1 ;;
    esac
  done
  [[ $language =~ ^[a-z]{2,3}$ ]] || { kestrix_log "\`$tag\` is no language tag (fr, fr-FR, pt-BR, zh-Hans)"; return 1; }
  local modifier=
  case $script in
    Latn) modifier=@latin ;;
    Cyrl) modifier=@cyrillic ;;
  esac
  # The UTF-8 locales of the language: "BASE NAME", BASE without the character set.
  local candidates
  candidates=$(awk -v l="$language" '$2 == "UTF-8" && index($1, l "_") == 1 {
      base = $1; sub(/\.UTF-8/, "", base); print base, $1 }' /usr/share/i18n/SUPPORTED)
  [ -z "$region" ] && region=${KESTRIX_DEFAULT_REGION[$language${script:+-$script}]:-}
  local wanted=()
  if [ -n "$region" ]; then
    wanted=("${language}_$region$modifier" "${language}_$region")
  else
    wanted=("${language}_${language^^}$modifier" "${language}_${language^^}")
  fi
  local base name
  for base in "${wanted[@]}"; do
    name=$(awk -v b="$base" '$1 == b { print $2; exit }' <<<"$candidates")
    [ -n "$name" ] && { printf '%s\n' "$name"; return 0; }
  done
  if [ -z "$region" ]; then
    name=$(awk -v m="$modifier" 'm == "" || index($1, m) { print $2; exit }' <<<"$candidates")
    [ -n "$name" ] && { printf '%s\n' "$name"; return 0; }
  elif [ -n "$candidates" ]; then
    printf '%s\n' "${language}_$region.UTF-8$modifier"
    return 0
  fi
  kestrix_log "no Linux locale for \`$tag\` in /usr/share/i18n/SUPPORTED"
  return 1
}

# kestrix_tag_of_locale NAME: the UI language Wine reports for the Linux locale NAME
# (fr_FR.UTF-8 -> fr-FR, sr_RS@latin -> sr-Latn-RS); en-US for C and POSIX.
kestrix_tag_of_locale() {
  local name=$1 modifier=
  [[ $name == *@* ]] && modifier=${name#*@} name=${name%%@*}
  name=${name%%.*}
  case $name in
    '' | C | POSIX) echo en-US; return ;;
  esac
  local language=${name%%_*} region=
  [[ $name == *_* ]] && region=${name#*_}
  case $modifier in
    latin) language+=-Latn ;;
    cyrillic) language+=-Cyrl ;;
  esac
  echo "$language${region:+-$region}"
}

# kestrix_environment_tag: the UI language Wine takes from this process's environment.
# A C locale in LC_MESSAGES leaves the UI language to LC_CTYPE's.
kestrix_environment_tag() {
  if [ -n "${LC_ALL:-}" ]; then kestrix_tag_of_locale "$LC_ALL"; return; fi
  [ -z "$(locale 2>&1 >/dev/null)" ] || { echo en-US; return; }
  local category value
  for category in LC_MESSAGES LC_CTYPE; do
    value=$(locale | sed -n "s/^$category=\"\{0,1\}\([^\"]*\)\"\{0,1\}\$/\1/p")
    case ${value%%[.@]*} in
      '' | C | POSIX) ;;
      *) kestrix_tag_of_locale "$value"; return ;;
    esac
  done
  echo en-US
}

# kestrix_ui_language [TAG]: KESTRIX_LANG_ENV := the arguments of env(1) that start a
# program as a user whose Windows UI language is TAG sees it, the ANSI code page and
# the system locale as they were; KESTRIX_UI_TAG := the UI language Wine reports then.
# Without TAG: the environment as it is, and the language it gives. Generates the
# Linux locale where it is missing.
kestrix_ui_language() {
  KESTRIX_LANG_ENV=()
  if [ -z "${1:-}" ]; then
    KESTRIX_UI_TAG=$(kestrix_environment_tag)
    return 0
  fi
  local target
  target=$(kestrix_locale_of_tag "$1") || return 1
  kestrix_generate_locales "$target" || return 1
  # LC_ALL would override LC_MESSAGES: its value moves to LANG, where it still gives
  # every other category.
  local unset=() variable
  for variable in $(compgen -e); do [[ $variable == LC_* ]] && unset+=(-u "$variable"); done
  if [ -n "${LC_ALL:-}" ]; then KESTRIX_LANG_ENV=("${unset[@]}" "LANG=$LC_ALL"); fi
  KESTRIX_LANG_ENV+=("LC_MESSAGES=$target")
  # A category naming a locale that is not installed makes Wine drop all of them:
  # then the rest is the C locale's, as Wine had it before.
  if [ -n "$(env "${KESTRIX_LANG_ENV[@]}" locale 2>&1 >/dev/null)" ]; then
    kestrix_log "the locale of this environment is not installed: the menu runs with the C locale's code page"
    KESTRIX_LANG_ENV=("${unset[@]}" LANG=C.UTF-8 "LC_MESSAGES=$target")
  fi
  KESTRIX_UI_TAG=$(kestrix_tag_of_locale "$target")
}

# kestrix_enter_ui_language: this shell (mostly a subshell) takes the environment that
# KESTRIX_LANG_ENV describes, for functions that start the menu themselves.
kestrix_enter_ui_language() {
  local i
  for ((i = 0; i < ${#KESTRIX_LANG_ENV[@]}; i++)); do
    if [ "${KESTRIX_LANG_ENV[i]}" = -u ]; then
      i=$((i + 1))
      unset "${KESTRIX_LANG_ENV[i]}"
    else
      export "${KESTRIX_LANG_ENV[i]?}"
    fi
  done
}

# kestrix_language_file DISC_DIR TAG: the language file the menu reads beside the
# disc's Kestrix.ini for the UI language TAG, by the menu's own rule (the checker
# applies it). Prints nothing when there is none.
kestrix_language_file() {
  local disc=$1 tag=$2 name
  name=$("$KESTRIX_ROOT/scripts/check-disc" --language-file "$tag" "$disc" 2>/dev/null) || return 0
  printf '%s\n' "$disc/$name"
}

# kestrix_font_links FILE: the Wine prefix's Arial (Liberation Sans, metric-compatible)
# has no Hebrew or Arabic letters, where Windows' Arial has them. When the language
# file FILE holds such letters, Arial takes the letters it lacks from DejaVu Sans
# (Windows' font linking, FontLink\SystemLink), so that a preview shows them instead
# of empty boxes; Wine then draws Latin text in DejaVu Sans too, which is wider
# than Arial. For any other file (or none) the link is taken away again.
kestrix_font_links() {
  local key='HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontLink\SystemLink'
  if [ -n "${1:-}" ] && LC_ALL=C.UTF-8 grep -qP '[\x{0590}-\x{08FF}\x{FB1D}-\x{FDFF}\x{FE70}-\x{FEFC}]' "$1" 2>/dev/null; then
    kestrix_wine reg add "$key" /v Arial /t REG_MULTI_SZ /d 'DejaVuSans.ttf,DejaVu Sans' /f >/dev/null 2>&1 || true
  else
    kestrix_wine reg delete "$key" /v Arial /f >/dev/null 2>&1 || true
  fi
}
