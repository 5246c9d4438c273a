#!/usr/bin/env bash
# Inside a running X server: starts tivora with a source file, clicks the
# tool button "Datei Neu" (the first button of the tool bar), waits until
# the dialog "neue Datei erzeugen" is mapped, grabs it into a PNG and ends
# tivora.
#   scripts/neue_datei_fotografieren.sh <tivora> <datei.pas> <bild.png>
set -euo pipefail
tivora=$1; quelle=$2; bild=$3
. "$(dirname "$0")/tivora_im_x.sh"

tivora_starten "$tivora" "$quelle"
haupt=$(fenster_suchen '"TIVORA64 - Version 1.7 - ')
sleep 1
# The tool bar lies at the top left of the main window; its first button
# ("Datei Neu") is 48 pixels square plus its frame.
xdotool mousemove --window "$haupt" 28 28 click 1
dialog=$(fenster_suchen '"neue Datei erzeugen"')
# Give the dialog time to paint itself once it is mapped.
sleep 1
import -window "$dialog" "$bild"
tivora_beenden
