#!/usr/bin/env python3
"""Measure quenlith-cli refine-segments on synthetic speech.

Says groups of three words with espeak-ng in several voices and speeds, each word
synthesised alone with its silences cut and the three joined without a pause (so where
one word ends and the next begins is known), a pause between groups. The words' segments
start split wrongly, in one of two ways:

  even      each group's stretch divided evenly among its words
  shifted   each boundary 150 ms after where the words meet, then 120 ms before

and are refined. Prints per condition and split the error of the boundaries inside the
groups before and after (mean and largest, in ms) and the share within 20 and 50 ms.

Synthetic speech is not a child: boundaries in real children's speech will be found less
well.

  python3 tools/measure_refine.py --cli build/bin/quenlith-cli [--keep DIR]

Needs espeak-ng and sox (Debian packages of the same names).
"""

import argparse
import os
import shutil
import subprocess
import sys
import tempfile

# Gloss and Target in the program's codes (I ɪ, S ʃ, \xC3 ʌ, E ɛ, Q æ, A ɑ).
GROUPS = [
    [('fish', b'fIS'), ('sun', b's\xc3n'), ('big', b'bIg')],
    [('red', b'rEd'), ('cat', b'kQt'), ('mop', b'mAp')],
    [('bus', b'b\xc3s'), ('pen', b'pEn'), ('kid', b'kId')],
    [('ship', b'SIp'), ('top', b'tAp'), ('van', b'vQn')],
    [('leaf', b'lif'), ('net', b'nEt'), ('zoo', b'zu')],
    [('map', b'mQp'), ('dog', b'dAg'), ('hat', b'hQt')],
]
VOICES = ['en-us', 'en-us+f3', 'en-us+m3']
SPEEDS = [130, 175]
RATE = 16000
LEAD_MS = 300
PAUSE_MS = 600


def run(command):
    subprocess.run(command, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def say(folder, word, voice, speed):
    """The word's 16-bit samples, its silences cut."""
    wav, raw = os.path.join(folder, 'w.wav'), os.path.join(folder, 'w.raw')
    run(['espeak-ng', '-v', voice, '-s', str(speed), '-w', wav, word])
    run(['sox', wav, '-r', str(RATE), '-c', '1', '-b', '16', '-e', 'signed', raw,
         'silence', '1', '0.01', '0.5%', 'reverse', 'silence', '1', '0.01', '0.5%', 'reverse'])
    with open(raw, 'rb') as f:
        return f.read()


def ms_of(data):
    return len(data) // 2 * 1000 // RATE


def make_sample(folder, voice, speed, split):
    """Writes s.qen, s.qseg and rec.wav; returns the true inner boundaries by word number."""
    audio = bytearray(b'\0' * (LEAD_MS * RATE // 1000 * 2))
    lines, segments, truth = [], [], {}
    number = 0
    for group in GROUPS:
        joins = [ms_of(audio)]
        for gloss, target in group:
            audio += say(folder, gloss, voice, speed)
            joins.append(ms_of(audio))
            lines.append(gloss.encode() + b',' + target + b',,\r\n')
        start, end = joins[0], joins[-1]
        if split == 'even':
            cuts = [start + (end - start) * i // len(group) for i in range(len(group) + 1)]
        else:
            cuts = [start] + [j + (150 if i % 2 == 0 else -120)
                              for i, j in enumerate(joins[1:-1])] + [end]
        for i in range(len(group)):
            number += 1
            segments.append((number, group[i][0], cuts[i], cuts[i + 1]))
            if i > 0:
                truth[(number - 1, number)] = joins[i]
        audio += b'\0' * (PAUSE_MS * RATE // 1000 * 2)
    raw = os.path.join(folder, 'rec.raw')
    with open(raw, 'wb') as f:
        f.write(audio)
    run(['sox', '-t', 'raw', '-r', str(RATE), '-c', '1', '-b', '16', '-e', 'signed', raw,
         os.path.join(folder, 'rec.wav')])
    header = (b'11\r\n11\r\nDate of Sample: 5/2/2002\r\nWord List: none\r\nQuenlith\r\n'
              b'P\r\nir\r\n\r\n')
    with open(os.path.join(folder, 's.qen'), 'wb') as f:
        f.write(header + b''.join(lines))
    with open(os.path.join(folder, 's.qseg'), 'w', encoding='utf-8') as f:
        f.write('recording\trec.wav\n')
        for n, gloss, a, b in segments:
            f.write(f'{n}\t{gloss}\t{a}\t{b}\n')
    return {n: (a, b) for n, _, a, b in segments}, truth


def errors(segments, truth):
    """The error of each inner boundary: the end of the word before and the start of the
    word after, each against where the words meet."""
    out = []
    for (before, after), meet in truth.items():
        out.append(abs(segments[before][1] - meet))
        out.append(abs(segments[after][0] - meet))
    return out


def summary(values):
    n = len(values)
    return (f'mean {sum(values) / n:6.1f}  max {max(values):4d}  '
            f'<=20 ms {100 * sum(v <= 20 for v in values) / n:5.1f}%  '
            f'<=50 ms {100 * sum(v <= 50 for v in values) / n:5.1f}%')


def main():
    parser = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    parser.add_argument('--cli', required=True)
    parser.add_argument('--keep', help='a folder to keep the samples in')
    args = parser.parse_args()
    root = args.keep or tempfile.mkdtemp(prefix='measure-refine-')
    totals = {'even': ([], []), 'shifted': ([], [])}
    try:
        for voice in VOICES:
            for speed in SPEEDS:
                for split in ('even', 'shifted'):
                    folder = os.path.join(root, f'{voice}-{speed}-{split}')
                    os.makedirs(folder, exist_ok=True)
                    segments, truth = make_sample(folder, voice, speed, split)
                    result = subprocess.run(
                        [args.cli, 'refine-segments', '--dry-run',
                         os.path.join(folder, 's.qen')],
                        capture_output=True, text=True)
                    if result.returncode != 0:
                        sys.exit(f'refine-segments failed: {result.stderr}')
                    refined = dict(segments)
                    for line in result.stdout.splitlines():
                        n, _, _, _, a, b = line.split('\t')
                        refined[int(n)] = (round(float(a) * 1000), round(float(b) * 1000))
                    before, after = errors(segments, truth), errors(refined, truth)
                    totals[split][0].extend(before)
                    totals[split][1].extend(after)
                    print(f'{voice:9} {speed} {split:8} before: {summary(before)}')
                    print(f'{"":9} {"":3} {"":8} after:  {summary(after)}')
                    if result.stderr:
                        print('  ' + result.stderr.strip().replace('\n', '\n  '))
        for split, (before, after) in totals.items():
            print(f'all {split:8} before: {summary(before)}')
            print(f'{"":12} after:  {summary(after)}')
    finally:
        if not args.keep:
            shutil.rmtree(root, ignore_errors=True)


if __name__ == '__main__':
    main()
