#!/usr/bin/env bash
# tivora under a file-size limit (ulimit -f) in a real X server (Xvfb): a
# save that passes the limit fails with the German question (grabbed into a
# PNG) instead of killing the program; ended by SIGTERM it tells the file it
# could not write on the error output and ends cleanly. The source stays as
# it was and no temporary file is left beside it. The limit is tivora's
# alone; nothing here ignores its signal.
#   tests/ide/xvfb_dateigrenze.sh <tivora> <tv_fenster_schliessen> <bild.png>
set -euo pipefail
tivora=$1; bild=$3
quelle=$(cd "$(dirname "$0")/../.." && pwd)
export FENSTER_SCHLIESSEN=$2

. "$quelle/tests/xvfb_umgebung.sh"
programmordner_anlegen "$quelle"
printf '[SYSTEM]\nsource_path=%s\nsource_name=blinklicht\n' "$temp" > "$temp/bin/TIVORA.ini"
# The example is larger than the limit of 1024 bytes.
[ "$(stat -c %s "$temp/blinklicht.pas")" -gt 1024 ]

tivora_im_x_fotografieren "$quelle/scripts/dateigrenze_fotografieren.sh" "$tivora" "$temp/blinklicht.pas" "$bild" \
  2> >(tee "$temp/fehlerausgabe.txt" >&2)

bild_mindestens_pruefen "$bild" 300 80 16
cmp "$quelle/examples/blinklicht.pas" "$temp/blinklicht.pas"
if compgen -G "$temp/*.tivora-neu" >/dev/null; then
  echo "eine halb geschriebene Datei ist geblieben: $(ls "$temp"/*.tivora-neu)" >&2
  exit 1
fi
grep -q "diese Dateien konnten nicht geschrieben werden" "$temp/fehlerausgabe.txt"
grep -qF "    $temp/blinklicht.pas" "$temp/fehlerausgabe.txt"
