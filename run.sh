#!/usr/bin/env bash
# Sets up and builds TIVORA, then opens the development environment with the
# example program. Without a graphical display it compiles the example with
# the console compiler instead.
set -euo pipefail
cd "$(dirname "$0")"
scripts/einrichten.sh build
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec build/bin/tivora examples/blinklicht.pas
fi
echo "Keine grafische Anzeige (weder DISPLAY noch WAYLAND_DISPLAY gesetzt): das TIVORA-Fenster öffnet sich nicht, das Beispiel wird mit tivc übersetzt."
exec build/bin/tivc examples/blinklicht.pas
