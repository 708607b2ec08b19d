#!/usr/bin/env bash
# What a clinician types is what the file holds: a typed Transcription survives the Target
# lookup, characters the file cannot keep are refused as they are typed, Open asks before it
# throws typed words away, and a sample read without words keeps the word typed into it.
source "$(dirname "$0")/lib.sh"
cli="$(dirname "$program")/quenlith-cli"

start_untitled
kt="$work/data/quenlith/kt"

# Clicks a field by its place in the window (the layout is fixed).
click_field() {
  local y
  case "$1" in
    Gloss) y=66 ;; Target) y=131 ;; Transcription) y=204 ;; code) y=264 ;; remarkfield) y=314 ;;
  esac
  xdotool mousemove --window "$window" 122 "$y" click 1
  sleep 0.3
}
# Waits for the program's own message box, then closes it.
close_message() {
  wait_window "$1" >/dev/null || fail "no message: $2"
  sleep 0.3
  press Return
  wait_gone "$1" || fail "the message stayed: $2"
  xdotool windowfocus --sync "$window" 2>/dev/null || true
}

# Word 1: the child said dɔd for dog; entering Target looks dog up and loads the dictionary.
type_keys "dog"
click_field Transcription
type_keys "dOd"
click_field Target
wait_count '^Quenlith - Untitled\*?$' 2 || fail "no question about loading the dictionary"
sleep 0.4                      # a box takes keys only once it can have been read
press Return
wait_count '^Quenlith - Untitled\*?$' 1 || fail "the question did not close"
xdotool windowfocus --sync "$window" 2>/dev/null || true
sleep 1

# Word 2: a comma in the Gloss and a juncture first in the Target are refused as typed, on
# the message line: no box takes the keys typed on.
no_box() {
  sleep 0.3
  xdotool search --onlyvisible --name '^Quenlith$' >/dev/null 2>&1 && fail "a box came up: $1"
  return 0
}
press F1
type_keys "yes,"
no_box "comma in the Gloss"
type_keys " please"
press Tab
close_message '^Dictionary$' "yes please is not in the dictionary"
type_keys "+"
no_box "juncture first in the Target"
type_keys "jEs"
press Tab                      # Transcription takes a copy of the Target
# A code that is not listed is refused when the box is left.
click_field code
type_keys "murmur"
click_field remarkfield
close_message '^Quenlith$' "a code that is not listed"
click_field remarkfield
type_keys "said twice, slowly"
press Return

# Open asks before the typed, untitled words go; Yes saves them first.
press ctrl+o
wait_window '^Quenlith$' >/dev/null || fail "Open did not ask to save"
sleep 0.3
press Return
wait_window 'Enter a QUEN filename' >/dev/null || fail "no Save dialog"
sleep 0.5
type_keys "$work/typed.qen"
press Return
wait_file "$work/typed.qen" || fail "the sample was not saved"
wait_window 'Select a QUEN data file' >/dev/null || fail "no Open dialog after saving"
sleep 0.5

# A sample of header lines only: the word typed into it is kept and saved.
printf '1\r\n1\r\nDate of Sample: 5/2/2002\r\nWord List: none\r\nQuenlith\r\n%401s\r\nir\r\n\r\n' '' \
  > "$work/header.qen"
type_keys "$work/header.qen"
press Return
wait_window '^Quenlith:  header\*?$' >/dev/null || fail "the header-only sample did not open"
xdotool windowfocus --sync "$window" 2>/dev/null || true
sleep 0.5
click_field Gloss
type_keys "cat"
press Tab                      # the lookup fills Target
press Tab
press Return
press ctrl+s
sleep 1.5
xdotool windowfocus --sync "$window" 2>/dev/null || true
press alt+f
press x
for _ in $(seq 50); do kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
kill -0 "$app" 2>/dev/null && fail "the program did not end without a question"

typed=$("$cli" show --kt "$kt" --codes "$work/typed.qen") || fail "quenlith-cli show failed"
expected=$(printf '1\tdog\t64 8D 67\t64 8D 64\t\t\n2\tyes please\t6A 45 73\t6A 45 73\t\tsaid twice, slowly')
[ "$typed" = "$expected" ] || { echo "$typed"; fail "the typed words differ"; }
header=$("$cli" show --kt "$kt" --codes "$work/header.qen") || fail "quenlith-cli show failed"
[ "$header" = "$(printf '1\tcat\t6B 51 74\t6B 51 74\t\t')" ] || { echo "$header"; fail "the word typed into the empty sample was lost"; }
echo "1 passed, 0 failed"
