#!/usr/bin/env bash
# The Windows UI language of scripts/lib/lang.sh without Wine: the Linux locale a
# language tag asks for (Debian's list of supported locales), the UI language Wine
# reports for a locale, a locale for a region Linux has none for, and the language
# file a disc's menu reads for a UI language (the checker's answer: KESTRIX_CHECKER).
#   lang_test.sh SOURCE_DIR
set -euo pipefail
KESTRIX_ROOT=$1
# shellcheck source=../../scripts/lib/lang.sh
source "$KESTRIX_ROOT/scripts/lib/lang.sh"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# tag | the Linux locale (- for none)
locales=(
  "fr fr_FR.UTF-8"          "fr-FR fr_FR.UTF-8"       "FR-be fr_BE.UTF-8"
  "pt pt_BR.UTF-8"          "pt-BR pt_BR.UTF-8"       "pt-PT pt_PT.UTF-8"
  "de de_DE.UTF-8"          "en en_US.UTF-8"          "en-GB en_GB.UTF-8"
  "sv sv_SE.UTF-8"          "ja ja_JP.UTF-8"          "zh-Hans zh_CN.UTF-8"
  "zh-Hant zh_TW.UTF-8"     "zh-Hans-SG zh_SG.UTF-8"  "sr-Latn-RS sr_RS@latin"
  "es-419 es_419.UTF-8"     "en-AT en_AT.UTF-8"       "sr-Latn-BA sr_BA.UTF-8@latin"
  "french -"                "fr-FR-x -"               "tlh-US -"
)
for case in "${locales[@]}"; do
  read -r tag want <<<"$case"
  got=$(kestrix_locale_of_tag "$tag" 2>/dev/null) || got=-
  [ "$got" = "$want" ] || fail "kestrix_locale_of_tag $tag: [$got], expected [$want]"
done

# A locale Linux does not list | the locale it is defined from
sources=("es_419.UTF-8 es_ES" "en_AT.UTF-8 en_US" "sr_BA.UTF-8@latin sr_RS@latin" "tlh_US.UTF-8 -")
for case in "${sources[@]}"; do
  read -r name want <<<"$case"
  got=$(kestrix_locale_source "$name") || got=-
  [ "$got" = "$want" ] || fail "kestrix_locale_source $name: [$got], expected [$want]"
done

# Linux locale | the UI language Wine reports
tags=(
  "fr_FR.UTF-8 fr-FR"  "pt_BR.utf8 pt-BR"  "de_DE@euro de-DE"  "sr_RS@latin sr-Latn-RS"
  "C.UTF-8 en-US"      "POSIX en-US"       "C en-US"
)
for case in "${tags[@]}"; do
  read -r locale want <<<"$case"
  got=$(kestrix_tag_of_locale "$locale")
  [ "$got" = "$want" ] || fail "kestrix_tag_of_locale $locale: [$got], expected [$want]"
done

# The environment's UI language, as Wine takes it: LC_ALL first, a C LC_MESSAGES
# leaves it to LC_CTYPE, and the C locale is en-US.
[ "$(env -i LC_ALL=ja_JP.UTF-8 LC_MESSAGES=C bash -c "source '$KESTRIX_ROOT/scripts/lib/lang.sh'; kestrix_environment_tag" 2>/dev/null)" = ja-JP ] ||
  fail "LC_ALL does not decide the environment's UI language"
[ "$(env -i LANG=C.UTF-8 bash -c "source '$KESTRIX_ROOT/scripts/lib/lang.sh'; kestrix_environment_tag")" = en-US ] ||
  fail "the C locale is not en-US"

# files on the disc | UI language | the file the menu reads (- for Kestrix.ini alone)
discs=(
  "Kestrix.ini Kestrix.fr.ini                 fr-FR      Kestrix.fr.ini"
  "Kestrix.ini Kestrix.fr.ini Kestrix.fr-FR.ini fr-FR    Kestrix.fr-FR.ini"
  "Kestrix.ini kestrix.PT.INI                 pt-BR      kestrix.PT.INI"
  "Kestrix.ini Kestrix.pt-PT.ini              pt-BR      Kestrix.pt-PT.ini"
  "Kestrix.ini Kestrix.zh-Hans.ini            zh-Hans-CN Kestrix.zh-Hans.ini"
  "Kestrix.ini Kestrix.zh.ini                 zh-Hans-CN Kestrix.zh.ini"
  "Kestrix.ini Kestrix.fr.ini                 de-DE      -"
  "Kestrix.fr.ini                             fr-FR      -"
  "Kestrix.ini Kestrix.zh-Hant.ini            zh-TW      Kestrix.zh-Hant.ini"
  "Kestrix.ini Kestrix.de-DE.ini              de-AT      Kestrix.de-DE.ini"
)
for case in "${discs[@]}"; do
  read -r -a words <<<"$case"
  disc=$tmp/disc
  rm -rf "$disc"
  mkdir -p "$disc"
  for file in "${words[@]:0:${#words[@]}-2}"; do : >"$disc/$file"; done
  tag=${words[-2]} want=${words[-1]}
  got=$(kestrix_language_file "$disc" "$tag")
  got=${got##*/}
  [ "${got:--}" = "$want" ] || fail "[${words[*]:0:${#words[@]}-2}] for $tag: [${got:--}], expected [$want]"
done

[ "$failures" = 0 ] || exit 1
echo "lang.sh: tags, locales and language files as expected"
