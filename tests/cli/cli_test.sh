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

# Every command that prints: a full disk on standard output is an error (exit 2, said on
# standard error), never a cut output passed off as success.
printf 'recording\tSCREEN.wav\n1\tpig\t0\t500\n' >kim-screen.qseg
# One word without a transcription: check has something to print.
printf '1\r\n1\r\nDate of Sample: 1/2/26\r\nWord List: none\r\nQuenlith\r\n \r\nir\r\n\r\npig,pIg,,\r\n' >unfilled.qen
commands=(
  "show --kt kt kim-screen.qen"
  "show --kt kt --codes kim-screen.qen"
  "export --kt kt kim-screen.qen"
  "export --kt kt --format tsv kim-screen.qen"
  "export --kt kt --format chat kim-screen.qen"
  "check --kt kt unfilled.qen"
  "analyse kim-screen.qen"
  "analyse --format json kim-screen.qen"
  "analyse --format csv kim-screen.qen"
  "analyse --format html kim-screen.qen"
  "lookup --kt kt cat dog"
  "segments --kt kt kim-screen.qen"
  "--help"
)
for command in "${commands[@]}"; do
  # shellcheck disable=SC2086  # the words of the command line
  "$cli" $command >/dev/full 2>full.err
  status=$?
  [ $status -eq 2 ] || fail "$command >/dev/full exits $status"
  grep -q "standard output could not be written: No space left on device" full.err ||
    fail "$command >/dev/full says: $(cat full.err)"
done
# The same into a file with -o: the file gets what standard output gets, and a command that
# fails leaves the file it would have replaced as it was.
for command in "show --kt kt kim-screen.qen" "export --kt kt kim-screen.qen" \
               "analyse --format json kim-screen.qen" "lookup --kt kt cat dog"; do
  # shellcheck disable=SC2086
  "$cli" $command >stdout.out
  # shellcheck disable=SC2086
  "$cli" $command -o to-file.out >stdout-o.out || fail "$command -o exits $?"
  cmp -s stdout.out to-file.out || fail "$command -o writes other bytes than standard output"
  [ -s stdout-o.out ] && fail "$command -o still prints"
done
# An ELAN document finds the recording relative to where -o puts it, or beside the sample;
# a CHAT transcript is in the language asked for, which only CHAT takes.
mkdir -p elan
"$cli" export --kt kt --format eaf kim-screen.qen -o elan/kim.eaf 2>eaf.err || fail "eaf -o: $(cat eaf.err)"
grep -q 'RELATIVE_MEDIA_URL="../SCREEN.wav"' elan/kim.eaf || fail "eaf -o: $(grep MEDIA elan/kim.eaf)"
"$cli" export --kt kt --format eaf kim-screen.qen 2>/dev/null | grep -q 'RELATIVE_MEDIA_URL="./SCREEN.wav"' ||
  fail "eaf on standard output does not find the recording beside the sample"
"$cli" export --kt kt --format chat --language spa kim-screen.qen 2>/dev/null | grep -q $'^@Languages:\tspa$' ||
  fail "chat --language spa"
"$cli" export --kt kt --format chat --language fr kim-screen.qen >/dev/null 2>lang.err
[ $? -eq 2 ] && grep -q "eng or spa, not fr" lang.err || fail "chat --language fr: $(cat lang.err)"
"$cli" export --kt kt --format eaf --language spa kim-screen.qen >/dev/null 2>lang.err
[ $? -eq 2 ] && grep -q "taken with --format chat" lang.err || fail "eaf --language: $(cat lang.err)"
echo "kept" >kept.out
"$cli" show --kt kt missing.qen -o kept.out 2>/dev/null && fail "show of a missing sample succeeds"
[ "$(cat kept.out)" = "kept" ] || fail "a failed show -o replaced its file"
"$cli" show --kt kt -o a.out -o b.out kim-screen.qen 2>/dev/null && fail "-o twice accepted"

# Readers take regular files only: a pipe and a device are refused at once, with the reason.
mkfifo pipe.qen pipe.wdl pipe.qnd
for command in "show --kt kt pipe.qen" "export --kt kt pipe.qen" "check --kt kt pipe.qen" \
               "analyse pipe.qen" "segments pipe.qen" "wordlist --kt kt pipe.wdl -o p.qen" \
               "lookup --kt kt --dictionary pipe.qnd cat" "show --kt kt /dev/zero" \
               "analyse /dev/zero" "lookup --kt kt --dictionary /dev/zero cat"; do
  # shellcheck disable=SC2086
  timeout 10 "$cli" $command >/dev/null 2>special.err
  status=$?
  [ $status -eq 2 ] || fail "$command exits $status"
  grep -Eq "it is a (pipe \(FIFO\)|device), not a file" special.err ||
    fail "$command says: $(cat special.err)"
done

# A spreadsheet would run a remark "=1+1": the csv export makes it text.
printf '1\r\n1\r\nDate of Sample: 1/2/26\r\nWord List: none\r\nQuenlith\r\n \r\nir\r\n\r\ncat,kat,kat,=1+1\r\n' >formula.qen
"$cli" export --kt kt --no-bom formula.qen | grep -q "^1,cat,kat,kat,,\"'=1+1\"" ||
  fail "csv cell starting with = not neutralised: $("$cli" export --kt kt formula.qen)"

# A word list whose name has a line break starts no sample (it would not read back).
nl_list="two
lines.wdl"
cp kt/SCREEN.wdl "$nl_list"
"$cli" wordlist --kt kt "$nl_list" -o nl.qen 2>nl.err && fail "a list name with a line break accepted"
grep -q "cannot start a sample" nl.err || fail "line-break list name says: $(cat nl.err)"
[ -e nl.qen ] && fail "a sample was written for a list name with a line break"

# A name that is not UTF-8 (Latin-1, from an older archive) is read and written by its bytes.
latin=$(printf 'k\xe9')
cp kim-screen.qen "$latin.qen"
"$cli" show --kt kt "$latin.qen" >latin.out 2>latin.err || fail "Latin-1 name: $(cat latin.err)"
cmp -s latin.out <("$cli" show --kt kt kim-screen.qen) || fail "Latin-1 name shows other words"
"$cli" export --kt kt kim-screen.qen -o "$latin.csv" && [ -s "$latin.csv" ] ||
  fail "export -o to a Latin-1 name"

# A link planted by another user in a sticky folder anyone may write to is not followed by
# any output: the file it points at stays. Giving a link to another user takes root.
if [ "$(id -u)" = 0 ]; then
  mkdir shared && chmod 1777 shared
  echo "mine" >mine.qen
  ln -s "$work/mine.qen" shared/report.qen
  chown -h 65534:65534 shared/report.qen
  "$cli" export --kt kt kim-screen.qen -o shared/report.qen 2>link.err &&
    fail "export -o followed another user's link"
  "$cli" wordlist --kt kt kt/SCREEN.wdl -o shared/report.qen 2>>link.err &&
    fail "wordlist -o followed another user's link"
  [ "$(cat mine.qen)" = "mine" ] || fail "a planted link's target was replaced"
  [ "$(grep -c "a link made by another user" link.err)" -eq 2 ] ||
    fail "planted link refusal says: $(cat link.err)"
fi

[ $failures -eq 0 ] && echo "all command-line checks passed"
exit $((failures > 0))
