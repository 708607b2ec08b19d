#!/usr/bin/env bash
# A new user starts the program: the window shows, the shipped KT folder is set up, and
# Exit writes the settings file.
source "$(dirname "$0")/lib.sh"

start_program
window=$(wait_window '^Quenlith - Untitled\*?$') || fail "no window titled 'Quenlith - Untitled'"
sleep 1
xdotool search --onlyvisible --name '^Quenlith$' >/dev/null 2>&1 && fail "a message box is up at start"
[ -f "$work/data/quenlith/kt/quen.cds" ] || fail "the KT folder was not set up"

xdotool windowfocus --sync "$window" 2>/dev/null || true
press alt+f
press x
for _ in $(seq 50); do kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
kill -0 "$app" 2>/dev/null && fail "the program did not end on File > Exit"
grep -q "kt/" "$work/config/quenlith/quenlith.set" || fail "the settings were not written"
echo "1 passed, 0 failed"
