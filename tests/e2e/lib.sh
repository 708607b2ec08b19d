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

# How long a wait for the program may last before the test fails. A loaded machine (a build
# beside the tests) can take many seconds to start the program or to show a window; the waits
# end as soon as what they wait for is there, so a long limit costs a passing test nothing.
wait_limit=${E2E_WAIT_SECONDS:-60}

# Runs the command given until it succeeds; fails when the limit passes first.
wait_until() {
  local end=$((SECONDS + wait_limit))
  until "$@"; do
    [ $SECONDS -lt $end ] || return 1
    sleep 0.1
  done
}

# Starts the program on a new, untitled sample and gives its window (in $window) the focus.
start_untitled() {
  start_program "$@"
  window=$(wait_window '^Quenlith - Untitled\*?$') || fail "no main window"
  xdotool windowfocus --sync "$window" 2>/dev/null || true
  wait_focus "$window" || fail "the main window did not take the keyboard"
}

visible_window() {
  local ids
  ids=$(xdotool search --onlyvisible --name "$1" 2>/dev/null) && [ -n "$ids" ] || return 1
  echo "${ids%%$'\n'*}"
}
# Waits for a window whose title matches; prints its id.
wait_window() { wait_until visible_window "$1"; }

no_window() { ! xdotool search --onlyvisible --name "$1" >/dev/null 2>&1; }
wait_gone() { wait_until no_window "$1"; }

# Waits until the file is there and not empty (the program writes files whole, by renaming).
wait_file() { wait_until test -s "$1"; }

has_focus() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ]; }
# Waits until the window (an id) has the keyboard, so that keys typed next reach it.
wait_focus() { wait_until has_focus "$1"; }

# The window other than $window whose title matches (a box takes its owner's caption).
box_window() {
  local id
  for id in $(xdotool search --onlyvisible --name "$1" 2>/dev/null); do
    [ "$id" != "$window" ] && { echo "$id"; return 0; }
  done
  return 1
}
# Waits until a box over $window with a title that matches has the keyboard and takes keys:
# a box keeps what is typed in its first quarter second on screen for the window beneath.
wait_box_ready() {
  local box
  box=$(wait_until box_window "$1") && wait_focus "$box" || return 1
  sleep 0.4
}

# Waits until the file is replaced: its inode is no longer the one given (the program writes
# a new file and renames it over the old).
file_inode() { stat -c %i "$1" 2>/dev/null; }
replaced() { [ "$(file_inode "$1")" != "$2" ]; }
wait_replaced() { wait_until replaced "$1" "$2"; }

type_keys() { xdotool type --delay 60 "$1"; sleep 0.2; }
press() { xdotool key --delay 60 "$@"; sleep 0.2; }

window_count_is() {
  [ "$(xdotool search --onlyvisible --name "$1" 2>/dev/null | wc -l)" -eq "$2" ]
}
# Waits until `count` visible windows carry the title (a message box takes its owner's caption).
wait_count() { wait_until window_count_is "$1" "$2"; }
