#!/usr/bin/env bash
# Inside a running X server: starts tivora with a source file, waits until
# its main window is mapped, grabs the window into a PNG and ends tivora.
#   scripts/fenster_fotografieren.sh <tivora> <datei.pas> <bild.png>
set -euo pipefail
tivora=$1; quelle=$2; bild=$3

"$tivora" "$quelle" &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT

fenster=""
for _ in $(seq 1 100); do
  if ! kill -0 "$pid" 2>/dev/null; then
    echo "tivora hat sich vorzeitig beendet" >&2
    exit 1
  fi
  fenster=$(xwininfo -root -tree 2>/dev/null | awk '/"TIVORA64 - Version 1.7 - / {print $1; exit}')
  [ -n "$fenster" ] && break
  sleep 0.2
done
if [ -z "$fenster" ]; then
  echo "das Hauptfenster von tivora ist nicht erschienen" >&2
  exit 1
fi
# Give the window time to paint itself once it is mapped.
sleep 1
import -window "$fenster" "$bild"
# tivora ends on SIGTERM as on its "Beenden" button; anything but a clean
# exit (a crash, a sanitizer report) fails.
kill -TERM "$pid"
trap - EXIT
status=0
wait "$pid" || status=$?
if [ "$status" -ne 0 ]; then
  echo "tivora endete mit Status $status" >&2
  exit 1
fi
