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

# Runs a photographing script of scripts/ ($1, with the arguments after it,
# the picture last) in a real X server of 1280 x 900, where tivora shows on
# the X display instead of offscreen. The picture is removed first.
tivora_im_x_fotografieren() {
  unset QT_QPA_PLATFORM
  rm -f "${@: -1}"
  xvfb-run -a -s "-screen 0 1280x900x24" "$@"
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
