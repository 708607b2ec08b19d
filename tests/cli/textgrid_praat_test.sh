#!/usr/bin/env bash
# The TextGrid export as Praat itself reads it, and Praat's own saving of it read back.
#   textgrid_praat_test.sh QUENLITH_CLI
set -uo pipefail
cli=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
command -v praat >/dev/null || { echo "FAIL: praat is not installed (setup.sh installs it)" >&2; exit 1; }

cd "$work"
export HOME="$work/home"
mkdir -p "$HOME"

# Four words: the second has no segment, the third and fourth touch, the fourth's gloss
# holds a double quote. No recording file, so the grid ends with the last segment.
printf '111\r\n111\r\nDate of Sample: 5/2/2002\r\nWord List: none\r\nQuenlith\r\n%401s\r\nir\r\n\r\n' '' >kim.qen
printf 'caf\xe9,kQfe,kQfe,\r\ndog,dog,dOg,\r\nfish,fiS,fis,\r\no"k,ok,Ok,\r\n' >>kim.qen
printf 'recording\trec.wav\n1\tcaf\xc3\xa9\t501\t917\n3\tfish\t2900\t3300\n4\to"k\t3300\t3654\n' >kim.qseg

"$cli" export --format textgrid kim.qen -o kim.TextGrid 2>export.err || fail "export: $(cat export.err)"
grep -q "word 2 (dog) has no segment" export.err || fail "word 2 not named as left out: $(cat export.err)"
grep -q "word [134] " export.err && fail "a segmented word named as left out: $(cat export.err)"

cat >list.praat <<'PRAAT'
form List
  sentence path kim.TextGrid
endform
Read from file: path$
tiers = Get number of tiers
start = Get start time
end = Get end time
writeInfoLine: "tiers ", tiers, " from ", fixed$(start, 3), " to ", fixed$(end, 3)
for tier to tiers
  name$ = Get tier name: tier
  isInterval = Is interval tier: tier
  appendInfoLine: "tier ", name$, " ", isInterval
  n = Get number of intervals: tier
  for i to n
    t0 = Get start time of interval: tier, i
    t1 = Get end time of interval: tier, i
    label$ = Get label of interval: tier, i
    appendInfoLine: fixed$(t0, 3), " ", fixed$(t1, 3), " [", label$, "]"
  endfor
endfor
PRAAT
cat >expected.txt <<'LIST'
tiers 3 from 0.000 to 3.654
tier Gloss 1
0.000 0.501 []
0.501 0.917 [café]
0.917 2.900 []
2.900 3.300 [fish]
3.300 3.654 [o"k]
tier Target 1
0.000 0.501 []
0.501 0.917 [kæfe]
0.917 2.900 []
2.900 3.300 [fiʃ]
3.300 3.654 [ok]
tier Transcription 1
0.000 0.501 []
0.501 0.917 [kæfe]
0.917 2.900 []
2.900 3.300 [fis]
3.300 3.654 [øk]
LIST
if timeout 60 praat --run list.praat kim.TextGrid >listed.txt 2>praat.err; then
  # Praat prints 0 with no decimals; the list above writes every time alike.
  sed -E 's/(^| )0( |$)/\10.000\2/g; s/ 0 / 0.000 /g' listed.txt >listed-norm.txt
  diff expected.txt listed-norm.txt >listed.diff || fail "Praat reads another grid: $(cat listed.diff)"
else
  fail "Praat could not read the exported TextGrid: $(cat praat.err)"
fi

# Praat's own text file (UTF-16, its own number format) gives back the same segments, to the
# millisecond, on a copy of the sample that has none.
cat >save.praat <<'PRAAT'
form Save
  sentence from kim.TextGrid
  sentence to saved.TextGrid
endform
Read from file: from$
Save as text file: to$
PRAAT
timeout 60 praat --run save.praat kim.TextGrid saved.TextGrid 2>save.err || fail "Praat could not save: $(cat save.err)"
cp kim.qen copy.qen
"$cli" segment --textgrid saved.TextGrid --audio rec.wav --write copy.qen >import.out 2>import.err ||
  fail "import of Praat's file: $(cat import.err)"
"$cli" segments kim.qen >before.txt
"$cli" segments copy.qen >after.txt 2>after.err
diff before.txt after.txt >round.diff || fail "segments after export and import differ: $(cat round.diff)"
cmp -s kim.qseg copy.qseg || fail "the segment file differs: $(diff kim.qseg copy.qseg)"

[ $failures -eq 0 ] || exit 1
echo "all TextGrid round-trip checks passed"
