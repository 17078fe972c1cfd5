#!/bin/sh
# Renders the application's SVG icon into a Windows icon with the sizes Explorer, the taskbar and
# the Start menu ask for.
# Usage: make-icon.sh ICON.svg OUT.ico
set -eu
svg=$1
ico=$2
work=$ico.sizes
mkdir -p "$work"
pngs=
for size in 16 20 24 32 40 48 64 256; do
  rsvg-convert -w $size -h $size "$svg" -o "$work/$size.png"
  pngs="$pngs $work/$size.png"
done
# shellcheck disable=SC2086 # one word per file
magick $pngs "$ico"
rm -rf "$work"
