#!/usr/bin/env bash
# A clinician types a sample of three words at the keyboard, through the phonetic keyboard,
# and saves it; the file holds the codes the keys stand for.
source "$(dirname "$0")/lib.sh"

start_untitled

# Word 1: moving into Target offers to load the dictionary; No keeps the typing ours.
type_keys "cat"
press Tab
wait_count '^Quenlith - Untitled\*?$' 2 || fail "no question about loading the dictionary"
wait_box_ready '^Quenlith - Untitled\*?$' || fail "the question did not take the keyboard"
press Escape
wait_count '^Quenlith - Untitled\*?$' 1 || fail "the question did not close"
# Xvfb has no window manager to hand the keyboard back to the main window.
xdotool windowfocus --sync "$window" 2>/dev/null || true
wait_focus "$window" || fail "the main window did not take the keyboard back"

type_keys "kAt"
press Tab                      # Transcription takes a copy of the Target
press BackSpace BackSpace BackSpace
type_keys "tAt"
press F1                       # add word
type_keys "chair"
press Tab
type_keys "CEr"
press Tab
press F1
type_keys "bird"
press Tab
type_keys "b3d"
press Tab
# A key outside the inventory is refused on the message line; no box takes the keyboard.
type_keys "X"
sleep 0.3
xdotool search --onlyvisible --name '^Quenlith$' >/dev/null 2>&1 &&
  fail "a box took the keyboard for the refused X"
# Up moves back to word 2 and Down returns, storing the words on the way.
press Up
press Down
# Word 4: Alt+E types é in the Gloss; Y types a tied diphthong; Enter stores the word.
press F1
type_keys "caf"
press alt+e
press Tab
type_keys "tY"
press Tab
press Return

press ctrl+s
dialog=$(wait_window 'Enter a QUEN filename') || fail "no Save dialog"
wait_focus "$dialog" || fail "the Save dialog did not take the keyboard"
type_keys "$work/typed.qen"
press Return
wait_file "$work/typed.qen" || fail "the sample was not saved"
sleep 0.5

expected=$(printf 'cat,kQt,tQt,\r\nchair,tSEr,tSEr,\r\nbird,b\xce\xd5d,b\xce\xd5d,\r\ncaf\xe9,tA\x83I,tA\x83I,\r\n')
actual=$(tail -n +9 "$work/typed.qen")
[ "$actual" = "$expected" ] || { echo "file words:"; tail -n +9 "$work/typed.qen" | od -c | head -20; fail "the saved words differ"; }
echo "1 passed, 0 failed"
