#!/usr/bin/env bash
# Makes the picture of the new-program dialog (doc/neue_datei.png) anew.
# Every picture of the documentation comes from the user journeys: this runs
# scripts/readme_bilder.sh, which makes them all.
#   scripts/neue_datei_bild.sh [build-folder]
exec "$(dirname "$0")/readme_bilder.sh" "$@"
