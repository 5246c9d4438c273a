# Sourced by the scripts that run windows in a real X server (Xvfb): a
# temporary folder "$temp", removed on exit, serves as the home and holds
# the runtime folder.
temp=$(mktemp -d)
trap 'rm -rf "$temp"' EXIT
mkdir "$temp/laufzeit"
chmod 700 "$temp/laufzeit"
export HOME="$temp" XDG_RUNTIME_DIR="$temp/laufzeit"

# For tivora itself: the program folder "$temp/bin" with the data folders of
# the source tree $1 linked in, and the example program beside it
# ("$temp/blinklicht.pas").
programmordner_anlegen() {
  local quelle=$1 d
  mkdir "$temp/bin"
  for d in "$quelle"/data/tv_*; do
    [ "$(basename "$d")" = tv_device ] || ln -s "$d" "$temp/bin/"
  done
  # tv_device is written into (the controller name list): a folder of its own.
  mkdir "$temp/bin/tv_device"
  for d in "$quelle"/data/tv_device/*; do
    [ "$(basename "$d")" = device_names.txt ] || ln -s "$d" "$temp/bin/tv_device/"
  done
  cp "$quelle/examples/blinklicht.pas" "$temp/"
  export TIVORA_PROGRAMMVERZEICHNIS="$temp/bin"
}

# Runs a command ($2 and the arguments after it) in an X server of its own
# (Xvfb) with the screen "$1" (<breite>x<hoehe>x<tiefe>). -a takes the next
# free display; a server that loses a race for one is started again on the
# next. The server never resets (-noreset): by default it resets each time
# its last client leaves, a client that connects during the reset is turned
# away ("could not connect to display"), and the signal the server sends
# xvfb-run on each reset can break off xvfb-run's clean-up, which then
# leaves the server running. The scripts run short clients (xwininfo,
# xdotool, import) before and beside the program, so the program could meet
# such a reset as it starts.
im_x_server() {
  local bildschirm=$1
  shift
  xvfb-run -a -s "-noreset -screen 0 $bildschirm" "$@"
}

# Runs a photographing script of scripts/ ($1, with the arguments after it,
# the picture last) in a real X server of 1280 x 900, where tivora shows on
# the X display instead of offscreen. The picture is removed first.
tivora_im_x_fotografieren() {
  unset QT_QPA_PLATFORM
  rm -f "${@: -1}"
  im_x_server 1280x900x24 "$@"
}

# Checks a screenshot: it has the size "$2" ("<breite> <hoehe>") and is not
# blank (at least 64 colours); otherwise says why and fails.
bild_pruefen() {
  local bild=$1 soll=$2 groesse farben
  groesse=$(identify -format '%w %h' "$bild")
  farben=$(identify -format '%k' "$bild")
  echo "Bildschirmfoto $bild: $groesse, $farben Farben"
  if [ "$groesse" != "$soll" ] || [ "$farben" -lt 64 ]; then
    echo "das Bildschirmfoto $bild ist leer oder hat nicht die Groesse $soll" >&2
    return 1
  fi
}

# Checks a screenshot of a size not known in advance: at least "$2" wide,
# "$3" high and with "$4" colours; otherwise says why and fails.
bild_mindestens_pruefen() {
  local bild=$1 min_breite=$2 min_hoehe=$3 min_farben=$4 groesse farben breite hoehe
  groesse=$(identify -format '%w %h' "$bild")
  farben=$(identify -format '%k' "$bild")
  echo "Bildschirmfoto $bild: $groesse, $farben Farben"
  read -r breite hoehe <<<"$groesse"
  if [ "$breite" -lt "$min_breite" ] || [ "$hoehe" -lt "$min_hoehe" ] || [ "$farben" -lt "$min_farben" ]; then
    echo "das Bildschirmfoto $bild ist leer oder zu klein" >&2
    return 1
  fi
}
