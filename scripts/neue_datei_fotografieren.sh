#!/usr/bin/env bash
# Inside a running X server: starts tivora with a source file, clicks the
# tool button "Datei Neu" (the first button of the tool bar), waits until
# the dialog "neue Datei erzeugen" is mapped, grabs it into a PNG and ends
# tivora.
#   scripts/neue_datei_fotografieren.sh <tivora> <datei.pas> <bild.png>
set -euo pipefail
tivora=$1; quelle=$2; bild=$3

"$tivora" "$quelle" &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT

# The id of the first window whose title matches, once it is mapped.
fenster_suchen() {
  local muster=$1 id=""
  for _ in $(seq 1 100); do
    if ! kill -0 "$pid" 2>/dev/null; then
      echo "tivora hat sich vorzeitig beendet" >&2
      return 1
    fi
    id=$(xwininfo -root -tree 2>/dev/null | awk -v m="$muster" 'index($0, m) {print $1; exit}')
    if [ -n "$id" ] && xwininfo -id "$id" 2>/dev/null | grep -q "Map State: IsViewable"; then
      echo "$id"
      return 0
    fi
    sleep 0.2
  done
  echo "das Fenster $muster ist nicht erschienen" >&2
  return 1
}

haupt=$(fenster_suchen '"TIVORA64 - Version 1.7 - ')
sleep 1
# The tool bar lies at the top left of the main window; its first button
# ("Datei Neu") is 48 pixels square plus its frame.
xdotool mousemove --window "$haupt" 28 28 click 1
dialog=$(fenster_suchen '"neue Datei erzeugen"')
# Give the dialog time to paint itself once it is mapped.
sleep 1
import -window "$dialog" "$bild"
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
