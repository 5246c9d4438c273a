#!/usr/bin/env bash
# Makes the screenshots of the programmer and device windows for the
# documentation (doc/programmer.png, doc/fuses.png, doc/device.png): the
# window test that reads signature and fuses from the programmer peer runs
# in a virtual X server and saves the windows as the X server shows them.
#   scripts/fenster_bilder.sh [build-folder]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
[ -x "$build/bin/tv_ide_tests" ] || scripts/einrichten.sh "$build"
tests/ide/xvfb_fenster_fotos.sh "$PWD/$build/bin/tv_ide_tests" "$PWD/doc"
echo "doc/programmer.png, doc/fuses.png und doc/device.png geschrieben"
