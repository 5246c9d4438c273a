#!/usr/bin/env bash
# Draws the controller pinouts (data/tv_device/picture) and the programmer
# pictures (data/tv_prommer/picture) anew with the drawing tool tv_bilder.
#   scripts/bilder_erzeugen.sh [build-folder]
set -euo pipefail
cd "$(dirname "$0")/.."
ordner="${1:-build}"
[ -f "$ordner/build.ninja" ] || scripts/einrichten.sh "$ordner"
ninja -C "$ordner" tv_bilder
mkdir -p data/tv_device/picture data/tv_prommer/picture
QT_QPA_PLATFORM=offscreen "$ordner/bin/tv_bilder" data/tv_device/picture data/tv_prommer/picture
