#!/usr/bin/env bash
# Makes the picture of a debugger stop (doc/debugger_halt.png) anew. Every
# picture of the documentation comes from the user journeys: this runs
# scripts/readme_bilder.sh, which makes them all.
#   scripts/debugger_bildschirmfoto.sh [build-folder]
exec "$(dirname "$0")/readme_bilder.sh" "$@"
