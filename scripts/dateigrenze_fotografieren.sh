#!/usr/bin/env bash
# Inside a running X server: starts tivora with a source file under a
# file-size limit of 1024 bytes (ulimit -f 1, for tivora alone), types into
# the main editor, so that the source no longer fits, and closes the window
# through its title bar. The save fails: the question that offers
# "Speichern unter ..." is grabbed into a PNG and answered "Zurück zum
# Fenster"; tivora is then ended by SIGTERM, which saves without asking.
#   scripts/dateigrenze_fotografieren.sh <tivora> <datei.pas> <bild.png>
set -euo pipefail
tivora=$1; quelle=$2; bild=$3
. "$(dirname "$0")/tivora_im_x.sh"

tivora_starten bash -c 'ulimit -f 1 && exec "$0" "$@"' "$tivora" "$quelle"
haupt=$(fenster_suchen '"TIVORA64 - Version 1.7 - ')
sleep 1
xdotool windowfocus --sync "$haupt"
xdotool type --delay 20 "{ neu }"

fenster_schliessen "$haupt"
frage=$(fenster_suchen '"TIVORA"')
sleep 1
import -window "$frage" "$bild"
tasten "$frage" Escape
sleep 1
fenster_suchen '"TIVORA64 - Version 1.7 - ' >/dev/null
tivora_beenden
