#!/usr/bin/env bash
# The command-line companion as a user runs it: the real binary, a fresh HOME, relative paths.
#   cli_test.sh QUENLITH_CLI SOURCE_DIR
set -uo pipefail
cli=$1
src=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

cd "$work"
cp -r "$src/data/kt" kt
cp "$src/data/samples/kim-screen.qen" .
# A fresh machine: no KT folder of the user's yet.
export HOME="$work/home" XDG_DATA_HOME="$work/home/.local/share" XDG_DATA_DIRS=/nonexistent
mkdir -p "$HOME"

# Without --kt and without the user's KT folder, the bundled one is used, and said so.
if "$cli" show kim-screen.qen >show.out 2>show.err; then
  grep -q "bundled KT folder" show.err || fail "show does not say it uses the bundled KT folder"
  [ "$(wc -l <show.out)" -gt 30 ] || fail "show printed $(wc -l <show.out) lines"
else
  fail "show without a KT folder: $(cat show.err)"
fi

# Relative --kt and --dictionary name the same file: Spanish words are found as Spanish.
"$cli" lookup --kt kt --dictionary kt/Spanish.qnd --codes alcalde >lookup.out 2>lookup.err ||
  fail "lookup with relative paths: $(cat lookup.err)"
grep -q "not found" lookup.out && fail "Spanish 'alcalde' not found with relative paths"
"$cli" lookup --kt "$work/kt/" --dictionary kt/../kt/Spanish.qnd --codes alcalde >lookup2.out 2>&1
cmp -s lookup.out lookup2.out || fail "absolute and relative spellings look up differently"

# csv starts with the byte-order mark unless --no-bom; tsv never has one.
bom=$(printf '\xEF\xBB\xBF')
"$cli" export --kt kt kim-screen.qen >csv.out
[ "$(head -c 3 csv.out)" = "$bom" ] || fail "csv without byte-order mark"
"$cli" export --kt kt --no-bom kim-screen.qen >nobom.out
[ "$(head -c 3 nobom.out)" != "$bom" ] || fail "--no-bom still writes the mark"
cmp -s <(tail -c +4 csv.out) nobom.out || fail "the mark is not the only difference"
"$cli" export --kt kt --format tsv kim-screen.qen >tsv.out
[ "$(head -c 3 tsv.out)" != "$bom" ] || fail "tsv has a byte-order mark"

# A word list is any name ending in WDL, as in the window; a name with a comma stays whole.
cp kt/SCREEN.wdl "my,list.wdl"
cp kt/SCREEN.wdl "screenWDL"
for name in "my,list.wdl" "screenWDL"; do
  "$cli" wordlist --kt kt "$name" -o new.qen 2>wl.err || fail "wordlist refuses $name: $(cat wl.err)"
done
"$cli" wordlist --kt kt "my,list.wdl" -o comma.qen
"$cli" show --kt kt comma.qen >/dev/null || fail "the sample of my,list.wdl does not read"
sed -n 4p comma.qen | grep -q '"Word List: MY,LIST"' || fail "word-list name cut: $(sed -n 4p comma.qen)"
cp kim-screen.qen notalist.txt
"$cli" wordlist --kt kt notalist.txt -o x.qen 2>/dev/null && fail "a .txt taken as a word list"

# A write that the disk cannot take (a file size limit stands in for a full disk) fails,
# says so, and leaves the old file byte for byte with no temporary beside it.
mkdir out
cp kim-screen.qen out/old.qen
(trap '' XFSZ; ulimit -f 1; "$cli" wordlist --kt kt kt/SCREEN.wdl -o out/old.qen) 2>write.err
status=$?
[ $status -eq 2 ] || fail "short write exits $status"
grep -q "old.qen: File too large" write.err || fail "short write message: $(cat write.err)"
cmp -s out/old.qen kim-screen.qen || fail "short write changed old.qen"
[ "$(ls -A out)" = "old.qen" ] || fail "short write left a file behind: $(ls -A out)"
mv out/old.qen old.qen

# A read-only output is refused with a message, not replaced.
chmod a-w old.qen
"$cli" wordlist --kt kt kt/SCREEN.wdl -o old.qen 2>ro.err && fail "read-only output replaced"
grep -q "read-only" ro.err || fail "read-only refusal says: $(cat ro.err)"
cmp -s old.qen kim-screen.qen || fail "read-only output changed"

# agree: a sample against a copy of itself agrees everywhere, and neither file changes.
cp kim-screen.qen copy.qen
"$cli" agree --format json kim-screen.qen copy.qen >agree.out 2>agree.err ||
  fail "agree: $(cat agree.err)"
grep -q '"segment_agreement": 100.0' agree.out || fail "a sample against itself: $(head -c 400 agree.out)"
grep -q '"disagreements": \[\]' agree.out || fail "a sample against itself disagrees somewhere"
cmp -s kim-screen.qen copy.qen || fail "agree changed a sample"
"$cli" agree kim-screen.qen >/dev/null 2>agree1.err && fail "agree with one file succeeded"
grep -q "name two sample files" agree1.err || fail "agree with one file says: $(cat agree1.err)"

[ $failures -eq 0 ] && echo "all command-line checks passed"
exit $((failures > 0))
