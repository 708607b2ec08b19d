#!/usr/bin/env bash
# quenlith-cli refine-segments on a recording made here with espeak-ng: three words joined
# without a pause, their segments split wrongly, move to where the words meet; --dry-run
# prints without storing; a word whose Target the model cannot say is named.
#   refine_segments_test.sh QUENLITH_CLI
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

# fish sun big, then after a pause rue (a trill the model lacks) and cup.
printf '11\r\n11\r\nDate of Sample: 5/2/2002\r\nWord List: none\r\nQuenlith\r\nP\r\nir\r\n\r\n' >s.qen
printf 'fish,fIS,,\r\nsun,s\xc3n,,\r\nbig,bIg,,\r\nrue,\x7bu,,\r\ncup,k\xc3p,,\r\n' >>s.qen
sox -n -r 16000 -c 1 -b 16 gap.wav trim 0 0.3
pieces=(gap.wav)
joins=(300)
for said in fish sun big; do
  espeak-ng -v en-us -w raw.wav "$said" &&
    sox raw.wav -r 16000 -c 1 -b 16 $said.wav silence 1 0.01 0.5% reverse silence 1 0.01 0.5% reverse || exit 1
  samples=$(soxi -s $said.wav)
  joins+=($(( ${joins[-1]} + samples / 16 )))
  pieces+=($said.wav)
done
pieces+=(gap.wav gap.wav fish.wav sun.wav gap.wav)
sox "${pieces[@]}" rec.wav
j=("${joins[@]}")
rue=$(( j[3] + 600 ))
{
  printf 'recording\trec.wav\n'
  printf '1\tfish\t%d\t%d\n' ${j[0]} $(( j[1] + 150 ))
  printf '2\tsun\t%d\t%d\n' $(( j[1] + 150 )) $(( j[2] - 120 ))
  printf '3\tbig\t%d\t%d\n' $(( j[2] - 120 )) ${j[3]}
  printf '4\true\t%d\t%d\n' $rue $(( rue + 300 ))
  printf '5\tcup\t%d\t%d\n' $(( rue + 300 )) $(( rue + 600 ))
} >s.qseg
cp s.qseg before.qseg

"$cli" refine-segments --dry-run s.qen >dry.txt 2>err.txt || fail "refine-segments --dry-run: $(cat err.txt)"
cmp -s s.qseg before.qseg || fail "--dry-run changed s.qseg"
[ "$(cut -f1 dry.txt | tr '\n' ' ')" = "1 2 3 " ] || fail "words moved: $(cat dry.txt)"
grep -q "word 4 (rue): its Target holds a sound the speech model lacks" err.txt ||
  fail "rue not named: $(cat err.txt)"
near() { # what, seconds, ms expected
  awk -v s="$2" -v e="$3" 'BEGIN { d = s * 1000 - e; exit !(d <= 50 && d >= -50) }' ||
    fail "$1 at $2 s, not within 50 ms of $3 ms"
}
near "fish's old end" "$(awk -F'\t' '$1 == 1 { print $4 }' dry.txt)" $(( j[1] + 150 ))
near "fish's new end" "$(awk -F'\t' '$1 == 1 { print $6 }' dry.txt)" ${j[1]}
near "sun's new start" "$(awk -F'\t' '$1 == 2 { print $5 }' dry.txt)" ${j[1]}
near "sun's new end" "$(awk -F'\t' '$1 == 2 { print $6 }' dry.txt)" ${j[2]}
near "big's new start" "$(awk -F'\t' '$1 == 3 { print $5 }' dry.txt)" ${j[2]}

# Without --dry-run the segments are stored, as segments shows them.
"$cli" refine-segments s.qen >stored.txt 2>/dev/null || fail "refine-segments"
cmp -s dry.txt stored.txt || fail "stored other moves than --dry-run printed: $(diff dry.txt stored.txt)"
"$cli" segments s.qen >after.txt 2>/dev/null
for n in 1 2 3; do
  [ "$(awk -F'\t' -v n=$n '$1 == n { print $5 "\t" $6 }' stored.txt)" = \
    "$(awk -F'\t' -v n=$n '$1 == n { print $3 "\t" $4 }' after.txt)" ] || fail "word $n not stored: $(cat after.txt)"
done
[ "$(awk -F'\t' '$1 == 4 || $1 == 5' after.txt | wc -l)" = 2 ] || fail "rue and cup lost their segments"
grep -q "^5	cup	$(awk -v m=$(( rue + 300 )) 'BEGIN { printf "%.3f", m / 1000 }')	" after.txt ||
  fail "cup moved: $(cat after.txt)"
# Refining again moves nothing more than a frame or so.
"$cli" refine-segments --dry-run s.qen >again.txt 2>/dev/null
awk -F'\t' '{ for (i = 3; i <= 4; ++i) { d = $(i + 2) - $i; if (d > 0.03 || d < -0.03) exit 1 } }' again.txt ||
  fail "a second refinement moved the boundaries again: $(cat again.txt)"

"$cli" refine-segments --words 3-2 s.qen >/dev/null 2>bad.txt
[ $? -eq 2 ] && grep -q -- "--words takes N-M" bad.txt || fail "--words 3-2 not refused: $(cat bad.txt)"
"$cli" refine-segments --frobnicate s.qen >/dev/null 2>bad.txt
[ $? -eq 2 ] && grep -q "unknown option --frobnicate" bad.txt || fail "an unknown option: $(cat bad.txt)"

[ $failures -eq 0 ] && echo "refine-segments: all checks passed"
exit $((failures > 0))
