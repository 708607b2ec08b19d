#!/usr/bin/env bash
# Under a window manager: File > Export... writes the type the name asks for (a name without
# an extension gets the one of the type shown, CSV first), and File > Import Segments from
# TextGrid... brings segments back, marks the title and is kept by Ctrl+S.
source "$(dirname "$0")/lib.sh"
cli="$(dirname "$program")/quenlith-cli"
samples="$(cd "$(dirname "$0")/../../data/samples" && pwd)"

start_wm
cp "$samples/kim-screen.qen" "$samples/SCREEN.wav" "$work/"
printf 'recording\tSCREEN.wav\n1\tpig\t200\t700\n2\tbaby\t900\t1400\n' >"$work/kim-screen.qseg"
start_program "$work/kim-screen.qen"
window=$(wait_window '^Quenlith:  kim-screen.qen$') || fail "the sample did not open"
xdotool windowactivate --sync "$window" 2>/dev/null || true
sleep 1

# Alt+F, then the item's letter; the dialog's name box takes the whole path.
through_dialog() {
  local letter=$1 title=$2 name=$3
  press alt+f
  press "$letter"
  wait_window "$title" >/dev/null || fail "no dialog \"$title\""
  sleep 0.5
  press ctrl+a
  type_keys "$name"
  press Return
  wait_gone "$title" || fail "the dialog \"$title\" stayed"
  sleep 0.5
}

through_dialog e 'Export the sample' "$work/table"
wait_file "$work/table.csv" || fail "a name without extension did not become the CSV table"
head -c 3 "$work/table.csv" | grep -q $'\xEF\xBB\xBF' || fail "the CSV has no byte-order mark"

through_dialog e 'Export the sample' "$work/kim.cha"
wait_file "$work/kim.cha" || fail "no CHAT transcript"
grep -q $'^\\*CHI:\tpig \\. \x15200_700\x15$' "$work/kim.cha" || { cat "$work/kim.cha" | head; fail "pig's line"; }
# The words without a segment are named after a TextGrid export.
through_dialog e 'Export the sample' "$work/kim.TextGrid"
wait_file "$work/kim.TextGrid" || fail "no TextGrid"
wait_window '^Quenlith$' >/dev/null || fail "the words left out of the TextGrid are not named"
press Return
wait_gone '^Quenlith$' || fail "the message stayed"

# Praat's pig moves; the title shows the change, Ctrl+S keeps it.
sed -i 's/xmin = 0.2 $/xmin = 0.25 /' "$work/kim.TextGrid"
grep -q 'xmin = 0.25 $' "$work/kim.TextGrid" || fail "the grid was not as expected: $(head -20 "$work/kim.TextGrid")"
sed -i 's/xmax = 0.2 $/xmax = 0.25 /' "$work/kim.TextGrid"
xdotool windowactivate --sync "$window" 2>/dev/null || true
through_dialog i 'Import segments from a TextGrid' "$work/kim.TextGrid"
wait_window '^Quenlith$' >/dev/null || fail "the import says nothing"
press Return
wait_gone '^Quenlith$' || fail "the message stayed"
wait_window '^Quenlith:  kim-screen.qen\*$' >/dev/null || fail "no unsaved mark after the import"
press ctrl+s
wait_window '^Quenlith:  kim-screen$' >/dev/null || fail "the unsaved mark stayed after Ctrl+S"
segments=$("$cli" segments "$work/kim-screen.qen") || fail "quenlith-cli segments failed"
echo "$segments" | grep -q $'^1\tpig\t0.250\t0.700$' || fail "the imported segment was not saved: $segments"

press ctrl+q
for _ in $(seq 50); do kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
echo "1 passed, 0 failed"
