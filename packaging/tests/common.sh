# shellcheck shell=bash
# Shared by the packaging checks: the files an installation of Welmora must
# hold, relative to its prefix, and how to check them.

icon_sizes=(16 32 48 64 128 256)
source_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)

# Every file the installation holds, relative to the prefix.
expected_files() {
  echo bin/welmora
  echo share/applications/welmora.desktop
  echo share/icons/hicolor/scalable/apps/welmora.svg
  for s in "${icon_sizes[@]}"; do
    echo "share/icons/hicolor/${s}x${s}/apps/welmora.png"
  done
  echo share/mime/packages/welmora.xml
  echo share/metainfo/example.welmora.Welmora.metainfo.xml
}

failures=0
fail() {
  echo "FEHLER: $*" >&2
  failures=$((failures + 1))
}

# Exits with 77, which CTest counts as skipped, when a tool is missing.
need_tool() {
  if ! command -v "$1" >/dev/null 2>&1; then
    echo "Übersprungen: '$1' fehlt (Debian-Paket $2; ./test.sh installiert es)." >&2
    exit 77
  fi
}

# Width and height of a PNG from its IHDR chunk, as WxH.
png_size() {
  local b
  read -r -a b < <(od -An -v -tu1 -j16 -N8 "$1")
  [ ${#b[@]} -eq 8 ] || { echo "?"; return; }
  echo "$(((b[0] << 24) | (b[1] << 16) | (b[2] << 8) | b[3]))x$(((b[4] << 24) | (b[5] << 16) | (b[6] << 8) | b[7]))"
}

# The database files update-mime-database and update-desktop-database write
# into a prefix, as a pattern for grep -E.
database_files='^share/mime/[^/]+$|^share/mime/[^/]+/[^/]+\.xml$|^share/applications/mimeinfo\.cache$'

# Checks the installation below root (the prefix): every expected file is
# there, nothing else is (with "databases" as second argument, the desktop
# databases are allowed too), the data files are the repository's own, and
# every PNG has the size of the directory it lies in.
check_layout() {
  local root=$1 databases=${2:-} f s
  while read -r f; do
    [ -f "$root/$f" ] || fail "$f fehlt in $root"
  done < <(expected_files)
  [ -x "$root/bin/welmora" ] || fail "bin/welmora ist nicht ausführbar"
  if [ -f "$root/bin/welmora" ] && ! head -c4 "$root/bin/welmora" | grep -q 'ELF'; then
    fail "bin/welmora ist kein ELF-Programm"
  fi

  local extra
  extra=$(comm -13 <(expected_files | sort) <(cd "$root" && find . -type f -o -type l | sed 's|^\./||' | sort))
  if [ "$databases" = databases ]; then
    extra=$(awk -v db="$database_files" '/^share\/mime\/packages\// || $0 !~ db' <<<"$extra")
  fi
  [ -z "$extra" ] || fail "unerwartete Dateien installiert: $extra"

  cmp -s "$root/share/applications/welmora.desktop" "$source_dir/packaging/welmora.desktop" ||
    fail "welmora.desktop weicht von packaging/welmora.desktop ab"
  cmp -s "$root/share/mime/packages/welmora.xml" "$source_dir/packaging/welmora-mime.xml" ||
    fail "mime/packages/welmora.xml weicht von packaging/welmora-mime.xml ab"
  cmp -s "$root/share/icons/hicolor/scalable/apps/welmora.svg" "$source_dir/src/icons/welmora.svg" ||
    fail "scalable/apps/welmora.svg weicht von src/icons/welmora.svg ab"
  for s in "${icon_sizes[@]}"; do
    f="$root/share/icons/hicolor/${s}x${s}/apps/welmora.png"
    [ -f "$f" ] || continue
    [ "$(png_size "$f")" = "${s}x${s}" ] ||
      fail "${s}x${s}/apps/welmora.png ist $(png_size "$f") Pixel groß"
  done
}
