#!/usr/bin/env bash
# Runs the windows on a screen of 640 x 480 in a real X server (Xvfb): the
# test checks that each window fits and every control can be reached, and
# saves a screenshot of the whole screen with each window; this script then
# checks that each picture has the screen's size and is not blank.
#   tests/ide/xvfb_kleiner_bildschirm.sh <tv_ide_tests> <ordner>
set -euo pipefail
tests=$1; ordner=$2

. "$(dirname "$0")/../xvfb_umgebung.sh"
mkdir -p "$ordner"
namen="hauptfenster programmer fuses programmer_gerollt device debugger neue_datei einstellungen"
for name in $namen; do rm -f "$ordner/klein_$name.png"; done

export TIVORA_FOTO_ORDNER="$ordner" QT_QPA_PLATFORM=xcb
im_x_server 640x480x24 "$tests" --gtest_filter='Kleiner_Bildschirm.*' --gtest_brief=1

for name in $namen; do bild_pruefen "$ordner/klein_$name.png" "640 480"; done
