#!/usr/bin/env bash
# The program as a user gets it from `cmake --install` (and so from the package): staged into
# a folder of its own, it validates as a desktop program, its file types resolve, and both
# programs find their data folder beside their binaries.
source "$(dirname "$0")/lib.sh"
build="$2"

stage="$work/stage"
DESTDIR="$stage" cmake --install "$build" --prefix /usr >"$work/install.log" 2>&1 ||
  { cat "$work/install.log"; fail "cmake --install failed"; }
share="$stage/usr/share"

desktop-file-validate "$share/applications/quenlith.desktop" || fail "the desktop entry is not valid"
for size in 16x16 32x32 48x48 64x64 128x128 256x256 scalable; do
  ls "$share/icons/hicolor/$size/apps/"quenlith.* >/dev/null 2>&1 || fail "no $size icon"
done

# The MIME database built from the staged type file maps both extensions, in any case.
cp -r "$share/mime" "$work/mime"
update-mime-database "$work/mime" >/dev/null 2>&1 || fail "update-mime-database refused the type file"
grep -q '^application/x-quenlith-sample:\*\.qen$' "$work/mime/globs" || fail "*.qen is not a sample"
grep -q '^application/x-quenlith-word-list:\*\.wdl$' "$work/mime/globs" || fail "*.wdl is not a word list"

cli="$stage/usr/bin/quenlith-cli"
"$cli" --help >"$work/help.txt" 2>&1 || fail "quenlith-cli --help failed"
grep -q 'wordlist' "$work/help.txt" || fail "quenlith-cli --help lists no commands"
"$cli" show --kt "$share/quenlith/kt" "$share/quenlith/samples/kim-screen.qen" >"$work/show.txt" ||
  fail "the staged quenlith-cli could not show the staged demo sample"
[ "$(wc -l <"$work/show.txt")" -eq 41 ] || fail "the demo sample does not have 41 words"
# The sound library is opened only to decode: it must lie where the staged programs look.
sox -n -r 8000 -c 1 "$work/rec.wav" synth 1 sine 300 trim 0 1 pad 0 1 >/dev/null 2>&1
"$cli" segment --kt "$share/quenlith/kt" --audio "$work/rec.wav" \
  "$share/quenlith/samples/kim-screen.qen" >"$work/segment.txt" 2>&1 ||
  { cat "$work/segment.txt"; fail "the staged quenlith-cli could not decode a recording"; }

# Each library the programs open on first use lies where they look, and finds all it needs.
libs=$(dirname "$(find "$stage/usr/lib" -name libquenlith-cli.so | head -n1)")
for name in cli sound audio speech print; do
  file="$libs/libquenlith-$name.so"
  [ -f "$file" ] || { fail "$file is not installed"; continue; }
  missing=$(ldd "$file" 2>&1 | grep 'not found' || true)
  [ -z "$missing" ] || fail "$file needs what is not installed: $missing"
done

# A new user starts the staged program: it sets up the KT folder from its own data folder.
program="$stage/usr/bin/quenlith"
start_program
wait_window '^Quenlith - Untitled\*?$' >/dev/null || fail "the staged program shows no window"
cmp -s "$share/quenlith/kt/quen.cds" "$work/data/quenlith/kt/quen.cds" ||
  fail "the KT folder was not set up from the staged data folder"
echo "1 passed, 0 failed"
