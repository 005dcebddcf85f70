#!/usr/bin/env bash
# Renders the application icon src/icons/welmora.svg into the PNG sizes the
# program and the desktop need (src/icons/welmora-<N>.png). The PNGs are kept
# in the repository, so the build never needs these converters; run this
# script again after changing the SVG.
#
# rsvg-convert draws the SVG once, large; ImageMagick's convert scales that
# down to every size (ImageMagick's own SVG reader gets gradients wrong).
set -euo pipefail
cd "$(dirname "$0")/.."
here=$(pwd)
"$here/tools/ensure-packages.sh" librsvg2-bin imagemagick
svg=src/icons/welmora.svg
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
rsvg-convert -w 1024 -h 1024 "$svg" -o "$tmp/master.png"
for size in 16 32 48 64 128 256; do
  convert "$tmp/master.png" -filter Lanczos -resize "${size}x${size}" \
    -strip -depth 8 "PNG32:src/icons/welmora-$size.png"
done
ls -l src/icons/welmora-*.png
