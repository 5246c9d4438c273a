#!/usr/bin/env bash
# Draws the board pictures anew: data/tv_device/picture/board_*.png.
# Needs Qt 6 (qt6-base-dev); builds the drawing tool into build/.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja >/dev/null
ninja -C build tv_board_bilder
QT_QPA_PLATFORM=offscreen build/bin/tv_board_bilder data/tv_device/picture
