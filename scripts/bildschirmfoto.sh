#!/usr/bin/env bash
# Makes the screenshot of the main window for the README (doc/hauptfenster.png):
# tivora with the example program in a virtual X server, in a program folder
# of its own with the example's settings.
#   scripts/bildschirmfoto.sh [build-folder]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
[ -x "$build/bin/tivora" ] || scripts/einrichten.sh "$build"

# A fixed folder, so the source path in the picture reads well.
temp=/tmp/tivora-beispiel
rm -rf "$temp"
trap 'rm -rf "$temp"' EXIT
mkdir -p "$temp/bin" "$temp/beispiel" "$temp/laufzeit"
chmod 700 "$temp/laufzeit"
for d in "$PWD"/data/tv_*; do ln -s "$d" "$temp/bin/"; done
cp examples/blinklicht.pas "$temp/beispiel/"
cat > "$temp/bin/TIVORA.ini" <<INI
[SYSTEM]
source_path=$temp/beispiel
source_name=blinklicht
[IDE]
Left=0
Top=0
Width=1106
Height=801
CaretY=1
CaretX=1
Item_Index_FontGroesse=0
Item_Index_Meldungen_FontGroesse=0
INI

mkdir -p doc
export TIVORA_PROGRAMMVERZEICHNIS="$temp/bin" HOME="$temp" XDG_RUNTIME_DIR="$temp/laufzeit"
unset QT_QPA_PLATFORM
xvfb-run -a -s "-screen 0 1200x860x24" \
  scripts/fenster_fotografieren.sh "$PWD/$build/bin/tivora" "$temp/beispiel/blinklicht.pas" doc/hauptfenster.png
echo "doc/hauptfenster.png geschrieben"
