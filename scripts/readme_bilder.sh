#!/usr/bin/env bash
# Makes the pictures of the README and of doc/*.md anew: the user journeys
# that pass through those windows (tests/reisen: a new program compiled and
# programmed, debugging on a simulated board, the fuses) run in a virtual X
# server and photograph every window they pass through; the chosen
# photographs are copied into doc/ under the names the documents use.
#   scripts/readme_bilder.sh [build-folder]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
[ -f "$build/build.ninja" ] || scripts/einrichten.sh "$build"
ninja -C "$build" tv_reisen_tests

bilder=$(mktemp -d)
trap 'rm -rf "$bilder"' EXIT
tests/reisen/xvfb_reise.sh "$PWD/$build/bin/tv_reisen_tests" "$bilder" '*.R2_*:*.R3_*:*.R5_*'

mkdir -p doc
# photograph of the journey            picture in doc/
while read -r foto ziel; do
  cp "$bilder/$foto.png" "doc/$ziel.png"
  echo "doc/$ziel.png  <-  $foto.png"
done <<'LISTE'
reise2_06_brenndauer                   hauptfenster
reise2_01_neue_datei                   neue_datei
reise2_04_device                       device
reise2_05_programmiert                 programmer
reise5_01_fuses_gelesen                fuses
reise3_03_erster_halt                  debugger_halt
LISTE
