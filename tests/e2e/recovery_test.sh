#!/usr/bin/env bash
# Work survives the program's end: words stored and then a SIGKILL come back at the next start;
# a SIGTERM (a logout) leaves them to be restored too; a second copy opening the sample is told
# that the first edits it; a Save over a file that another copy changed meanwhile asks first.
source "$(dirname "$0")/lib.sh"
cli="$(dirname "$program")/quenlith-cli"
kt="$work/data/quenlith/kt"
recovery="$work/.local/state/quenlith/recovery"
shots="${QUENLITH_E2E_SHOTS:-}"
shot() { [ -n "$shots" ] && import -window root "$shots/$1.png" || true; }
fail() { shot failure; echo "FAILED: $*"; [ -f "$work/log" ] && cat "$work/log"; exit 1; }

journals() { find "$recovery" -name '*.journal' 2>/dev/null | wc -l; }
wait_ended() {
  for _ in $(seq 50); do kill -0 "$1" 2>/dev/null || return 0; sleep 0.1; done
  return 1
}
# Answers the recovery question with Return (Restore) once it shows.
restore() {
  local box
  box=$(wait_window '^Quenlith - Recovery$') || fail "no recovery question: $1"
  sleep 0.5
  shot "$2"
  xdotool windowfocus --sync "$box" 2>/dev/null || true
  press Return
  wait_gone '^Quenlith - Recovery$' || fail "the recovery question stayed: $1"
}
codes() { "$cli" show --kt "$kt" --codes "$1" | cut -f2-4; }

# A word as a clinician types it into the window $window whose caption matches $caption: F1
# adds it (but for the first word of a new sample), Gloss, Tab to Target (the lookup fills it,
# after the question about loading the dictionary on the first lookup), Tab to Transcription
# (a copy of the Target), Enter stores it.
type_word() {
  [ "${2:-}" = first ] || press F1
  type_keys "$1"
  local before
  before=$(xdotool search --onlyvisible --name "$caption" 2>/dev/null | wc -l)
  press Tab
  sleep 0.5
  if [ "$(xdotool search --onlyvisible --name "$caption" 2>/dev/null | wc -l)" -gt "$before" ]; then
    press Return
    wait_count "$caption" "$before" || fail "the dictionary question did not close"
    xdotool windowfocus --sync "$window" 2>/dev/null || true
    sleep 1
  fi
  press Tab
  press Return
}

# 1. Two words stored, a third being typed, then SIGKILL at once (before the timer's second).
start_untitled
caption='^Quenlith - Untitled\*?$'
type_word cat first
type_word dog
press F1
type_keys "pi"
kill -KILL "$app"
wait_ended "$app" || fail "SIGKILL did not end the program"
[ "$(journals)" -eq 1 ] || fail "no journal after SIGKILL: $(ls -la "$recovery")"

start_program
restore "after SIGKILL" recovery-question
window=$(wait_window '^Quenlith - Untitled\*?$') || fail "no main window after restoring"
xdotool windowfocus --sync "$window" 2>/dev/null || true
shot restored
press ctrl+s
wait_window 'Enter a QUEN filename' >/dev/null || fail "no Save dialog for the untitled work"
sleep 0.5
type_keys "$work/kim.qen"
press Return
wait_file "$work/kim.qen" || fail "the restored work was not saved"
sleep 0.5
[ "$(journals)" -eq 0 ] || fail "the journal stayed after Save"
got=$(codes "$work/kim.qen")
[ "$got" = "$(printf 'cat\t6B 51 74\t6B 51 74\ndog\t64 8D 67\t64 8D 67')" ] ||
  { echo "$got"; fail "the restored words differ"; }
xdotool windowfocus --sync "$window" 2>/dev/null || true
press alt+f
press x
wait_ended "$app" || fail "the program did not end after its work was saved"

# 2. SIGTERM (a logout) with an unsaved word: the program ends and the word comes back.
start_program "$work/kim.qen"
window=$(wait_window '^Quenlith:  kim') || fail "kim.qen did not open"
caption='^Quenlith:  kim'
xdotool windowfocus --sync "$window" 2>/dev/null || true
sleep 0.5
type_word pig
kill -TERM "$app"
wait_ended "$app" || fail "SIGTERM did not end the program"
[ "$(journals)" -eq 1 ] || fail "no journal after SIGTERM"
[ "$(codes "$work/kim.qen" | wc -l)" -eq 2 ] || fail "SIGTERM saved without being asked"

start_program
restore "after SIGTERM" recovery-after-sigterm
window=$(wait_window '^Quenlith:  kim') || fail "the restored sample is not kim"
xdotool windowfocus --sync "$window" 2>/dev/null || true
sleep 0.5

# 3. Meanwhile another copy of the program opens kim.qen: it is told the first copy edits it
# and, told to open it anyway, saves its own change to it.
"$program" "$work/kim.qen" >"$work/log2" 2>&1 &
other=$!
warning=""
for _ in $(seq 100); do
  for id in $(xdotool search --onlyvisible --pid "$other" 2>/dev/null || true); do
    [ "$(xdotool getwindowname "$id" 2>/dev/null)" = "Quenlith" ] && warning=$id
  done
  [ -n "$warning" ] && break
  sleep 0.1
done
[ -n "$warning" ] || fail "the second copy was not told that kim.qen is open in another"
sleep 0.5
shot already-open
xdotool windowfocus --sync "$warning" 2>/dev/null || true
press n
other_window=""
for _ in $(seq 100); do
  for id in $(xdotool search --onlyvisible --pid "$other" 2>/dev/null || true); do
    [[ "$(xdotool getwindowname "$id" 2>/dev/null)" == "Quenlith:  kim"* ]] && other_window=$id
  done
  [ -n "$other_window" ] && break
  sleep 0.1
done
[ -n "$other_window" ] || fail "the second copy did not open kim.qen"
xdotool windowmove "$other_window" 0 0 2>/dev/null || true
xdotool windowfocus --sync "$other_window" 2>/dev/null || true
sleep 0.5
shot second-copy
first_window=$window
window=$other_window
type_word hen
window=$first_window
shot second-copy-typed
press ctrl+s
sleep 1
xdotool windowfocus --sync "$other_window" 2>/dev/null || true
press alt+f
press x
wait_ended "$other" || fail "the second copy did not end"
[ "$(codes "$work/kim.qen" | cut -f1 | tr '\n' ' ')" = "cat dog hen " ] ||
  fail "the second copy's word was not saved: $(codes "$work/kim.qen")"

# The first copy's Save asks; Escape (Cancel) writes nothing, No overwrites.
xdotool windowfocus --sync "$window" 2>/dev/null || true
sleep 0.3
press ctrl+s
box=$(wait_window '^Quenlith$') || fail "Save did not say the file was changed"
sleep 0.3
shot changed-on-disk
press Escape
wait_gone '^Quenlith$' || fail "the question stayed"
[ "$(codes "$work/kim.qen" | cut -f1 | tr '\n' ' ')" = "cat dog hen " ] ||
  fail "Cancel wrote the file"
xdotool windowfocus --sync "$window" 2>/dev/null || true
press ctrl+s
wait_window '^Quenlith$' >/dev/null || fail "the second Save did not ask"
sleep 0.3
press n
wait_gone '^Quenlith$' || fail "the question stayed after No"
sleep 1
got=$(codes "$work/kim.qen")
[ "$got" = "$(printf 'cat\t6B 51 74\t6B 51 74\ndog\t64 8D 67\t64 8D 67\npig\t70 49 67\t70 49 67')" ] ||
  { echo "$got"; fail "No did not overwrite with the restored words"; }
[ "$(journals)" -eq 0 ] || fail "the journal stayed after Save"
xdotool windowfocus --sync "$window" 2>/dev/null || true
press alt+f
press x
wait_ended "$app" || fail "the program did not end"
echo "1 passed, 0 failed"
