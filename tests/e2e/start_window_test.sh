#!/usr/bin/env bash
# Starts the real program in a real X window and checks the window that a new user sees.
set -euo pipefail
program="$1"
work=$(mktemp -d)
display=":$((90 + RANDOM % 100))"
cleanup() {
  kill "${app:-}" "${xvfb:-}" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
export DISPLAY="$display"
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done

# A new user: no settings, no KT folder yet.
export HOME="$work" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data"
"$program" >"$work/log" 2>&1 &
app=$!

window=""
for _ in $(seq 100); do
  window=$(xdotool search --name '^Quenlith - Untitled$' 2>/dev/null | head -n1 || true)
  [ -n "$window" ] && break
  sleep 0.1
done
if [ -z "$window" ]; then
  echo "no window titled 'Quenlith - Untitled' appeared"; cat "$work/log"; exit 1
fi
# No start-up message may be up: the shipped KT folder was copied and read.
sleep 1
if xdotool search --name '^Quenlith$' >/dev/null 2>&1; then
  echo "a message box is showing at start"; exit 1
fi
[ -f "$work/data/quenlith/kt/quen.cds" ] || { echo "KT folder was not set up"; exit 1; }

# Exit writes the settings file.
xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
xdotool key --window "$window" ctrl+x
for _ in $(seq 50); do kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$app" 2>/dev/null; then echo "program did not exit on Ctrl+X"; exit 1; fi
grep -q "kt/" "$work/config/quenlith/quenlith.set" || { echo "settings not written"; exit 1; }
echo "1 passed, 0 failed"
