#!/usr/bin/env bash
# Builds the Debian package from the build tree into a scratch directory,
# unpacks it and checks its contents and its control fields: the program, the
# launcher, the icons and the MIME entry under /usr, and dependencies that
# dpkg-shlibdeps worked out (the Qt 6 run-time libraries among them) and that
# this system can satisfy.
# Usage: check-deb.sh CPACK BUILD-DIR
set -euo pipefail
# shellcheck source=packaging/tests/common.sh
. "$(dirname "$0")/common.sh"
cpack=$1 build=$2
need_tool dpkg-deb dpkg
need_tool dpkg-shlibdeps dpkg-dev
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
unset DESTDIR

# The tree is built already (CTest runs after the build). Naming a generator
# without a "preinstall" target keeps cpack from running "make preinstall",
# which would build every target of the tree while other tests run.
if ! "$cpack" -G DEB --config "$build/CPackConfig.cmake" -D CPACK_CMAKE_GENERATOR=Ninja \
  -B "$tmp/out" >"$tmp/log" 2>&1; then
  cat "$tmp/log" >&2
  fail "cpack -G DEB ist gescheitert"
  exit 1
fi
debs=("$tmp"/out/*.deb)
if [ ${#debs[@]} -ne 1 ] || [ ! -f "${debs[0]}" ]; then
  cat "$tmp/log" >&2
  fail "cpack hat nicht genau ein .deb erzeugt"
  exit 1
fi
deb=${debs[0]}
echo "Paket: $(basename "$deb")"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = welmora ] || fail "Package ist '$(field Package)'"
[ "$(field Architecture)" = "$(dpkg --print-architecture)" ] ||
  fail "Architecture ist '$(field Architecture)'"
[ "$(field Section)" = utils ] || fail "Section ist '$(field Section)'"
[ -n "$(field Maintainer)" ] || fail "Maintainer fehlt"
[ -n "$(field Description)" ] || fail "Description fehlt"
case "$(field Version)" in
  [0-9]*-1) ;;
  *) fail "Version ist '$(field Version)'" ;;
esac

depends=$(field Depends)
echo "Depends: $depends"
# The package names, the first of alternatives, without versions.
names=$(tr ',' '\n' <<<"$depends" | sed 's/|.*//; s/^ *//; s/[ (].*//')
# qt6-translations-l10n: Qt's own dialogs in German.
for lib in libqt6core6 libqt6gui6 libqt6widgets6 libqt6printsupport6 libc6 libstdc++6 \
  qt6-translations-l10n; do
  grep -qxF "$lib" <<<"$names" || fail "Depends nennt $lib nicht"
done
# Every dependency is a package this system has, so the package installs here.
while read -r name; do
  [ -n "$name" ] || continue
  dpkg-query -W -f='${Status}' "$name" 2>/dev/null | grep -q 'install ok installed' ||
    fail "Abhängigkeit $name ist hier nicht installiert"
done <<<"$names"

# Files belong to root, as dpkg expects of a package.
owners=$(dpkg-deb -c "$deb" | awk '{print $2}' | sort -u)
[ "$owners" = root/root ] || fail "Dateien gehören '$owners' statt root/root"

dpkg-deb -x "$deb" "$tmp/root"
check_layout "$tmp/root/usr"
# Nothing outside /usr.
outside=$(cd "$tmp/root" && find . -mindepth 1 -maxdepth 1 ! -name usr)
[ -z "$outside" ] || fail "Paket enthält Dateien außerhalb von /usr: $outside"

[ "$failures" -eq 0 ] || exit 1
echo "Das Debian-Paket ist vollständig."
