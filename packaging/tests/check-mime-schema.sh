#!/usr/bin/env bash
# The MIME entry against the shared-mime-info schema. The schema itself is
# checked too: it must take the system's own MIME database and must turn down
# entries with the faults a hand-written one gets wrong.
# Usage: check-mime-schema.sh shared-mime-info.xsd welmora-mime.xml
set -euo pipefail
# shellcheck source=packaging/tests/common.sh
. "$(dirname "$0")/common.sh"
xsd=$1 mime=$2
need_tool xmllint libxml2-utils
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

validate() { xmllint --noout --nonet --schema "$xsd" "$1" 2>"$tmp/log" >/dev/null; }

validate "$mime" || { cat "$tmp/log" >&2; fail "$mime entspricht nicht dem Schema"; }
grep -q '<glob pattern="\*\.wlm"/>' "$mime" || fail "$mime hat kein glob *.wlm"
grep -q '<comment>Welmora Projekt</comment>' "$mime" || fail "$mime hat keinen Kommentar 'Welmora Projekt'"
grep -q '<comment xml:lang="de">' "$mime" || fail "$mime hat keinen deutschen Kommentar"

system_db=/usr/share/mime/packages/freedesktop.org.xml
if [ -f "$system_db" ]; then
  validate "$system_db" || { head -5 "$tmp/log" >&2; fail "das Schema lehnt $system_db ab"; }
fi

# Each broken copy must be turned down.
broken() {
  local name=$1 expr=$2
  sed "$expr" "$mime" >"$tmp/$name.xml"
  cmp -s "$mime" "$tmp/$name.xml" && { fail "Testfall $name ändert nichts"; return; }
  if validate "$tmp/$name.xml"; then fail "das Schema nimmt $name an"; fi
}
broken no-namespace 's| xmlns="[^"]*"||'
broken misspelt-element 's|<glob |<globe |'
broken no-type 's| type="application/x-welmora-project"||'
broken bad-type 's|application/x-welmora-project|x-welmora-project|'
broken glob-without-pattern 's|<glob pattern="\*\.wlm"/>|<glob/>|'
broken comment-after-glob 's|<mime-type \([^>]*\)>|<mime-type \1><glob pattern="*.x"/>|'
broken two-german-comments 's|xml:lang="en"|xml:lang="de"|'
broken bad-weight 's|<glob pattern="\*\.wlm"/>|<glob pattern="*.wlm" weight="high"/>|'

[ "$failures" -eq 0 ] || exit 1
echo "welmora-mime.xml entspricht dem shared-mime-info-Schema."
