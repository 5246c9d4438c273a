#!/usr/bin/env bash
# Inside a running X server: starts tivora without a settings file and
# without a source file, so that it asks for the main source in its open
# dialog "Datei öffnen"; grabs that dialog into a PNG, cancels it with
# Escape, waits for the main window and ends tivora.
#   scripts/erster_start_fotografieren.sh <tivora> <bild.png>
set -euo pipefail
tivora=$1; bild=$2
. "$(dirname "$0")/tivora_im_x.sh"

tivora_starten "$tivora"
dialog=$(fenster_suchen '"Datei öffnen"')
# Give the dialog time to paint itself once it is mapped.
sleep 1
import -window "$dialog" "$bild"
# Escape from the keyboard, with the input focus on the dialog. Not an
# event sent to the dialog's window: the dialog closes, and its window is
# gone, as soon as it has the key press, and the key release sent after it
# would then fail for a window that no longer exists.
xdotool windowfocus --sync "$dialog" key Escape
fenster_suchen '"TIVORA64 - Version 1.7 - ' >/dev/null
tivora_beenden
