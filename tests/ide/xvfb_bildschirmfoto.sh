#!/usr/bin/env bash
# Starts tivora with the example program in a real X server (Xvfb), grabs its
# main window into a PNG and checks that the picture is not blank.
#   tests/ide/xvfb_bildschirmfoto.sh <tivora> <bild.png>
set -euo pipefail
tivora=$1; bild=$2
quelle=$(cd "$(dirname "$0")/../.." && pwd)

. "$quelle/tests/xvfb_umgebung.sh"
programmordner_anlegen "$quelle"

tivora_im_x_fotografieren "$quelle/scripts/fenster_fotografieren.sh" "$tivora" "$temp/blinklicht.pas" "$bild"

bild_mindestens_pruefen "$bild" 400 300 64
# The settings file was written at the end, with the example as main source.
grep -q "^source_name=blinklicht$" "$temp/bin/TIVORA.ini"
