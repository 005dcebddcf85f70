#!/usr/bin/env bash
# Installs what is missing, builds Welmora (Release, build/) and starts it.
# Arguments are passed to the program: ./run.sh [projekt.wlm]
set -euo pipefail
caller=$(pwd)
cd "$(dirname "$0")"
here=$(pwd)
# Google Benchmark is not needed here: without it the benchmarks are skipped.
tools/ensure-packages.sh g++ cmake make qt6-base-dev qt6-svg-dev qt6-translations-l10n qt6-l10n-tools
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j"$(nproc)" --target welmora
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  # The suggested xvfb-run comes with xvfb.
  tools/ensure-packages.sh xvfb
  echo "Kein Bildschirm gefunden: starten Sie Welmora in einer Desktop-Sitzung oder mit 'xvfb-run ./run.sh'." >&2
  exit 1
fi
args=()
for a in "$@"; do
  # A relative project path means a path from where run.sh was called.
  case "$a" in
    /*|-*) args+=("$a") ;;
    *) args+=("$caller/$a") ;;
  esac
done
cd "$caller"
exec "$here/build/src/welmora" "${args[@]+"${args[@]}"}"
