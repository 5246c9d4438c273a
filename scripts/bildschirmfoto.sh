#!/usr/bin/env bash
# Makes the picture of the main window (doc/hauptfenster.png) anew. Every
# picture of the documentation comes from the user journeys: this runs
# scripts/readme_bilder.sh, which makes them all.
#   scripts/bildschirmfoto.sh [build-folder]
exec "$(dirname "$0")/readme_bilder.sh" "$@"
