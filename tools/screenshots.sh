#!/usr/bin/env bash
# Makes the documentation's screenshots docs/screenshots/tab1.png to tab4.png
# (German), docs/screenshots/en/tab1.png to tab4.png (English) and
# docs/screenshots/dunkel/tab1.png to tab4.png (German, dark desktop theme):
# builds the helper programs if needed, writes the example project
# examples/beispiel.wlm if it is missing, and photographs each tab of the
# main window with that project open, on a virtual X display so that fonts
# and widgets are drawn as on a desktop.
#
# Usage: tools/screenshots.sh [BUILD-DIR]   (default: build)
# WELMORA_NEW_EXAMPLE=1 writes the example project again.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
example=examples/beispiel.wlm
out=docs/screenshots

tools/ensure-packages.sh g++ cmake make qt6-base-dev qt6-svg-dev xvfb xauth fonts-dejavu-core \
  qt6-gtk-platformtheme
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j"$(nproc)" --target make_example capture_tabs

# German number and date formats whatever the machine's locale (Qt takes
# them from these variables even where the C library lacks the locale).
german=(env LANG=de_DE.UTF-8 LC_ALL=de_DE.UTF-8)

if [ ! -f "$example" ] || [ "${WELMORA_NEW_EXAMPLE:-0}" = 1 ]; then
  mkdir -p "$(dirname "$example")"
  if ! "${german[@]}" "$build/tools/make_example" "$example"; then
    echo "Das Beispielprojekt $example konnte nicht erzeugt werden." >&2
    exit 1
  fi
fi

mkdir -p "$out"
# A real X server (Xvfb), not the off-screen platform: it draws with the
# system's fonts and the desktop's font rendering.
unset QT_QPA_PLATFORM
QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x1024x24 -dpi 96" \
  "${german[@]}" "$build/tools/capture_tabs" "$out" "$example"
# The same window in English: the language follows the environment (the
# helper starts with settings of its own, so no language chosen earlier).
mkdir -p "$out/en"
QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x1024x24 -dpi 96" \
  env LANGUAGE= LC_ALL=en_GB.UTF-8 LANG=en_GB.UTF-8 "$build/tools/capture_tabs" "$out/en" "$example"
# Under a dark desktop theme: GTK's dark Adwaita, which Qt's GTK platform
# theme hands to the program as its palette.
mkdir -p "$out/dunkel"
QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x1024x24 -dpi 96" \
  env QT_QPA_PLATFORMTHEME=gtk3 GTK_THEME=Adwaita:dark "${german[@]}" \
  "$build/tools/capture_tabs" "$out/dunkel" "$example"
echo "Bildschirmfotos liegen in $out/."
