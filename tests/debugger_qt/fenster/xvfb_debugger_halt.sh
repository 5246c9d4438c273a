#!/usr/bin/env bash
# Runs the debugging road through the windows in a real X server (Xvfb):
# the test photographs the main window and the debugger window at the first
# stop into a PNG; the picture must not be blank.
#   tests/debugger_qt/fenster/xvfb_debugger_halt.sh <tv_debugger_fenster_tests> <bild.png>
set -euo pipefail
tests=$1; bild=$2

. "$(dirname "$0")/../../xvfb_umgebung.sh"
export TIVORA_DEBUGGER_FOTO="$bild" QT_QPA_PLATFORM=xcb
rm -f "$bild"
im_x_server 1480x740x24 "$tests" --gtest_filter='Debugger_im_X_Server.*'

if [ ! -f "$bild" ]; then
  echo "kein Bildschirmfoto geschrieben (lief der Test im X-Server?)" >&2
  exit 1
fi
bild_mindestens_pruefen "$bild" 1000 500 64
