#!/usr/bin/env bash
# Under a window manager: a file that cannot be played is refused and the recording open
# before goes on playing; the title marks unsaved work until Ctrl+S, which the status line
# confirms; Ctrl+X cuts in a field and Ctrl+Q ends the program.
source "$(dirname "$0")/lib.sh"
cli="$(dirname "$program")/quenlith-cli"
samples="$(cd "$(dirname "$0")/../../data/samples" && pwd)"

openbox >"$work/openbox.log" 2>&1 &
sleep 1
cp "$samples/kim-screen.qen" "$samples/SCREEN.wav" "$work/"
printf 'these are notes, not sound\n' >"$work/notes.wav"
start_program "$work/kim-screen.qen"
window=$(wait_window '^Quenlith:  kim-screen.qen$') || fail "the sample did not open unchanged"
xdotool windowactivate --sync "$window" 2>/dev/null || true
sleep 0.5

open_audio() {
  press alt+f
  press d
  wait_window 'Select a sound file' >/dev/null || fail "no audio dialog"
  sleep 0.5
  type_keys "$1"
  press Return
  wait_gone 'Select a sound file' || fail "the audio dialog stayed"
  sleep 2
}
open_audio "$work/SCREEN.wav"
xdotool search --onlyvisible --name '^Quenlith$' >/dev/null 2>&1 && fail "SCREEN.wav was refused"
open_audio "$work/notes.wav"
wait_window '^Quenlith$' >/dev/null || fail "notes.wav was not refused"
press Return
wait_gone '^Quenlith$' || fail "the refusal stayed"
xdotool windowactivate --sync "$window" 2>/dev/null || true

# Word 1's Remark: typed, cut with Ctrl+X (the program stays), typed again and saved.
xdotool mousemove --window "$window" 122 314 click 1
sleep 0.3
type_keys "cut this"
press ctrl+a ctrl+x
kill -0 "$app" 2>/dev/null || fail "Ctrl+X in a field ended the program"
type_keys "slowly"
wait_window '^Quenlith:  kim-screen.qen\*$' >/dev/null || fail "no unsaved mark in the title"
press ctrl+s
wait_window '^Quenlith:  kim-screen$' >/dev/null || fail "the unsaved mark stayed after Ctrl+S"

press ctrl+q
for _ in $(seq 50); do kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
kill -0 "$app" 2>/dev/null && fail "Ctrl+Q did not end the program"

shown=$("$cli" show --kt "$work/data/quenlith/kt" --codes "$work/kim-screen.qen") || fail "quenlith-cli show failed"
echo "$shown" | sed -n 1p | grep -q $'^1\tpig\t.*slowly' || { echo "$shown" | head -2; fail "word 1's remark not saved"; }
echo "$shown" | grep -q "cut this" && { echo "$shown" | head -2; fail "the cut text was saved"; }
echo "1 passed, 0 failed"
