#!/bin/bash
# Makes the demo recordings in data/samples/ from the demo word list and sample:
#   <list>.wav             the whole word list read aloud, a pause after each word
#   <sample> <gloss>.wav   one clip per word of the sample, the name the main window probes
#                          for to show its play and hide-Transcription buttons
# The voice is espeak-ng (US English); the files are 8 kHz mono 8-bit PCM to stay small, and
# written without dither, so the same inputs give the same bytes.
#
# Usage (from the repository root): tools/make_demo_audio.sh [FOLDER [LIST.wdl [SAMPLE.qen]]]
# Needs espeak-ng, sox and iconv.
set -euo pipefail

folder=${1:-data/samples}
first() { # the first file of a pattern, or nothing
    local files=("$@")
    [ -e "${files[0]}" ] && printf '%s' "${files[0]}"
    return 0
}
list=${2:-$(first "$folder"/*.wdl)}
sample=${3:-$(first "$folder"/*.qen)}
for tool in espeak-ng sox iconv; do
    command -v "$tool" >/dev/null || { echo "$0: $tool is not installed" >&2; exit 1; }
done
[ -f "$list" ] || { echo "$0: no word list (.wdl) in $folder" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
format=(-r 8000 -c 1 -b 8 -e unsigned-integer)

# The glosses of a KT file: the first field of each line (from line 9 on in a sample),
# Windows-1252 turned into UTF-8, without the deleted mark (×) and blanks around.
glosses() { # file first-line
    tail -n +"$2" "$1" | tr -d '\r' | cut -d, -f1 | iconv -f WINDOWS-1252 -t UTF-8 |
        sed -e 's/×$//' -e 's/^ *//' -e 's/ *$//' | grep -v '^$' || true
}

# One word, spoken and trimmed of the silence around it.
say() { # word output
    espeak-ng -v en-us -s 130 -w "$work/raw.wav" -- "$1"
    sox -D "$work/raw.wav" "${format[@]}" "$2" \
        silence 1 0.02 1% reverse silence 1 0.02 1% reverse pad 0.05 0.05
}

sox -D -n "${format[@]}" "$work/pause.wav" trim 0 0.6
parts=()
n=0
while IFS= read -r word; do
    n=$((n + 1))
    say "$word" "$work/word$n.wav"
    parts+=("$work/word$n.wav" "$work/pause.wav")
done < <(glosses "$list" 1)
recording="$folder/$(basename "${list%.*}").wav"
sox -D "${parts[@]}" "${format[@]}" "$recording"
echo "wrote $recording ($n words)"

if [ -f "$sample" ]; then
    base="${sample%.*}"
    clips=0
    while IFS= read -r word; do
        case "$word" in */*|*\\*) continue ;; esac
        say "$word" "$base $word.wav"
        clips=$((clips + 1))
    done < <(glosses "$sample" 9)
    echo "wrote $clips clips beside $sample"
else
    echo "no sample (.qen) in $folder: no clips written" >&2
fi
