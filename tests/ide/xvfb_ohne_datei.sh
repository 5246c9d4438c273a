#!/usr/bin/env bash
# Text typed at a first start, before any file belongs to it, is not lost
# when the window is closed through its title bar: in a real X server (Xvfb)
# tivora asks (the question is grabbed into a PNG), stays open on
# "Abbrechen", and on "Speichern unter ..." writes the text to the chosen
# file, which the settings file then names as the program.
#   tests/ide/xvfb_ohne_datei.sh <tivora> <tv_fenster_schliessen> <bild.png>
set -euo pipefail
tivora=$1; bild=$3
quelle=$(cd "$(dirname "$0")/../.." && pwd)
export FENSTER_SCHLIESSEN=$2

. "$quelle/tests/xvfb_umgebung.sh"
programmordner_anlegen "$quelle"

tivora_im_x_fotografieren "$quelle/scripts/ohne_datei_fotografieren.sh" "$tivora" "$temp/neu" "$bild"

bild_mindestens_pruefen "$bild" 300 80 16
printf 'PROGRAM Neu;\nBEGIN\nEND Neu.\n' | cmp - "$temp/neu.pas"
grep -qx "source_name=neu" "$temp/bin/TIVORA.ini"
grep -qx "source_path=$temp" "$temp/bin/TIVORA.ini"
