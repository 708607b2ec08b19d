#!/usr/bin/env python3
"""Measure quenlith-cli transcribe on synthetic speech.

Reads ordinary words and children's errors of them ("tup" for cup, "wed" for red) with
espeak-ng in several voices, speeds and pitches, with and without noise from sox, makes a
sample of them with a segment per word, drafts it, and prints per condition:

  equal     drafts equal to what was said
  caught    errors said where the draft differs from the Target
  false     words said as the Target where the draft differs from it (false alarms)

Synthetic speech is not a child: the figures on real children's speech will be lower.

  python3 tools/measure_drafts.py --cli build/bin/quenlith-cli [--quick] [--keep DIR]
                                  [--half even|odd]

--keep DIR keeps the recordings, and takes those already there (a second run measures the same
speech without making it again). --half counts only the words of even or odd place in the list:
the weights of the prior are chosen on one half and reported on the other.

Needs espeak-ng and sox (Debian packages of the same names).
"""

import argparse
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time

# Gloss, then what is said: the word itself and a child's error of it, with the error in IPA
# as the program shows it. The Target comes from the program's own dictionary lookup.
WORDS = [
    ('cup', 'tup', 'tʌp'),        # fronting
    ('red', 'wed', 'wɛd'),        # gliding
    ('sun', 'tun', 'tʌn'),        # stopping
    ('fish', 'fit', 'fɪt'),       # stopping
    ('go', 'doe', 'doʊ'),         # fronting
    ('bed', 'bet', 'bɛt'),        # devoicing
    ('leaf', 'weef', 'wif'),      # gliding
    ('chair', 'share', 'ʃɛr'),    # deaffrication
    ('spoon', 'poon', 'pun'),     # cluster reduction
    ('kite', 'tight', 'tɑ͡ɪt'),    # fronting
    ('zoo', 'sue', 'su'),         # devoicing
    ('three', 'tree', 'tri'),     # stopping
    ('snake', 'sake', 'seɪk'),    # cluster reduction
    ('banana', 'nana', 'nænə'),   # weak syllable deletion
    ('ship', 'sip', 'sɪp'),       # fronting
    ('sock', 'sot', 'sɑt'),       # fronting
    ('duck', 'duh', 'dʌ'),        # final consonant deletion
    ('gate', 'date', 'deɪt'),     # fronting
    ('van', 'ban', 'bæn'),        # stopping
    ('pig', 'big', 'bɪɡ'),        # voicing
    ('hat', 'at', 'æt'),          # initial consonant deletion
    ('boat', 'bo', 'boʊ'),        # final consonant deletion
]

VOICES = ['en-us', 'en-us+f3', 'en-us+m3']
SPEEDS = [130, 175]
PITCHES = [50, 80]       # espeak's default, and raised towards a child's
NOISES = [None, 0.01]    # none, and white noise at about -40 dB full scale

RATE = 22050
GAP_S = 0.5


def run(args, **kw):
    return subprocess.run(args, check=True, capture_output=True, **kw)


def duration(path):
    return float(run(['soxi', '-D', path], text=True).stdout.strip())


def targets(cli, kt):
    """gloss -> (target codes as bytes, target IPA)."""
    glosses = [w[0] for w in WORDS]
    ipa = run([cli, 'lookup', '--kt', kt] + glosses, text=True).stdout.splitlines()
    codes = run([cli, 'lookup', '--kt', kt, '--codes'] + glosses, text=True).stdout.splitlines()
    out = {}
    for line_ipa, line_codes in zip(ipa, codes):
        gloss, target_ipa = line_ipa.split('\t')[:2]
        hexes = line_codes.split('\t')[1]
        out[gloss] = (bytes(int(h, 16) for h in hexes.split()), target_ipa)
    return out


def make_condition(work, voice, speed, pitch, noise, target_of):
    """Records every word twice (as the Target, then the error) into one recording, writes
    the sample and its segments; returns the list of (gloss, said IPA, target IPA)."""
    os.makedirs(work, exist_ok=True)
    gap = os.path.join(work, 'gap.wav')
    run(['sox', '-n', '-r', str(RATE), '-c', '1', '-b', '16', gap, 'trim', '0', str(GAP_S)])
    pieces, rows, lines = [gap], [], []
    at = GAP_S
    for i, (gloss, error, error_ipa) in enumerate(WORDS):
        for j, (spoken, said_ipa) in enumerate([(gloss, target_of[gloss][1]), (error, error_ipa)]):
            raw = os.path.join(work, f'w{i}_{j}.raw.wav')
            wav = os.path.join(work, f'w{i}_{j}.wav')
            run(['espeak-ng', '-v', voice, '-s', str(speed), '-p', str(pitch), '-w', raw, spoken])
            run(['sox', raw, '-r', str(RATE), '-c', '1', '-b', '16', wav])
            length = duration(wav)
            lines.append((len(rows) + 1, gloss, int(at * 1000), int((at + length) * 1000)))
            rows.append((gloss, said_ipa, target_of[gloss][1]))
            pieces += [wav, gap]
            at += length + GAP_S
    clean = os.path.join(work, 'clean.wav')
    run(['sox'] + pieces + [clean])
    rec = os.path.join(work, 'rec.wav')
    if noise:
        noise_wav = os.path.join(work, 'noise.wav')
        run(['sox', '-n', '-r', str(RATE), '-c', '1', '-b', '16', noise_wav, 'synth',
             str(duration(clean)), 'whitenoise', 'vol', str(noise)])
        run(['sox', '-m', clean, noise_wav, rec])
    else:
        shutil.copy(clean, rec)
    sample = bytearray(b'11\r\n11\r\nDate of Sample: 1/1/2026\r\nWord List: none\r\n'
                       b'Quenlith\r\nP\r\nir\r\n\r\n')
    for gloss, _, _ in rows:
        sample += gloss.encode('cp1252') + b',' + target_of[gloss][0] + b',,\r\n'
    with open(os.path.join(work, 'sample.qen'), 'wb') as f:
        f.write(sample)
    with open(os.path.join(work, 'sample.qseg'), 'w', encoding='utf-8') as f:
        f.write('recording\trec.wav\n')
        for number, gloss, start, end in lines:
            f.write(f'{number}\t{gloss}\t{start}\t{end}\n')
    return rows


def children_time():
    times = os.times()
    return times.children_user + times.children_system


def measure(cli, work, rows, threads, half=None):
    with open(os.path.join(work, 'transcribe.log'), 'wb') as log:
        out = subprocess.run([cli, 'transcribe', '--format', 'json', '--threads', str(threads),
                              os.path.join(work, 'sample.qen')],
                             check=True, stdout=subprocess.PIPE, stderr=log).stdout.decode()
    drafts = {w['number']: w['draft'] for w in json.loads(out)['words']}
    equal = caught = errors = false_alarms = as_target = 0
    misses = []
    for number, (gloss, said, target) in enumerate(rows, start=1):
        if half is not None and (number - 1) // 2 % 2 != half:
            continue
        draft = drafts.get(number)
        if draft == said:
            equal += 1
        else:
            misses.append(f'{gloss}: said {said}, drafted {draft}')
        if said != target:
            errors += 1
            caught += draft is not None and draft != target
        else:
            as_target += 1
            false_alarms += draft != target
    return equal, errors + as_target, caught, errors, false_alarms, as_target, misses


def main():
    parser = argparse.ArgumentParser(description=__doc__.split('\n\n')[0])
    parser.add_argument('--cli', required=True, help='quenlith-cli to measure')
    parser.add_argument('--kt', help='KT folder for the Target lookup (default: the bundled one)')
    parser.add_argument('--quick', action='store_true', help='one voice, one speed and pitch')
    parser.add_argument('--threads', type=int, default=os.cpu_count() or 1)
    parser.add_argument('--keep', help='keep the recordings and samples in this folder')
    parser.add_argument('--verbose', action='store_true', help='list the words missed')
    parser.add_argument('--half', choices=['even', 'odd'],
                        help='count only the words of even (1st, 3rd, ...) or odd place')
    args = parser.parse_args()
    here = os.path.dirname(os.path.abspath(__file__))
    kt = args.kt or os.path.join(here, '..', 'data', 'kt')
    target_of = targets(args.cli, kt)

    conditions = [(v, s, p, n) for v in VOICES for s in SPEEDS for p in PITCHES for n in NOISES]
    if args.quick:
        conditions = [('en-us', 175, 50, None), ('en-us+f3', 175, 80, 0.01)]
    root = args.keep or tempfile.mkdtemp(prefix='quenlith-drafts-')
    totals = [0] * 6
    seconds, drafted = 0.0, 0
    print(f'{"condition":34} {"equal":>9} {"caught":>9} {"false":>9}')
    for voice, speed, pitch, noise in conditions:
        name = f'{voice} speed {speed} pitch {pitch}' + (' noise' if noise else '')
        work = os.path.join(root, name.replace(' ', '_').replace('+', '_'))
        if args.keep and os.path.exists(os.path.join(work, 'rows.json')):
            with open(os.path.join(work, 'rows.json'), encoding='utf-8') as f:
                rows = [tuple(row) for row in json.load(f)]
        else:
            rows = make_condition(work, voice, speed, pitch, noise, target_of)
            with open(os.path.join(work, 'rows.json'), 'w', encoding='utf-8') as f:
                json.dump(rows, f, ensure_ascii=False)
        half = {'even': 0, 'odd': 1}.get(args.half)
        started = time.process_time() + children_time()
        equal, words, caught, errors, false_alarms, as_target, misses = \
            measure(args.cli, work, rows, args.threads, half)
        seconds += time.process_time() + children_time() - started
        drafted += len(rows)
        for k, v in enumerate((equal, words, caught, errors, false_alarms, as_target)):
            totals[k] += v
        print(f'{name:34} {equal:3}/{words:<3}   {caught:3}/{errors:<3}   '
              f'{false_alarms:3}/{as_target:<3}')
        if args.verbose:
            for miss in misses:
                print('    ' + miss)
    equal, words, caught, errors, false_alarms, as_target = totals
    print(f'{"all":34} {100 * equal / words:8.0f}% {100 * caught / errors:8.0f}% '
          f'{100 * false_alarms / as_target:8.0f}%')
    print(f'{seconds / drafted:.3f} s of processor time per word drafted (all threads)')
    print('Synthetic speech is not a child: expect lower figures on real recordings.')
    if not args.keep:
        shutil.rmtree(root)


if __name__ == '__main__':
    sys.exit(main())
