#!/usr/bin/env bash
# Installs the build tree into a scratch prefix and checks that every file is
# where the desktop looks for it, and that the desktop's MIME and launcher
# databases, built from the installed files, send *.wlm files to Welmora.
# Usage: check-install.sh CMAKE BUILD-DIR
set -euo pipefail
# shellcheck source=packaging/tests/common.sh
. "$(dirname "$0")/common.sh"
cmake=$1 build=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
unset DESTDIR

if ! "$cmake" --install "$build" --prefix "$tmp/prefix" >"$tmp/log" 2>&1; then
  cat "$tmp/log" >&2
  fail "cmake --install ist gescheitert"
  exit 1
fi
check_layout "$tmp/prefix"

need_tool update-mime-database shared-mime-info
update-mime-database "$tmp/prefix/share/mime"
grep -qx '50:application/x-welmora-project:\*\.wlm' "$tmp/prefix/share/mime/globs2" ||
  fail "die MIME-Datenbank ordnet *.wlm nicht application/x-welmora-project zu"
grep -q 'Welmora Projekt' "$tmp/prefix/share/mime/application/x-welmora-project.xml" ||
  fail "die MIME-Datenbank kennt den Typ application/x-welmora-project nicht"

need_tool update-desktop-database desktop-file-utils
update-desktop-database "$tmp/prefix/share/applications"
grep -qx 'application/x-welmora-project=welmora.desktop;' \
  "$tmp/prefix/share/applications/mimeinfo.cache" ||
  fail "der Starter ist nicht für application/x-welmora-project eingetragen"

[ "$failures" -eq 0 ] || exit 1
echo "cmake --install legt alle Dateien richtig ab."
