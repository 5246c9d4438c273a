#!/usr/bin/env bash
# Runs the screenshot tests of the programmer and device windows and of the
# main window's question at exit in a real X server (Xvfb) and checks that
# each picture is neither blank nor too small.
#   tests/ide/xvfb_fenster_fotos.sh <tv_ide_tests> <ordner>
set -euo pipefail
tests=$1; ordner=$2

. "$(dirname "$0")/../xvfb_umgebung.sh"
mkdir -p "$ordner"
rm -f "$ordner"/programmer.png "$ordner"/fuses.png "$ordner"/device.png "$ordner"/device_2560.png "$ordner"/frage_beim_beenden.png

export TIVORA_FOTO_ORDNER="$ordner" QT_QPA_PLATFORM=xcb
im_x_server 1280x1024x24 "$tests" --gtest_filter='Fensterfotos*' --gtest_brief=1

for name in programmer fuses device device_2560 frage_beim_beenden; do
  bild="$ordner/$name.png"
  bild_mindestens_pruefen "$bild" 400 400 64
done
