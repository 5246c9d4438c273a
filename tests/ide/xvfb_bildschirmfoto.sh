#!/usr/bin/env bash
# Starts tivora with the example program in a real X server (Xvfb), grabs its
# main window into a PNG and checks that the picture is not blank.
#   tests/ide/xvfb_bildschirmfoto.sh <tivora> <bild.png>
set -euo pipefail
tivora=$1; bild=$2
quelle=$(cd "$(dirname "$0")/../.." && pwd)

. "$quelle/tests/xvfb_umgebung.sh"
programmordner_anlegen "$quelle"

unset QT_QPA_PLATFORM
rm -f "$bild"
xvfb-run -a -s "-screen 0 1280x900x24" \
  "$quelle/scripts/fenster_fotografieren.sh" "$tivora" "$temp/blinklicht.pas" "$bild"

groesse=$(identify -format '%w %h' "$bild")
farben=$(identify -format '%k' "$bild")
echo "Bildschirmfoto $bild: $groesse, $farben Farben"
read -r breite hoehe <<<"$groesse"
if [ "$breite" -lt 400 ] || [ "$hoehe" -lt 300 ] || [ "$farben" -lt 64 ]; then
  echo "das Bildschirmfoto ist leer oder zu klein" >&2
  exit 1
fi
# The settings file was written at the end, with the example as main source.
grep -q "^source_name=blinklicht$" "$temp/bin/TIVORA.ini"
