#!/usr/bin/env python3
"""Build the US English phonetic dictionary of the bundled KT folder from CMUdict.

The result, data/kt/USAEngli.qnd, is committed; the program's build never runs this script.
Run it again only to change the word selection or the notation.

Sources (all open):
  * The CMU Pronouncing Dictionary (BSD licence), with stress marks. The npm package
    cmu-pronouncing-dictionary carries it as a JavaScript module; a plain cmudict text file
    ("word  PH ON1 EH0 S" per line) works too, as long as its vowels carry stress digits
    (the copy in Debian's pocketsphinx-en-us has none, and without them AH cannot be told
    apart as schwa or wedge, nor ER as unstressed or stressed).
  * The word list of Debian's wamerican package (/usr/share/dict/american-english): only
    words found there are kept, which leaves out CMUdict's rare names and acronyms.

To regenerate (Debian 12, from the repository root):

  apt-get install -y wamerican npm
  npm install --prefix /tmp/cmudict cmu-pronouncing-dictionary@3.0.0
  python3 tools/build_english_dictionary.py \\
      --cmudict /tmp/cmudict/node_modules/cmu-pronouncing-dictionary/index.js

Options --words, --catalogue and --output default to /usr/share/dict/american-english,
data/kt/quen.dct and the file that the catalogue's row 0 names (data/kt/USAEngli.qnd). The
same inputs give the same file byte for byte.

What it does:
  1. ARPAbet -> dictionary notation with US vowels, stress marks dropped (AH0 schwa,
     AH1/AH2 wedge, ER0 hooked schwa, ER1/ER2 stressed hooked vowel).
  2. Keeps lower-cased words of letters a-z only, found in both sources, with a gloss of at
     most 24 and a target of at most 20 codes, and at most two pronunciations (the primary
     and the first different variant). Every such word keeps its entry: the lookup derives
     inflections only for words the dictionary lacks.
  3. Writes gloss,target lines, CR LF, Windows-1252, sorted code by code, a word's
     alternative pronunciation right after its primary one.

With --measure CLI it writes nothing and measures instead, with that quenlith-cli's own
lookup: how many words of the dictionary get a proposal matching none of CMUdict's
pronunciations, and, with the dictionary rebuilt without its regular inflections (the words
that English spelling makes from another word of the selection), the share of those
inflections that the lookup's rules derive to one of CMUdict's pronunciations.
"""

import argparse
import os
import re
import shutil
import sys
import tempfile

from dictionary_notation import convert_it, lookup

REPO = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

MAX_ENTRIES = 63000
MAX_GLOSS = 24
MAX_TARGET = 20

# ARPAbet -> dictionary notation (Windows-1252 bytes), the table the program's draft
# transcriptions use too: src/phonetic/arpabet_table.inc, one {"PHONE", "BYTES"} row a line.
def read_arpabet_table():
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'src', 'phonetic',
                        'arpabet_table.inc')
    row = re.compile(r'^\{"([A-Z]+[012]?)", "((?:\\x[0-9a-f]{2}|[^"\\])*)"\},$')
    table = {}
    with open(path, encoding='ascii') as f:
        for line in f:
            m = row.match(line.strip())
            if m:
                table[m.group(1)] = re.sub(r'\\x([0-9a-f]{2})',
                                           lambda h: chr(int(h.group(1), 16)),
                                           m.group(2)).encode('latin-1')
    return table


ARPABET = read_arpabet_table()
VOWELS = {'AA', 'AE', 'AH', 'AO', 'AW', 'AY', 'EH', 'ER', 'EY', 'IH', 'IY', 'OW', 'OY', 'UH',
          'UW'}

# --- Reading the sources ---

def read_cmudict(path):
    """word -> list of ARPAbet strings, primary first, then variants (2), (3)... in order."""
    js_line = re.compile(r'^\s*"(.+)":\s*"(.+)",?\s*$')
    variants = {}
    with open(path, encoding='utf-8', errors='replace') as f:
        for line in f:
            if line.startswith(';;;'):
                continue
            m = js_line.match(line)
            if m:
                key, phones = m.group(1), m.group(2).split('#', 1)[0]
            else:
                parts = line.split('#', 1)[0].split()
                if len(parts) < 2:
                    continue
                key, phones = parts[0], ' '.join(parts[1:])
            if not re.fullmatch(r'\s*([A-Z]{1,2}[012]?\s*)+', phones):
                continue  # not a pronunciation line (module header, comment)
            key = key.lower()
            m = re.fullmatch(r'(.+)\((\d+)\)', key)
            word, rank = (m.group(1), int(m.group(2))) if m else (key, 1)
            variants.setdefault(word, []).append((rank, phones.split()))
    if not variants:
        sys.exit(f'{path}: no pronunciations found')
    return {w: [p for _, p in sorted(v, key=lambda x: x[0])] for w, v in variants.items()}


def to_notation(phones):
    out = bytearray()
    for ph in phones:
        base = ph.rstrip('012')
        if base in VOWELS and base == ph:
            sys.exit(f'pronunciation "{" ".join(phones)}" has no stress digits; '
                     'use a CMUdict copy with stress marks')
        code = ARPABET.get(ph) or ARPABET.get(base)
        if code is None:
            raise ValueError(f'unknown phone {ph}')
        out += code
    return bytes(out)


def read_word_list(path):
    """The list's words of letters only, lower-cased."""
    words = set()
    with open(path, encoding='utf-8', errors='replace') as f:
        for line in f:
            w = line.strip()
            if re.fullmatch(r'[A-Za-z]+', w):
                words.add(w.lower())
    return words


def read_catalogue_row0(path):
    """The file base name of row 0 of quen.dct, the US English dictionary."""
    with open(path, 'rb') as f:
        first = f.read().split(b'\r\n')[0]
    fields = first.split(b',')
    if len(fields) < 6 or b'USA' not in fields[0][:10]:
        sys.exit(f'{path}: row 0 is not a US English dictionary row')
    return fields[0][:8].decode('cp1252')


# --- Selection ---

def build_entries(prons, words):
    """gloss (bytes) -> list of targets (bytes), primary first."""
    selected = {}
    for word in words:
        if word not in prons or len(word) > MAX_GLOSS:
            continue
        targets = []
        for phones in prons[word]:
            target = to_notation(phones)
            if len(target) <= MAX_TARGET and target not in targets:
                targets.append(target)
        # A word whose primary pronunciation is too long is left out, not given its variant.
        if targets and targets[0] == to_notation(prons[word][0]):
            selected[word.encode('ascii')] = targets[:2]
    return selected


def flatten(selected, leave_out=()):
    return [(g, t) for g in sorted(selected) if g not in leave_out for t in selected[g]]


def write_dictionary(path, entries):
    tmp = path + '.tmp'
    with open(tmp, 'wb') as f:
        for gloss, target in entries:
            f.write(gloss + b',' + target + b'\r\n')
    os.replace(tmp, path)


# --- Measuring the program's lookup ---

def spelled_stems(word):
    """The words from which English spelling makes `word` as a regular inflection: -s (not
    after s, x, z, sh), -es after s, x, z, ch, sh, o, -'s; -ing and -ed after the stem, after
    a stem in e without its e, and after a doubled final consonant; -ies and -ied after a
    stem in consonant + y. Stems of three letters or more. This only picks the words to measure; the program decides what it proposes."""
    stems = set()
    if word.endswith("'s"):
        stems.add(word[:-2])
    elif word.endswith('es') and re.search(r'(s|x|z|ch|sh|o)$', word[:-2]):
        stems.add(word[:-2])
    if word.endswith('s') and not re.search(r'(s|x|z|sh)$', word[:-1]):
        stems.add(word[:-1])
    for suffix in ('ing', 'ed'):
        if word.endswith(suffix):
            base = word[:-len(suffix)]
            stems.add(base + 'e')
            if not base.endswith('e'):
                stems.add(base)
            if len(base) >= 2 and base[-1] == base[-2] and base[-1] in 'bcdfgklmnprstvz':
                stems.add(base[:-1])
    # A consonant before -ies or -ied: a stem in y (babies, cried; not plays, played).
    if re.search(r'[^aeiou]i(es|ed)$', word):
        stems.add(word[:-3] + 'y')
    return {s for s in stems if len(s) >= 3 and s != word}


def regular_inflections(selected):
    """The words made by spelling from a selected word that is itself no such inflection."""
    words = {g.decode('ascii') for g in selected}
    inflected = {w for w in words if spelled_stems(w) & words}
    bases = words - inflected
    return {w.encode('ascii') for w in inflected if spelled_stems(w) & bases}


def pronounced(prons, word):
    """Every CMUdict pronunciation of the word, as the program shows it (phonetic codes)."""
    return {convert_it(to_notation(p)) for p in prons[word.decode('ascii')]}


# Every ending the lookup can add with the catalogue's linking vowel I, in phonetic codes.
ENDINGS = (b's', b'z', b'Iz', b't', b'd', b'Id', b'IN')


def sounds_regular(word, selected, prons):
    """CMUdict pronounces the word as one of its stems' entries followed by an ending."""
    own = pronounced(prons, word)
    for stem in spelled_stems(word.decode('ascii')):
        for target in selected.get(stem.encode('ascii'), ()):
            shown = convert_it(target[:-1] if target.endswith(b'\xf8') else target)
            if any(shown + ending in own for ending in ENDINGS):
                return True
    return False


def share(part, whole):
    return f'{part} of {whole} ({100.0 * part / whole:.2f}%)' if whole else '0 of 0'


def measure(cli, catalogue, base, selected, prons):
    kt_source = os.path.dirname(os.path.abspath(catalogue))
    with tempfile.TemporaryDirectory() as kt:
        for name in os.listdir(kt_source):
            if os.path.isfile(os.path.join(kt_source, name)):
                shutil.copy(os.path.join(kt_source, name), kt)
        dictionary = os.path.join(kt, base + '.qnd')

        write_dictionary(dictionary, flatten(selected))
        words = sorted(selected)
        proposals = lookup(cli, kt, words)
        wrong = [w for w in words
                 if proposals[w] is None or proposals[w][0] not in pronounced(prons, w)]
        print(f'whole dictionary: {share(len(words) - len(wrong), len(words))} words get a '
              'pronunciation of CMUdict; wrong: ' + ' '.join(w.decode() for w in wrong[:30]))

        inflections = regular_inflections(selected)
        write_dictionary(dictionary, flatten(selected, inflections))
        words = sorted(inflections)
        proposals = lookup(cli, kt, words)
        wrong = [w for w in words
                 if proposals[w] is None or proposals[w][0] not in pronounced(prons, w)]
        print(f'without its {len(words)} regular inflections: the rules derive '
              f'{share(len(words) - len(wrong), len(words))} to a pronunciation of CMUdict')
        # Many misses are CMUdict's own: it gives the inflection another vowel than its stem
        # (accents: ə vs æ) or drops a syllable (angling). Counted apart, the words that CMUdict
        # pronounces as a stem's entry plus an ending show what the rules themselves get right.
        regular = [w for w in words if sounds_regular(w, selected, prons)]
        missed = [w for w in regular if w in set(wrong)]
        print(f'of the {len(regular)} that CMUdict pronounces as their stem\'s entry plus an '
              f'ending: {share(len(regular) - len(missed), len(regular))} derived right; '
              'missed: ' + ' '.join(w.decode() for w in missed[:40]))
        # A stem with two entries offers the second as the Transcription.
        either = [w for w in regular if proposals[w] is None
                  or not set(proposals[w]) & pronounced(prons, w)]
        print(f'  with Target or Transcription right: '
              f'{share(len(regular) - len(either), len(regular))}; missed: '
              + ' '.join(w.decode() for w in either[:40]))
        for w in wrong:
            shown = 'not found' if proposals[w] is None else proposals[w][0].hex(' ')
            print(f'  {w.decode()}\t{shown}')


def main():
    parser = argparse.ArgumentParser(description=__doc__.split('\n\n')[0])
    parser.add_argument('--cmudict', required=True,
                        help='CMUdict with stress marks: the npm package\'s index.js or a '
                             'cmudict text file')
    parser.add_argument('--words', default='/usr/share/dict/american-english')
    parser.add_argument('--catalogue', default=os.path.join(REPO, 'data', 'kt', 'quen.dct'))
    parser.add_argument('--output', help='default: data/kt/<row 0 name>.qnd')
    parser.add_argument('--measure', metavar='CLI',
                        help='write nothing; measure the lookup of this quenlith-cli')
    args = parser.parse_args()

    base = read_catalogue_row0(args.catalogue)
    output = args.output or os.path.join(REPO, 'data', 'kt', base + '.qnd')

    prons = read_cmudict(args.cmudict)
    words = read_word_list(args.words)
    selected = build_entries(prons, words)
    if args.measure:
        measure(args.measure, args.catalogue, base, selected, prons)
        return
    entries = flatten(selected)

    letters = {g[:1] for g, _ in entries}
    missing = [c for c in 'abcdefghijklmnopqrstuvwxyz' if c.encode() not in letters]
    if missing:
        sys.exit(f'no words for initial letters {missing}')
    if len(entries) > MAX_ENTRIES:
        sys.exit(f'{len(entries)} entries, more than {MAX_ENTRIES}')
    write_dictionary(output, entries)

    print(f'{len(words & set(prons))} words in both sources, {len(selected)} within the '
          f'limits, {len(entries) - len(selected)} alternative pronunciations, '
          f'{len(entries)} entries -> {output}')


if __name__ == '__main__':
    main()
