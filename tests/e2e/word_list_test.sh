#!/usr/bin/env bash
# A sample is started from the shipped word list, two words are edited, Ctrl+S saves it
# under a typed name, and the program started again with that file shows it.
source "$(dirname "$0")/lib.sh"
cli="$(dirname "$program")/quenlith-cli"

start_untitled
kt="$work/data/quenlith/kt"

press alt+f
press o                         # Open W&ord List File
wait_window 'Select a QUEN word list' >/dev/null || fail "no word-list dialog"
sleep 0.5
type_keys "$kt/SCREEN.wdl"
press Return
wait_gone 'Select a QUEN word list' || fail "the dialog stayed"
xdotool windowfocus --sync "$window" 2>/dev/null || true
sleep 0.5

# Word 1 (pig) and word 2 (baby): the child's productions replace the copies of the targets.
press Tab Tab                   # Gloss -> Target -> Transcription
press ctrl+a BackSpace
type_keys "bIg"
press Down
press ctrl+a BackSpace
type_keys "beIbi:"
press Down

press ctrl+s
wait_window 'Enter a QUEN filename' >/dev/null || fail "no Save dialog"
sleep 0.5
type_keys "$work/edited.qen"
press Return
wait_file "$work/edited.qen" || fail "the sample was not saved"
sleep 0.5
xdotool windowfocus --sync "$window" 2>/dev/null || true
press alt+f
press x
for _ in $(seq 50); do kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
kill -0 "$app" 2>/dev/null && fail "the program did not end"

shown=$("$cli" show --kt "$kt" --codes "$work/edited.qen") || fail "quenlith-cli show failed"
echo "$shown" | sed -n 1p | grep -q $'^1\tpig\t70 49 67\t62 49 67\t' || { echo "$shown" | head -3; fail "word 1 not edited"; }
echo "$shown" | sed -n 2p | grep -q $'^2\tbaby\t.*\t62 65 49 62 69 F9\t' || { echo "$shown" | head -3; fail "word 2 not edited"; }
grep -q '^Word List: SCREEN' "$work/edited.qen" || fail "the word list is not named in the file"

# The saved sample named on the command line opens at start.
start_program "$work/edited.qen"
wait_window '^Quenlith:  edited.qen\*?$' >/dev/null || fail "the sample named at start was not opened"
echo "1 passed, 0 failed"
