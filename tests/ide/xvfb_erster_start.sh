#!/usr/bin/env bash
# Starts tivora for the first time (no settings file, no source file) in a
# real X server (Xvfb) and grabs the open dialog it shows into a PNG: Qt's
# own dialog, which reads German ("Öffnen", "Abbrechen"). Checks that the
# picture is not blank and that the program ends cleanly.
#   tests/ide/xvfb_erster_start.sh <tivora> <bild.png>
set -euo pipefail
tivora=$1; bild=$2
quelle=$(cd "$(dirname "$0")/../.." && pwd)

. "$quelle/tests/xvfb_umgebung.sh"
programmordner_anlegen "$quelle"

tivora_im_x_fotografieren "$quelle/scripts/erster_start_fotografieren.sh" "$tivora" "$bild"

bild_mindestens_pruefen "$bild" 300 200 16
# Cancelled: the settings file written at the end names no source.
grep -q "^source_name=$" "$temp/bin/TIVORA.ini"
