#!/usr/bin/env bash
# The launcher: valid for desktop-file-validate, and it starts the program
# with the file, under the icon, for the project type the MIME entry defines.
# Usage: check-desktop-file.sh welmora.desktop welmora-mime.xml
set -euo pipefail
# shellcheck source=packaging/tests/common.sh
. "$(dirname "$0")/common.sh"
desktop=$1 mime=$2
need_tool desktop-file-validate desktop-file-utils

desktop-file-validate "$desktop" || fail "desktop-file-validate meldet Fehler"

key() { sed -n "s/^$1=//p" "$desktop"; }
[ "$(key Type)" = Application ] || fail "Type ist nicht Application"
[ "$(key Name)" = Welmora ] || fail "Name ist nicht Welmora"
[ "$(key Exec)" = "welmora %f" ] || fail "Exec ist '$(key Exec)', erwartet 'welmora %f'"
[ "$(key Icon)" = welmora ] || fail "Icon ist nicht welmora"
[ "$(key Terminal)" = false ] || fail "Terminal ist nicht false"
for k in 'GenericName\[de\]' 'Comment\[de\]' GenericName Comment; do
  [ -n "$(key "$k")" ] || fail "$k fehlt"
done
# The launcher must offer itself for exactly the type the MIME entry declares.
type=$(sed -n 's/.*<mime-type type="\([^"]*\)".*/\1/p' "$mime")
[ -n "$type" ] || fail "kein mime-type in $mime"
[ "$(key MimeType)" = "$type;" ] || fail "MimeType ist '$(key MimeType)', erwartet '$type;'"

[ "$failures" -eq 0 ] || exit 1
echo "welmora.desktop ist in Ordnung."
