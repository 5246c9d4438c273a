#!/usr/bin/env bash
# Inside a running X server: starts tivora with a source file, waits until
# its main window is mapped, grabs the window into a PNG and ends tivora.
#   scripts/fenster_fotografieren.sh <tivora> <datei.pas> <bild.png>
set -euo pipefail
tivora=$1; quelle=$2; bild=$3
. "$(dirname "$0")/tivora_im_x.sh"

tivora_starten "$tivora" "$quelle"
fenster=$(fenster_suchen '"TIVORA64 - Version 1.7 - ')
# Give the window time to paint itself once it is mapped.
sleep 1
import -window "$fenster" "$bild"
tivora_beenden
