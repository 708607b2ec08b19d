#!/usr/bin/env bash
# Start-up time and memory of Quenlith against a bare Qt main window, both started under
# Xvfb with a fresh home. Run by hand after `cmake --build build --target benchmarks quenlith`:
#   bench/startup_bench.sh [build-dir] [runs]
# Prints the median time from launch to the window being mapped, the ratio, and the resident
# memory of each (Quenlith's with the English dictionary loaded).
set -euo pipefail
build="${1:-build}"
runs="${2:-7}"
work=$(mktemp -d)
cleanup() {
  [ -s "$work/pid" ] && kill "$(cat "$work/pid")" 2>/dev/null || true
  [ -n "${xvfb:-}" ] && { kill "$xvfb" 2>/dev/null || true; wait "$xvfb" 2>/dev/null || true; }
  rm -rf "$work"
}
trap cleanup EXIT
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(tr -d '[:space:]' <"$work/display")"
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done

# Milliseconds from launch until a window with the title is visible; the program stays up
# and its process id is left in $work/pid.
time_to_window() {
  local title="$1"; shift
  local start end
  start=$(date +%s%N)
  "$@" >/dev/null 2>&1 &
  echo $! >"$work/pid"
  until xdotool search --onlyvisible --name "$title" >/dev/null 2>&1; do
    # A program that died or never shows its window ends the run with its name, not a hang.
    if ! kill -0 "$(cat "$work/pid")" 2>/dev/null || (($(date +%s%N) - start > 30000000000)); then
      echo "startup_bench: no window '$title' from $1 within 30 s" >&2
      exit 1
    fi
    sleep 0.005
  done
  end=$(date +%s%N)
  echo $(((end - start) / 1000000))
}
rss_kb() { awk '/^VmRSS/ {print $2}' "/proc/$1/status"; }
# The shared libraries a process has mapped, one name a line.
libraries() { awk '$6 ~ /\.so/ {n = split($6, p, "/"); print p[n]}' "/proc/$1/maps" | sort -u; }
median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
stop() {
  local pid
  pid=$(cat "$work/pid")
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  # The next start must not find this window still mapped.
  while xdotool search --onlyvisible --name "$1" >/dev/null 2>&1; do sleep 0.01; done
}

fresh_home() {
  rm -rf "$work/home"
  mkdir -p "$work/home"
  export HOME="$work/home" XDG_CONFIG_HOME="$work/home/config" XDG_DATA_HOME="$work/home/data"
}

bare=() quen=()
bare_rss=0
for _ in $(seq "$runs"); do
  fresh_home
  bare+=("$(time_to_window '^Bare Qt window$' "$build/bin/bare_window")")
  sleep 0.3
  bare_rss=$(rss_kb "$(cat "$work/pid")")
  libraries "$(cat "$work/pid")" >"$work/bare.libs"
  stop '^Bare Qt window$'
  # A user who has started the program before: the KT folder is set up by a first start.
  time_to_window '^Quenlith - Untitled$' "$build/bin/quenlith" >/dev/null
  stop '^Quenlith - Untitled$'
  quen+=("$(time_to_window '^Quenlith - Untitled$' "$build/bin/quenlith")")
  sleep 0.3
  libraries "$(cat "$work/pid")" >"$work/quen.libs"
  stop '^Quenlith - Untitled$'
done
b=$(printf '%s\n' "${bare[@]}" | median)
q=$(printf '%s\n' "${quen[@]}" | median)
echo "window shown: bare Qt ${b} ms, Quenlith ${q} ms, ratio $(awk -v q="$q" -v b="$b" 'BEGIN {printf "%.2f", q / b}')"
echo "shared libraries when the window is shown: bare Qt $(wc -l <"$work/bare.libs"), Quenlith $(wc -l <"$work/quen.libs")"
echo "  Quenlith's beyond the bare window's: $(comm -13 "$work/bare.libs" "$work/quen.libs" | tr '\n' ' ')"

# Memory: type a word, move to Target, let the dictionary load (answer its question).
"$build/bin/quenlith" >/dev/null 2>&1 &
app=$!
echo "$app" >"$work/pid"
window=""
until window=$(xdotool search --onlyvisible --name '^Quenlith - Untitled$' 2>/dev/null | head -n1) && [ -n "$window" ]; do sleep 0.05; done
xdotool windowfocus --sync "$window" 2>/dev/null || true
sleep 0.5
xdotool type --delay 40 cats; xdotool key Tab; sleep 1; xdotool key Return; sleep 3
echo "resident memory: bare Qt $((bare_rss / 1024)) MB, Quenlith with the dictionary $(($(rss_kb "$app") / 1024)) MB"
