#!/usr/bin/env bash
# A word chosen in the Sample Table, by double click or Enter, is shown in the form and the
# keyboard goes back to it: what is typed next lands in the word, not in the table.
source "$(dirname "$0")/lib.sh"
start_wm

cp "$(dirname "$0")/../../data/samples/kim-screen.qen" "$work/kim.qen"
start_program "$work/kim.qen"
window=$(wait_window "^Quenlith: ") || fail "no main window"
xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window"
sleep 0.5

for how in double-click enter; do
  press ctrl+t
  table=$(wait_window '^Sample Table$') || fail "Ctrl+T shows no Sample Table"
  xdotool windowactivate --sync "$table" 2>/dev/null || xdotool windowfocus --sync "$table"
  sleep 0.3
  if [ "$how" = double-click ]; then
    # The third row of the table, below the search box, the filters and the header.
    eval "$(xdotool getwindowgeometry --shell "$table")"
    xdotool mousemove --window "$table" 60 $((HEIGHT > 200 ? 140 : HEIGHT / 2)) click --repeat 2 --delay 80 1
  else
    press Tab Tab Tab Tab Tab Down Return
  fi
  sleep 0.5
  active=$(xdotool getactivewindow 2>/dev/null || true)
  [ "$active" = "$window" ] || fail "after $how in the table the keyboard stays in window $active, not the form ($window)"
done
echo "1 passed, 0 failed"
