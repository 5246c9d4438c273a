#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need (only the missing
# ones), then configures and builds into the given folder.
#   scripts/einrichten.sh <build-folder> [cmake options...]
set -euo pipefail

PAKETE=(cmake ninja-build g++ libgtest-dev avra avrdude libsimavr-dev
        qt6-base-dev libqscintilla2-qt6-dev qt6-serialport-dev qt6-translations-l10n
        xvfb xauth x11-utils xdotool imagemagick fonts-dejavu-core)

fehlend=()
for p in "${PAKETE[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || fehlend+=("$p")
done
if [ ${#fehlend[@]} -gt 0 ]; then
  echo "Installiere: ${fehlend[*]}"
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  $sudo_cmd apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq "${fehlend[@]}"
fi

ordner="$1"; shift
cmake -S "$(dirname "$0")/.." -B "$ordner" -G Ninja "$@" >/dev/null
ninja -C "$ordner"
