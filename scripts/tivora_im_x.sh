# Sourced by the scripts that photograph tivora inside a running X server:
# starts tivora, finds its windows and ends it.

# Starts tivora ($1) in the background ("$pid"), with the arguments after
# it (the source file, or none).
tivora_starten() {
  "$@" &
  pid=$!
  trap tivora_abbrechen EXIT
}

# When a script fails: ends tivora and waits for it, so that it does not
# lose its X server or its folder while it ends; killed after five seconds
# (a dialog of its own may keep it from ending on SIGTERM).
tivora_abbrechen() {
  kill "$pid" 2>/dev/null || return 0
  for _ in $(seq 1 50); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -KILL "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
}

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

# Closes a window as the close button of its title bar does (Xvfb runs no
# window manager that would draw one): tests/x_helfer/fenster_schliessen.cpp,
# built as tv_fenster_schliessen, whose path is in $FENSTER_SCHLIESSEN.
fenster_schliessen() {
  "$FENSTER_SCHLIESSEN" "$1"
}

# Gives a window the keyboard and presses the keys given after it.
tasten() {
  local fenster=$1; shift
  xdotool windowfocus --sync "$fenster"
  xdotool key "$@"
}

# Waits until tivora has ended by itself (at most 20 seconds); anything but a
# clean exit fails.
tivora_endet() {
  local status=0
  for _ in $(seq 1 100); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.2
  done
  if kill -0 "$pid" 2>/dev/null; then
    echo "tivora hat sich nicht beendet" >&2
    exit 1
  fi
  trap - EXIT
  wait "$pid" || status=$?
  if [ "$status" -ne 0 ]; then
    echo "tivora endete mit Status $status" >&2
    exit 1
  fi
}

# tivora ends on SIGTERM as on its "Beenden" button; anything but a clean
# exit (a crash, a sanitizer report) fails.
tivora_beenden() {
  kill -TERM "$pid"
  trap - EXIT
  local status=0
  wait "$pid" || status=$?
  if [ "$status" -ne 0 ]; then
    echo "tivora endete mit Status $status" >&2
    exit 1
  fi
}
