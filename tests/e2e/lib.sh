# Shared by the end-to-end tests: a private X display, a new user's home, the program.
set -euo pipefail
program="$1"
work=$(mktemp -d)
cleanup() {
  kill "${app:-}" 2>/dev/null || true
  kill "${wm:-}" 2>/dev/null || true
  # Xvfb removes its socket as it ends: wait for that, or the next test's server, given the
  # same display number, would lose its socket to this one.
  if [ -n "${xvfb:-}" ]; then kill "$xvfb" 2>/dev/null || true; wait "$xvfb" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

# A private X server on a display number of its own, with its own cookie: a server that was
# already there (another user's, or one left by an earlier run) refuses the cookie, so the
# program can never end up talking to it. The server is used only once it answers, and it
# never resets: by default an X server resets as its last client leaves, and a client that
# connects during the reset is refused (xdpyinfo leaving just as the program starts).
export XAUTHORITY="$work/xauthority"
start_xvfb() {
  local n
  for _ in $(seq 20); do
    n=$((RANDOM % 900 + 100))
    [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] && continue
    rm -f "$XAUTHORITY"
    xauth -q add ":$n" . "$(mcookie)" 2>/dev/null || return 1
    Xvfb ":$n" -auth "$XAUTHORITY" -noreset -screen 0 1024x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
    xvfb=$!
    for _ in $(seq 100); do
      if DISPLAY=":$n" xdpyinfo >/dev/null 2>&1; then export DISPLAY=":$n"; return 0; fi
      kill -0 "$xvfb" 2>/dev/null || break
      sleep 0.1
    done
    kill "$xvfb" 2>/dev/null || true
    wait "$xvfb" 2>/dev/null || true
    xvfb=""
  done
  return 1
}
start_xvfb || { echo "FAILED: no X server of our own would start"; cat "$work/xvfb.log" 2>/dev/null; exit 1; }
export HOME="$work" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data"

fail() { echo "FAILED: $*"; [ -f "$work/log" ] && cat "$work/log"; exit 1; }

# A window manager, as users have one: where the focus goes after a box, and which window is
# on top, are then its doing, not Xvfb's.
start_wm() {
  command -v openbox >/dev/null || fail "openbox is not installed"
  openbox --sm-disable >"$work/openbox.log" 2>&1 &
  wm=$!
  for _ in $(seq 50); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
    sleep 0.1
  done
  fail "openbox did not start"
}

# Starts the program. Should the X server refuse its connection (the environment's fault, not
# the program's: the server answered a moment before), it is started once more.
start_program() {
  local try
  for try in 1 2; do
    "$program" "$@" >"$work/log" 2>&1 &
    app=$!
    for _ in $(seq 30); do
      xdotool search --pid "$app" >/dev/null 2>&1 && return 0
      kill -0 "$app" 2>/dev/null || break
      sleep 0.1
    done
    kill -0 "$app" 2>/dev/null && return 0
    grep -q "could not connect to display" "$work/log" || return 0
    echo "note: the X server refused the program's connection (try $try):" >&2
    cat "$work/log" >&2
    xdpyinfo >/dev/null 2>&1 || fail "the X server at $DISPLAY stopped answering"
  done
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
