#!/usr/bin/env bash
# quenlith-cli transcribe on a recording made here with espeak-ng: a word said as its Target
# is drafted as the Target, a child's error of it as the error, a word without a segment is
# listed as skipped.
#   transcribe_test.sh QUENLITH_CLI
set -uo pipefail
cli=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
for tool in espeak-ng sox; do
  command -v $tool >/dev/null || { echo "FAIL: $tool is not installed (setup.sh installs it)" >&2; exit 1; }
done
[ -f /usr/share/pocketsphinx/model/en-us/en-us/mdef ] ||
  { echo "FAIL: pocketsphinx-en-us is not installed (setup.sh installs it)" >&2; exit 1; }

cd "$work"
export HOME="$work/home"
mkdir -p "$HOME"

# red said as red, red said as "wed" (gliding), and a third word that has no segment.
printf '11\r\n11\r\nDate of Sample: 5/2/2002\r\nWord List: none\r\nQuenlith\r\nP\r\nir\r\n\r\n' >s.qen
printf 'red,rEd,,\r\nred,rEd,,\r\ncup,k\xc3p,,\r\n' >>s.qen
sox -n -r 22050 -c 1 -b 16 gap.wav trim 0 0.5
pieces=(gap.wav)
at=500
: >s.qseg.lines
n=1
for said in red wed; do
  espeak-ng -v en-us -w raw$n.wav "$said" && sox raw$n.wav -r 22050 -c 1 -b 16 w$n.wav || exit 1
  ms=$(soxi -D w$n.wav | awk '{ printf "%d", $1 * 1000 }')
  gloss=$(sed -n "$((n + 8))p" s.qen | cut -d, -f1)
  printf '%d\t%s\t%d\t%d\n' $n "$gloss" $at $((at + ms)) >>s.qseg.lines
  at=$((at + ms + 500))
  pieces+=(w$n.wav gap.wav)
  n=$((n + 1))
done
sox "${pieces[@]}" rec.wav
{ printf 'recording\trec.wav\n'; cat s.qseg.lines; } >s.qseg

"$cli" transcribe --format tsv s.qen >out.tsv 2>err.txt || fail "transcribe: $(cat err.txt)"
target=$(awk -F'\t' '$1 == 1 { print $3 }' out.tsv)
check_draft() { # number, expected draft, what it is
  local draft
  draft=$(awk -F'\t' -v n=$1 '$1 == n { print $4 }' out.tsv)
  [ "$draft" = "$2" ] || fail "word $1 ($3): drafted '$draft', not '$2'"
}
check_draft 1 "$target" "the Target said"
check_draft 2 "wɛd" "gliding said"
awk -F'\t' 'NR > 1 && ($5 < 0 || $5 > 1) { exit 1 }' out.tsv || fail "a confidence outside 0-1: $(cat out.tsv)"
grep -q "word 3 (cup) skipped: no segment" err.txt || fail "word 3 not listed as skipped: $(cat err.txt)"

# JSON: the same drafts, and the skipped word.
"$cli" transcribe --format json s.qen >out.json 2>/dev/null || fail "transcribe --format json"
python3 - out.json <<'PY' || fail "JSON: $(cat out.json)"
import json, sys
doc = json.load(open(sys.argv[1], encoding='utf-8'))
words = {w['number']: w for w in doc['words']}
assert sorted(words) == [1, 2], words
assert words[2]['draft'] == 'wɛd' and words[2]['changes'] == ['gliding'], words[2]
assert words[1]['changes'] == [] and all(a['score'] <= 0 for a in words[1]['alternatives'])
assert doc['skipped'] == [{'number': 3, 'gloss': 'cup', 'reason': 'no segment'}], doc['skipped']
PY

# A word's draft does not depend on the words a decoder heard before it.
"$cli" transcribe --threads 1 --format json s.qen >one.json 2>/dev/null
"$cli" transcribe --threads 2 --format json s.qen >two.json 2>/dev/null
cmp -s one.json two.json && cmp -s one.json out.json || fail "drafts differ by threads: $(diff one.json two.json)"

# --words takes part of the sample; a range out of order is refused.
"$cli" transcribe --words 2-2 --format tsv s.qen >part.tsv 2>/dev/null || fail "--words 2-2"
[ "$(tail -n +2 part.tsv | cut -f1)" = "2" ] || fail "--words 2-2 drafted: $(cat part.tsv)"
"$cli" transcribe --words 3-2 s.qen >/dev/null 2>bad.txt
[ $? -eq 2 ] && grep -q -- "--words takes N-M" bad.txt || fail "--words 3-2 not refused: $(cat bad.txt)"

# The speech engine is a library of its own, loaded for drafts only: without it transcribe
# names it, and a sample with nothing to draft needs it not.
bin=$(dirname "$cli")
commands=$(find "$bin/../lib" -name libquenlith-cli.so | head -n1)
libs=$(realpath --relative-to="$bin/.." "$(dirname "$commands")")
mkdir -p alone/bin "alone/$libs"
cp "$cli" alone/bin/
cp "$commands" "$(dirname "$commands")/libquenlith-sound.so" "alone/$libs/"
alone/bin/quenlith-cli transcribe s.qen >/dev/null 2>alone.txt
[ $? -eq 2 ] && grep -q "speech library .*/alone/$libs/libquenlith-speech.so cannot be loaded" alone.txt ||
  fail "a missing speech library is not named: $(head -c 300 alone.txt)"
# The message says what is wrong before it names the recording that could not be heard.
head -n1 alone.txt | grep -q "^quenlith-cli: The speech library .* cannot be loaded: .* The recording .*rec\.wav cannot be heard without it\.$" ||
  fail "the missing library's message does not start with what is wrong: $(head -c 300 alone.txt)"
alone/bin/quenlith-cli transcribe --words 3-3 --format tsv s.qen >alone.tsv 2>alone.txt ||
  fail "nothing to draft needed the speech library: $(cat alone.txt)"

# A sample whose segments name no recording file that exists.
mv rec.wav moved.wav
"$cli" transcribe s.qen >/dev/null 2>missing.txt
[ $? -eq 2 ] && grep -q "rec.wav" missing.txt || fail "a missing recording: $(cat missing.txt)"

[ $failures -eq 0 ] && echo "transcribe: all checks passed"
exit $((failures > 0))
