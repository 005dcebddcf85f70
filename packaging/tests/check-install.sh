#!/usr/bin/env bash
# Installs the build tree into a scratch prefix and checks that every file is
# where the desktop looks for it, and that the install has refreshed the
# prefix's MIME and launcher databases so that they send *.wlm files to
# Welmora. A staged install (DESTDIR) must leave the databases alone.
# Usage: check-install.sh CMAKE BUILD-DIR
set -euo pipefail
# shellcheck source=packaging/tests/common.sh
. "$(dirname "$0")/common.sh"
cmake=$1 build=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
unset DESTDIR

need_tool update-mime-database shared-mime-info
need_tool update-desktop-database desktop-file-utils

if ! "$cmake" --install "$build" --prefix "$tmp/prefix" >"$tmp/log" 2>&1; then
  cat "$tmp/log" >&2
  fail "cmake --install ist gescheitert"
  exit 1
fi
check_layout "$tmp/prefix" databases

# The install itself has refreshed the prefix's databases.
grep -qx '50:application/x-welmora-project:\*\.wlm' "$tmp/prefix/share/mime/globs2" ||
  fail "die MIME-Datenbank ordnet *.wlm nicht application/x-welmora-project zu"
[ -s "$tmp/prefix/share/mime/mime.cache" ] || fail "mime.cache fehlt"
grep -q 'Welmora Projekt' "$tmp/prefix/share/mime/application/x-welmora-project.xml" ||
  fail "die MIME-Datenbank kennt den Typ application/x-welmora-project nicht"
grep -qx 'application/x-welmora-project=welmora.desktop;' \
  "$tmp/prefix/share/applications/mimeinfo.cache" ||
  fail "der Starter ist nicht für application/x-welmora-project eingetragen"

# What a file manager asks: the type of a .wlm file, from the prefix's
# database alone.
# xdg-mime reads the database through mimetype (libfile-mimeinfo-perl).
if command -v xdg-mime >/dev/null 2>&1 && command -v mimetype >/dev/null 2>&1; then
  cp "$source_dir/examples/beispiel.wlm" "$tmp/x.wlm"
  type=$(XDG_DATA_HOME="$tmp/prefix/share" XDG_DATA_DIRS="$tmp/prefix/share" \
    XDG_CURRENT_DESKTOP=X-Generic xdg-mime query filetype "$tmp/x.wlm" 2>/dev/null || true)
  [ "$type" = application/x-welmora-project ] ||
    fail "xdg-mime query filetype x.wlm sagt '$type'"
fi

# A staged install (DESTDIR, as for a package) writes no database files.
if ! DESTDIR="$tmp/stage" "$cmake" --install "$build" --prefix /usr >"$tmp/log" 2>&1; then
  cat "$tmp/log" >&2
  fail "cmake --install mit DESTDIR ist gescheitert"
  exit 1
fi
check_layout "$tmp/stage/usr"

[ "$failures" -eq 0 ] || exit 1
echo "cmake --install legt alle Dateien richtig ab und frischt die Datenbanken auf."
