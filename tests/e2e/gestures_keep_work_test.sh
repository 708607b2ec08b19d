#!/usr/bin/env bash
# Ordinary gestures under a window manager keep the work: the wheel over the fields changes
# nothing, every way of leaving a word stores what is on show, codes read from the file stay
# as the file has them, and keys typed ahead of a box reach their field after it.
source "$(dirname "$0")/lib.sh"
cli="$(dirname "$program")/quenlith-cli"

start_wm
start_untitled
kt="$work/data/quenlith/kt"

# Clicks a field by its place in the window (the layout is fixed), or turns the wheel over it.
y_of() {
  case "$1" in
    number) echo 34 ;; Gloss) echo 66 ;; Target) echo 131 ;; Transcription) echo 204 ;;
    code) echo 264 ;; remarkfield) echo 314 ;;
  esac
}
x_of() { [ "$1" = number ] && echo 25 || echo 122; }
click_field() {
  xdotool mousemove --window "$window" "$(x_of "$1")" "$(y_of "$1")" click 1
  sleep 0.3
}
wheel_over() { # field, button (4 up, 5 down), notches
  xdotool mousemove --window "$window" "$(x_of "$1")" "$(y_of "$1")"
  sleep 0.2
  xdotool click --repeat "$3" --delay 100 "$2"
  sleep 0.3
}
# Screenshots for a person looking into a failure: kept in $SHOTS when it names a folder.
shot() {
  [ -n "${SHOTS:-}" ] || return 0
  import -window root "$SHOTS/$1.png" 2>/dev/null || true
}

# Five words; the codes line holds q and x, which the code list does not hold as they are.
code_line=$(printf 'qx%399s' '')
printf '11111\r\n11111\r\nDate of Sample: 5/2/2002\r\nWord List: none\r\nQuenlith\r\n%s\r\nir\r\n\r\npig,pIg,pIg,\r\nbaby,bebi,bebi,\r\ncat,kQt,kQt,\r\nbig,bIg,bIg,\r\nred,rEd,rEd,\r\n' \
  "$code_line" > "$work/gestures.qen"
cp "$work/gestures.qen" "$work/original.qen"

press ctrl+o
dialog=$(wait_window 'Select a QUEN data file') || fail "no Open dialog"
wait_focus "$dialog" || fail "the Open dialog did not take the keyboard"
type_keys "$work/gestures.qen"
press Return
wait_window '^Quenlith:  gestures\*?$' >/dev/null || fail "the sample did not open"
xdotool windowfocus --sync "$window" 2>/dev/null || true
wait_focus "$window" || fail "the window did not take the keyboard back"

# Looking through the words and saving rewrites no code; Save changes no byte.
click_field Transcription
press Down Down Up Up
click_field code
click_field Gloss
opened=$(file_inode "$work/gestures.qen")
press ctrl+s
wait_replaced "$work/gestures.qen" "$opened" || fail "Save did not write the file"
cmp -s "$work/gestures.qen" "$work/original.qen" || {
  od -c "$work/gestures.qen" | sed -n 1,40p; fail "looking and saving changed the file"; }

# The wheel over Code, Gloss and Transcription changes nothing in word 1.
click_field Transcription
press Return Up
wheel_over code 5 2
wheel_over Gloss 5 1
wheel_over Transcription 5 1
shot wheel
click_field Transcription
press Return                   # word 2

# Word 2: the Gloss corrected, then Down. Word 3: a remark, then the word number 5 and Enter.
click_field Gloss
press ctrl+a
type_keys "babies"
press Down
click_field remarkfield
type_keys "noisy"
click_field number
type_keys "4"
press Return
# Word 4: its Transcription retyped, then merged with word 5.
click_field Transcription
press ctrl+a BackSpace
type_keys "bIk"
press alt+t
press m
sleep 0.5
shot merged

# A new word: "sun", Tab and "tAn" typed at once: the dictionary question takes none of them.
click_field Transcription
press F1
type_keys "sun"
# The box counts as typed ahead what comes within a quarter second of the Tab: the keys go
# close together, so that a loaded machine's slower typing seldom carries one past it.
xdotool key --delay 40 Tab t A n
wait_count '^Quenlith:  gestures\*?$' 2 || fail "no question about loading the dictionary"
sleep 0.6
shot question
wait_count '^Quenlith:  gestures\*?$' 2 || fail "a key typed ahead answered the question"
wait_box_ready '^Quenlith:  gestures\*?$' || fail "the question did not take the keyboard"
press n                        # No, once the question can have been read
wait_count '^Quenlith:  gestures\*?$' 1 || fail "the question did not close"
xdotool windowfocus --sync "$window" 2>/dev/null || true
wait_focus "$window" || fail "the window did not take the keyboard back"
shot answered
press Tab                      # Transcription takes a copy of the Target
press Return
press ctrl+s
wait_window '^Quenlith:  gestures$' >/dev/null || fail "Save left the unsaved mark"
xdotool windowfocus --sync "$window" 2>/dev/null || true
wait_focus "$window" || fail "the window did not take the keyboard after the save"
press alt+f
press x
program_ended() { ! kill -0 "$app" 2>/dev/null; }
wait_until program_ended || { shot exit; fail "Exit asked a question after the save"; }

saved=$("$cli" show --kt "$kt" --codes "$work/gestures.qen") || fail "quenlith-cli show failed"
expected=$(printf '%s\n' \
  "1	pig	70 49 67	70 49 67	q	" \
  "2	babies	62 65 62 69	62 65 62 69	x	" \
  "3	cat	6B 51 74	6B 51 74		noisy" \
  "4	big red	62 49 67 20 72 45 64	62 49 6B 20 72 45 64		" \
  "5	sun	74 51 6E	74 51 6E		")
[ "$saved" = "$expected" ] || { echo "$saved"; fail "the saved words differ"; }
echo "1 passed, 0 failed"
