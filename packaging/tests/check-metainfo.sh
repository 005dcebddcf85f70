#!/usr/bin/env bash
# The software centres' entry: valid for appstreamcli (no network), for the
# launcher and the project type the package installs.
# Usage: check-metainfo.sh <id>.metainfo.xml welmora.desktop welmora-mime.xml
set -euo pipefail
# shellcheck source=packaging/tests/common.sh
. "$(dirname "$0")/common.sh"
metainfo=$1 desktop=$2 mime=$3
need_tool appstreamcli appstream

appstreamcli validate --no-net "$metainfo" || fail "appstreamcli validate meldet Fehler"

id=$(sed -n 's|.*<id>\([^<]*\)</id>.*|\1|p' "$metainfo")
[ "$(basename "$metainfo")" = "$id.metainfo.xml" ] ||
  fail "Dateiname $(basename "$metainfo") passt nicht zur Kennung $id"
grep -q "<launchable type=\"desktop-id\">$(basename "$desktop")</launchable>" "$metainfo" ||
  fail "launchable nennt nicht $(basename "$desktop")"
type=$(sed -n 's/.*<mime-type type="\([^"]*\)".*/\1/p' "$mime")
grep -q "<mediatype>$type</mediatype>" "$metainfo" || fail "mediatype $type fehlt"
for lang in de; do
  grep -q "<summary xml:lang=\"$lang\">" "$metainfo" || fail "summary für $lang fehlt"
  grep -q "<p xml:lang=\"$lang\">" "$metainfo" || fail "Beschreibung für $lang fehlt"
done
# Every screenshot is one of the repository's.
while read -r url; do
  [ -f "$source_dir/docs/screenshots/${url##*/}" ] || fail "Bildschirmfoto $url fehlt in docs/screenshots"
  case "$url" in https://*) ;; *) fail "Bildschirmfoto $url ist keine https-Adresse" ;; esac
done < <(sed -n 's|.*<image>\([^<]*\)</image>.*|\1|p' "$metainfo")

[ "$failures" -eq 0 ] || exit 1
echo "$(basename "$metainfo") ist in Ordnung."
