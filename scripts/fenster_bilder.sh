#!/usr/bin/env bash
# Makes the pictures of the programmer and device windows (doc/programmer.png,
# doc/fuses.png, doc/device.png) anew. Every picture of the documentation
# comes from the user journeys: this runs scripts/readme_bilder.sh, which
# makes them all.
#   scripts/fenster_bilder.sh [build-folder]
exec "$(dirname "$0")/readme_bilder.sh" "$@"
