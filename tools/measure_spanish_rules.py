#!/usr/bin/env python3
"""Measure how often the program's Spanish proposals agree with espeak-ng's Latin American
voice (es-419) on ordinary words that neither bundled dictionary holds.

  python3 tools/measure_spanish_rules.py --cli build/bin/quenlith-cli

Needs quenlith-cli, espeak-ng and a Spanish word list (Debian's wspanish). Both sides are
written in one notation before they are compared: stress, length and syllable marks are
dropped; espeak-ng's falling diphthongs (ɪ ʊ) are the glides j w, its ɛ ɔ are e o, ʝ is j
and its jj (ll between vowels) is j;
the program's trill (r with a macron) is r, and the IPA g is g.
"""

import argparse
import os
import random
import subprocess
import sys
import unicodedata

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(HERE)
LETTERS = set('abcdefghijklmnopqrstuvwxyzáéíóúñü')
VOWELS = set('aeiouáéíóú')


def glosses(path):
    with open(path, 'rb') as f:
        return {line.split(b',', 1)[0].decode('cp1252') for line in f.read().split(b'\r\n')
                if line}


def singulars(word):
    """What the lookup would take a plural to be built on."""
    found = []
    if len(word) > 1 and word.endswith('s') and (
            word[-2] in VOWELS or (len(word) > 2 and word[-2] == 'y' and word[-3] in VOWELS)):
        found.append(word[:-1])
    if len(word) > 2 and word.endswith('es') and word[-3] not in VOWELS:
        found.append(word[:-2] if not word.endswith('ces') else word[:-3] + 'z')
    return found


def sample_words(word_list, count, seed, known):
    words = set()
    with open(word_list, encoding='utf-8') as f:
        for line in f:
            w = line.strip()
            if not 3 <= len(w) <= 10 or set(w) - LETTERS or w != w.lower():
                continue
            if w in known or any(s in known for s in singulars(w)):
                continue
            words.add(w)
    return random.Random(seed).sample(sorted(words), count)


def common(ipa, espeak):
    """The shared notation: no stress, length or syllable marks."""
    text = unicodedata.normalize('NFD', ipa)
    text = text.replace('\u0304', '')  # the trill mark of r
    for mark in ('ˈ', 'ˌ', 'ː', '.', '\u0301', '\u0361'):
        text = text.replace(mark, '')
    text = text.replace('ɡ', 'g')
    if espeak:
        text = text.replace('ɪ', 'j').replace('ʊ', 'w').replace('ɛ', 'e').replace('ɔ', 'o')
        text = text.replace('ʝ', 'j').replace('jj', 'j')  # ll between vowels comes as jj
    return text


def program(cli, kt, words):
    run = subprocess.run([cli, 'lookup', '--kt', kt, '--dictionary',
                          os.path.join(kt, 'Spanish.qnd'), '--'] + words,
                         capture_output=True, text=True)
    if run.returncode != 0:
        sys.exit(f'{cli} lookup failed: {run.stderr.strip()}')
    result = {}
    for line in run.stdout.splitlines():
        fields = line.split('\t')
        result[fields[0]] = fields[1] if len(fields) > 2 else ''
    return result


def espeak(word):
    run = subprocess.run(['espeak-ng', '-v', 'es-419', '-q', '--ipa', word],
                         capture_output=True, text=True, check=True)
    return run.stdout.strip()


def main():
    parser = argparse.ArgumentParser(description=__doc__.split('\n\n')[0])
    parser.add_argument('--cli', required=True, help='quenlith-cli')
    parser.add_argument('--kt', default=os.path.join(REPO, 'data', 'kt'))
    parser.add_argument('--words', default='/usr/share/dict/spanish')
    parser.add_argument('--list', help='measure the first words of this list (blank-separated, '
                                       '# comments) instead of a random draw from --words')
    parser.add_argument('--count', type=int, default=100)
    parser.add_argument('--seed', type=int, default=24)
    parser.add_argument('--exclude', action='append', default=[],
                        help='another .qnd whose words (and their plurals) are left out too, '
                             'so that two versions are measured on the same words')
    args = parser.parse_args()

    kt = os.path.abspath(args.kt) + os.sep
    known = glosses(os.path.join(kt, 'Spanish.qnd')) | glosses(os.path.join(kt, 'USAEngli.qnd'))
    for other in args.exclude:
        known |= glosses(other)
    if args.list:
        with open(args.list, encoding='utf-8') as f:
            listed = ' '.join(line.split('#', 1)[0] for line in f).split()
        words = [w for w in listed
                 if w not in known and not any(s in known for s in singulars(w))][:args.count]
    else:
        words = sample_words(args.words, args.count, args.seed, known)
    proposals = program(args.cli, kt, words)
    agree = 0
    for w in words:
        ours, theirs = common(proposals.get(w, ''), False), common(espeak(w), True)
        if ours == theirs:
            agree += 1
        else:
            print(f'{w}\tprogram {ours}\tespeak-ng {theirs}')
    print(f'{agree} of {len(words)} agree ({100 * agree / len(words):.0f}%)')


if __name__ == '__main__':
    main()
