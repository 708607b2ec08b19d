# Shared by the end-to-end tests: a private X display, a new user's home, the program.
set -euo pipefail
program="$1"
work=$(mktemp -d)
cleanup() {
  kill "${app:-}" 2>/dev/null || true
  # Xvfb removes its socket as it ends: wait for that, or the next test's server, given the
  # same display number, would lose its socket to this one.
  if [ -n "${xvfb:-}" ]; then kill "$xvfb" 2>/dev/null || true; wait "$xvfb" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

# Xvfb picks a free display number itself and writes it to the file.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "FAILED: Xvfb did not start"; exit 1; }
export DISPLAY=":$(tr -d '[:space:]' < "$work/display")"
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
export HOME="$work" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data"

fail() { echo "FAILED: $*"; [ -f "$work/log" ] && cat "$work/log"; exit 1; }

start_program() {
  "$program" "$@" >"$work/log" 2>&1 &
  app=$!
}

# Starts the program on a new, untitled sample and gives its window (in $window) the focus.
start_untitled() {
  start_program "$@"
  window=$(wait_window '^Quenlith - Untitled$') || fail "no main window"
  xdotool windowfocus --sync "$window" 2>/dev/null || true
  sleep 0.5
}

# Waits for a window whose title matches; prints its id.
wait_window() {
  local pattern="$1" id=""
  for _ in $(seq 100); do
    id=$(xdotool search --onlyvisible --name "$pattern" 2>/dev/null | head -n1 || true)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1
  done
  return 1
}

wait_gone() {
  local pattern="$1"
  for _ in $(seq 100); do
    xdotool search --onlyvisible --name "$pattern" >/dev/null 2>&1 || return 0
    sleep 0.1
  done
  return 1
}

wait_file() {
  for _ in $(seq 100); do [ -s "$1" ] && return 0; sleep 0.1; done
  return 1
}

type_keys() { xdotool type --delay 60 "$1"; sleep 0.2; }
press() { xdotool key --delay 60 "$@"; sleep 0.2; }

# Waits until `count` visible windows carry the title (a message box takes its owner's caption).
wait_count() {
  local pattern="$1" count="$2"
  for _ in $(seq 100); do
    [ "$(xdotool search --onlyvisible --name "$pattern" 2>/dev/null | wc -l)" -eq "$count" ] && return 0
    sleep 0.1
  done
  return 1
}
