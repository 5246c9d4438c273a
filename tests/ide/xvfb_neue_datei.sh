#!/usr/bin/env bash
# Starts tivora with the example program in a real X server (Xvfb), opens the
# new-program dialog with a click on the tool button "Datei Neu", grabs the
# dialog into a PNG and checks that the picture has the dialog's size and is
# not blank.
#   tests/ide/xvfb_neue_datei.sh <tivora> <bild.png>
set -euo pipefail
tivora=$1; bild=$2
quelle=$(cd "$(dirname "$0")/../.." && pwd)

. "$quelle/tests/xvfb_umgebung.sh"
programmordner_anlegen "$quelle"
# The Arduino Uno is the chosen board: the dialog shows its picture.
printf '[SYSTEM]\nsource_path=%s\nsource_name=blinklicht\n[Device]\nDevice_Index=5\nBoard_Index=1\n' \
  "$temp" > "$temp/bin/TIVORA.ini"

tivora_im_x_fotografieren "$quelle/scripts/neue_datei_fotografieren.sh" "$tivora" "$temp/blinklicht.pas" "$bild"

bild_pruefen "$bild" "928 450"
