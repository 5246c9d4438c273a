#!/usr/bin/env bash
# Inside a running X server: starts tivora for the first time (no settings
# file, no source), cancels its open dialog and types a program into the
# main editor. The title bar's close then asks whether the text is to be
# saved: the question is grabbed into a PNG and answered "Abbrechen" (the
# window stays open); closed again, it is answered "Speichern unter ...", and
# the file dialog gets the name <datei> (".pas" is added). tivora then ends
# by itself.
#   scripts/ohne_datei_fotografieren.sh <tivora> <datei> <bild.png>
set -euo pipefail
tivora=$1; datei=$2; bild=$3
. "$(dirname "$0")/tivora_im_x.sh"

tivora_starten "$tivora"
dialog=$(fenster_suchen '"Datei öffnen"')
sleep 1
tasten "$dialog" Escape
haupt=$(fenster_suchen '"TIVORA64 - Version 1.7 - .pas"')
sleep 1
xdotool windowfocus --sync "$haupt"
for zeile in "PROGRAM Neu;" "BEGIN" "END Neu."; do
  xdotool type --delay 20 "$zeile"
  xdotool key Return
done

fenster_schliessen "$haupt"
frage=$(fenster_suchen '"TIVORA"')
sleep 1
import -window "$frage" "$bild"
tasten "$frage" Escape
sleep 1
# "Abbrechen": the window is still there, and so is the program.
fenster_suchen '"TIVORA64 - Version 1.7 - .pas"' >/dev/null

fenster_schliessen "$haupt"
frage=$(fenster_suchen '"TIVORA"')
sleep 1
tasten "$frage" Return
speichern=$(fenster_suchen '"Speichern unter"')
sleep 1
xdotool windowfocus --sync "$speichern"
xdotool type --delay 20 "$datei"
xdotool key Return
tivora_endet
