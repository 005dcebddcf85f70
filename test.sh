#!/usr/bin/env bash
# Installs what is missing, builds Welmora with its tests and runs every test
# headless. ./test.sh --sanitize builds into build-asan/ with ASan and UBSan.
set -euo pipefail
cd "$(dirname "$0")"
builddir=build
extra=()
if [ "${1:-}" = "--sanitize" ]; then
  builddir=build-asan
  # The benchmarks measure the release build; the suite needs none of them.
  extra=(-DWELMORA_SANITIZE=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWELMORA_BUILD_BENCH=OFF)
  export ASAN_OPTIONS=detect_leaks=0
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
fi
tools/ensure-packages.sh g++ cmake make qt6-base-dev qt6-svg-dev libbenchmark-dev qt6-translations-l10n \
  poppler-utils \
  desktop-file-utils libxml2-utils shared-mime-info dpkg-dev file ninja-build xvfb x11-utils \
  qt6-l10n-tools appstream python3 \
  xauth dbus at-spi2-core python3-pyatspi
cmake -S . -B "$builddir" -DCMAKE_BUILD_TYPE=Release "${extra[@]}" >/dev/null
cmake --build "$builddir" -j"$(nproc)"
export QT_QPA_PLATFORM=offscreen
cd "$builddir"
ctest --output-on-failure -j"$(nproc)"
