#!/usr/bin/env bash
# Makes the screenshot of the new-program dialog for the documentation
# (doc/neue_datei.png): tivora with the example program in a virtual X
# server, the Arduino Uno chosen as board, the dialog opened from the tool
# bar.
#   scripts/neue_datei_bild.sh [build-folder]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
[ -x "$build/bin/tivora" ] || scripts/einrichten.sh "$build"

# A fixed folder, so the folder in the picture reads well.
temp=/tmp/tivora-beispiel
rm -rf "$temp"
trap 'rm -rf "$temp"' EXIT
mkdir -p "$temp/bin" "$temp/beispiel" "$temp/laufzeit"
chmod 700 "$temp/laufzeit"
for d in "$PWD"/data/tv_*; do
  [ "$(basename "$d")" = tv_device ] || ln -s "$d" "$temp/bin/"
done
# tv_device is written into (the controller name list): a folder of its own.
mkdir "$temp/bin/tv_device"
for d in "$PWD"/data/tv_device/*; do
  [ "$(basename "$d")" = device_names.txt ] || ln -s "$d" "$temp/bin/tv_device/"
done
cp examples/blinklicht.pas "$temp/beispiel/"
cat > "$temp/bin/TIVORA.ini" <<INI
[SYSTEM]
source_path=$temp/beispiel
source_name=blinklicht
[IDE]
Left=40
Top=20
Width=1106
Height=801
CaretY=1
CaretX=1
Item_Index_FontGroesse=0
Item_Index_Meldungen_FontGroesse=0
[Device]
Device_Index=5
Board_Index=1
INI

mkdir -p doc
export TIVORA_PROGRAMMVERZEICHNIS="$temp/bin" HOME="$temp" XDG_RUNTIME_DIR="$temp/laufzeit"
unset QT_QPA_PLATFORM
xvfb-run -a -s "-screen 0 1200x860x24" \
  scripts/neue_datei_fotografieren.sh "$PWD/$build/bin/tivora" "$temp/beispiel/blinklicht.pas" doc/neue_datei.png
echo "doc/neue_datei.png geschrieben"
