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
  * The smaller list of wamerican-small, as a measure of which words are common (below).

To regenerate (Debian 12, from the repository root):

  apt-get install -y wamerican wamerican-small npm
  npm install --prefix /tmp/cmudict cmu-pronouncing-dictionary@3.0.0
  python3 tools/build_english_dictionary.py \\
      --cmudict /tmp/cmudict/node_modules/cmu-pronouncing-dictionary/index.js

Options --words, --common-words, --catalogue and --output default to
/usr/share/dict/american-english, /usr/share/dict/american-english-small, data/kt/quen.dct
and the file that the catalogue's row 0 names (data/kt/USAEngli.qnd). The linking vowel and
"ing" that the lookup adds come from that catalogue row too. The same inputs give the same
file byte for byte.

What it does:
  1. ARPAbet -> dictionary notation with US vowels, stress marks dropped (AH0 schwa,
     AH1/AH2 wedge, ER0 hooked schwa, ER1/ER2 stressed hooked vowel).
  2. Keeps lower-cased words of letters a-z only, found in both sources, with a gloss of at
     most 24 and a target of at most 20 codes, and at most two pronunciations (the primary
     and the first different variant).
  3. Leaves out regular inflections (-s, -es, -ing, -ed) that the program's lookup derives
     from their stem: the lookup is simulated on the finished file - letter index, strides
     of 100, early stops, ending choice with the catalogue's linking vowel and "ing" - and a
     word is left out only when the lookup then proposes its own pronunciation. Dropping
     shifts the strides, so the check is repeated on the finished file until it holds for
     every word left out.
  4. Leaves out a rare stem or a name that the lookup would take for a commoner word, as
     "stat" for "states" or "tim" for "times" (common: in wamerican-small; rarer: only in
     wamerican; rarest: spelled only with a capital there).
  5. Writes gloss,target lines, CR LF, Windows-1252, sorted code by code, a word's
     alternative pronunciation right after its primary one.
"""

import argparse
import os
import re
import sys

REPO = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

MAX_ENTRIES = 63000
MAX_GLOSS = 24
MAX_TARGET = 20

# ARPAbet -> dictionary notation (Windows-1252 bytes). Vowels whose stress changes the
# symbol are keyed with their stress digit.
ARPABET = {
    'AA': b'\x84', 'AE': b'\x91', 'AH0': b'\xe0', 'AH1': b'\xef', 'AH2': b'\xef',
    'AO': b'\x93', 'AW': b'aU', 'AY': b'aI', 'EH': b'\xee', 'ER0': b'\xe5', 'ER1': b'3',
    'ER2': b'3', 'EY': b'eI', 'IH': b'I', 'IY': b'i', 'OW': b'oU', 'OY': b'oI', 'UH': b'U',
    'UW': b'u',
    'B': b'b', 'CH': b't\x9f', 'D': b'd', 'DH': b'\xeb', 'F': b'f', 'G': b'g', 'HH': b'h',
    'JH': b'd\xbf', 'K': b'k', 'L': b'l', 'M': b'm', 'N': b'n', 'NG': b'\xfc', 'P': b'p',
    'R': b'r', 'S': b's', 'SH': b'\xf4', 'T': b't', 'TH': b'\xe9', 'V': b'v', 'W': b'w',
    'Y': b'j', 'Z': b'z', 'ZH': b'Z',
}
VOWELS = {'AA', 'AE', 'AH', 'AO', 'AW', 'AY', 'EH', 'ER', 'EY', 'IH', 'IY', 'OW', 'OY', 'UH',
          'UW'}

# --- The program's notation conversion (dictionary notation -> phonetic font codes) ---

CONVERT_CODES = {
    0x21: b'\x97', 0x23: b'~', 0x24: b'%', 0x26: b'#', 0x27: b'\xa6', 0x28: b'W',
    0x29: b'\xd1', 0x2A: b'-', 0x2B: b' ', 0x2D: b'(', 0x2E: b'\xa5', 0x33: b'\xce\xd5',
    0x3A: b'\xf9', 0x3C: b'+', 0x3D: b'\xda', 0x3E: b'\xaa', 0x3F: b'/', 0x40: b'\x81',
    0x5E: b'5', 0x5F: b'9', 0x60: b'H', 0x7D: b'\xce', 0x7E: b')', 0x84: b'A', 0x91: b'Q',
    0x93: b'\x8d', 0x9F: b'S', 0xBF: b'Z', 0xE0: b'\xab', 0xE1: b'B', 0xE2: b'R',
    0xE3: b'r\xdc', 0xE5: b'\xd4', 0xE7: b'\xc4', 0xE9: b'T', 0xEB: b'D', 0xED: b'O',
    0xEE: b'E', 0xEF: b'\xc3', 0xF4: b'S', 0xFC: b'N',
}


def convert_it(text, usa_active=True):
    out = bytearray()
    i = 0
    while i < len(text):
        c = text[i]
        pair = text[i:i + 2]
        if c in CONVERT_CODES:
            out += CONVERT_CODES[c]
        elif usa_active and pair in (b'aI', b'aU'):
            out += b'A\x83' + pair[1:]
            i += 1
        elif pair == b'oI':
            out += b'\x8d\x83I' if usa_active else b'\x8dI'
            i += 1
        elif c == 0x2F and (not out or out[-1] in b'ptkfsSTh'):
            out.append(0xA4)
        else:
            out.append(c)
        i += 1
    return bytes(out)


# --- The program's lookup, as far as it decides which target a gloss gets ---

PLURAL_VOICELESS = b'tpkf\xe9'
PLURAL_VOICED = b'dbgvmyrn\xfc\xebwl'
DIPHTHONGS = b' aI ai eI ei oU ou oI oi '
VOWEL_SET = b'iIe\xeea\x84uUo\x93}@\xe0\xef\x913\xe5'
PAST_VOICELESS_LIST = b' \xe9 \xf4 t\x9f pe ke fe se '
PAST_VOICELESS = b'pkfs'
PAST_VOICED_LIST = b' \xeb Z d\xbf be ge ve ze re le '
PAST_VOICED = b'bgvzrlmn'


def ends_in_list(tm, codes):
    return b' ' + tm[-2:] + b' ' in codes


def last_in(tm, codes):
    return bool(tm) and tm[-1] in codes


class Lookup:
    """A loaded dictionary and the English search over it."""

    def __init__(self, entries, vowel, ing):
        # Entry 0 is never filled; entries are 1..n.
        self.glosses = [b''] + [g for g, _ in entries]
        self.targets = [b''] + [t for _, t in entries]
        self.n = len(entries)
        self.vowel = vowel  # already converted, as the program holds it
        self.ing = ing
        self.padded = [g[:MAX_GLOSS].ljust(MAX_GLOSS) for g in self.glosses]
        self.matched = None  # entry of the last match
        self.letter_start = [None] * 28
        k = 0
        for n in range(1, self.n + 1):
            if self.glosses[n][:1].lower() != self.glosses[n - 1][:1].lower():
                k += 1
                if k < 28:
                    self.letter_start[k] = n

    def _ending(self, gloss, g, tm):
        if gloss in (g + b's', g + b'es', g + b"'s"):
            if last_in(tm, PLURAL_VOICELESS):
                return b's'
            if last_in(tm, PLURAL_VOICED) or ends_in_list(tm, DIPHTHONGS) or \
                    last_in(tm, VOWEL_SET):
                return b'z'
            return self.vowel + b'z'
        if gloss in (g + g[-1:] + b'ing', g + b'ing'):
            return self.ing
        if g.endswith(b'e') and gloss == g[:-1] + b'ing':
            return self.ing
        if gloss in (g + g[-1:] + b'ed', g + b'ed'):
            if ends_in_list(tm, PAST_VOICELESS_LIST) or last_in(tm, PAST_VOICELESS):
                return b't'
            if ends_in_list(tm, PAST_VOICED_LIST) or last_in(tm, PAST_VOICED):
                return b'd'
            if ends_in_list(tm, DIPHTHONGS) or last_in(tm, VOWEL_SET):
                return b'd'
            return self.vowel + b'd'
        return None

    def find(self, gloss, hidden=None):
        """(Target, Transcription) as the lookup proposes them, or None when not found.
        Entries of the gloss `hidden` are passed over as if they were not there."""
        lower = gloss.lower()
        slot = lower[0] - 96
        if not 1 <= slot <= 26 or self.letter_start[slot] is None:
            return None
        s = self.letter_start[slot]
        # The strides stop at the last entry: the fields past it are empty.
        while s + 100 <= self.n and self.padded[s + 100] < gloss:
            s += 100
        for i in range(s, self.n + 1):
            g = self.glosses[i]
            b = self.targets[i]
            tested = True
            if i >= 10:
                if self.padded[i - 10] > lower:
                    return None
                tested = g[:1].lower() == lower[:1]
            if tested and g != hidden:
                ending = None
                if lower == g:
                    ending = b''
                elif len(g) >= 3:
                    ending = self._ending(gloss, g, b)
                if ending is not None:
                    self.matched = i
                    return self._offer(i, g, b, ending)
            first = g[:1].lower()
            if first and first[0] < 123 and first > lower[:1]:
                return None
        return None

    def _offer(self, i, g, b, ending):
        tm = b[:-1] if b.endswith(b'\xf8') else b
        if i == self.n or self.glosses[i + 1] != g:
            tm = tm + ending
            shown = convert_it(tm) if tm else b''
            return shown, shown
        return convert_it(b) + ending, convert_it(self.targets[i + 1]) + ending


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
    """Words of letters only: (every word lower-cased, the words spelled in lower case)."""
    words, common_nouns = set(), set()
    with open(path, encoding='utf-8', errors='replace') as f:
        for line in f:
            w = line.strip()
            if re.fullmatch(r'[A-Za-z]+', w):
                words.add(w.lower())
                if w.islower():
                    common_nouns.add(w)
    return words, common_nouns


def read_catalogue_row0(path):
    """Row 0 of quen.dct: (file base name, linking vowel, ing) in dictionary notation."""
    with open(path, 'rb') as f:
        first = f.read().split(b'\r\n')[0]
    fields = first.split(b',')
    if len(fields) < 6 or b'USA' not in fields[0][:10]:
        sys.exit(f'{path}: row 0 is not a US English dictionary row')
    return fields[0][:8].decode('cp1252'), fields[2].strip(), fields[3].strip()


# --- Selection ---

def stems_of(word):
    """Glosses from which the lookup could derive `word` as an inflection."""
    stems = set()
    for suffix in ('s', 'es', 'ing', 'ed'):
        if word.endswith(suffix):
            stem = word[:-len(suffix)]
            stems.add(stem)
            if suffix in ('ing', 'ed') and len(stem) >= 2 and stem[-1] == stem[-2]:
                stems.add(stem[:-1])
            if suffix == 'ing':
                stems.add(stem + 'e')
    return {s for s in stems if len(s) >= 3}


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


def derived_right(lookup, gloss, targets, hidden=None):
    """The lookup proposes the word's own primary pronunciation, and a pronunciation of the
    word as the Transcription."""
    offer = lookup.find(gloss, hidden)
    if offer is None:
        return False
    own = [convert_it(t) for t in targets]
    return offer[0] == own[0] and offer[1] in own


def leave_out_inflections(selected, vowel, ing):
    inflected = [g for g in selected
                 if any(s.encode('ascii') in selected for s in stems_of(g.decode('ascii')))]
    # First guess: the word's stem gives it, on the full dictionary with the word hidden.
    full = Lookup(flatten(selected), vowel, ing)
    dropped = {g for g in inflected if derived_right(full, g, selected[g], hidden=g)}
    # Leaving words out moves the strides; check again on what is left until it holds.
    while True:
        lookup = Lookup(flatten(selected, dropped), vowel, ing)
        wrong = {g for g in dropped if not derived_right(lookup, g, selected[g])}
        if not wrong:
            return dropped, lookup, len(inflected)
        dropped -= wrong


def word_ranks(words, lower_case, common):
    """0 for a word of the smaller (common) word list, 1 for another lower-case word, 2 for
    one that the word list only spells with a capital (a name)."""
    return {w.encode('ascii'): 0 if w in common else 1 if w in lower_case else 2 for w in words}


def select(selected, ranks, vowel, ing):
    """Leave out the derivable inflections, and the rarer stems that block a commoner word.

    The lookup takes the first entry from which it can derive the gloss, so a rare stem
    such as "stat" hides "states", "stated" and "stating" (derived from it with the wrong
    vowel) and a name such as "tim" hides "times". Such a stem goes when the word it hides
    ranks as commoner."""
    blocking = set()
    while True:
        kept = {g: t for g, t in selected.items() if g not in blocking}
        dropped, lookup, inflected = leave_out_inflections(kept, vowel, ing)
        more = set()
        for gloss, targets in kept.items():
            if gloss in dropped or derived_right(lookup, gloss, targets):
                continue
            stem = lookup.glosses[lookup.matched]
            if stem != gloss and ranks[stem] > ranks[gloss]:
                more.add(stem)
        if not more:
            return kept, dropped, blocking, inflected
        blocking |= more


def main():
    parser = argparse.ArgumentParser(description=__doc__.split('\n\n')[0])
    parser.add_argument('--cmudict', required=True,
                        help='CMUdict with stress marks: the npm package\'s index.js or a '
                             'cmudict text file')
    parser.add_argument('--words', default='/usr/share/dict/american-english')
    parser.add_argument('--common-words', default='/usr/share/dict/american-english-small',
                        help='a smaller word list (wamerican-small) that marks the commoner '
                             'words')
    parser.add_argument('--catalogue', default=os.path.join(REPO, 'data', 'kt', 'quen.dct'))
    parser.add_argument('--output', help='default: data/kt/<row 0 name>.qnd')
    args = parser.parse_args()

    base, vowel_notation, ing_notation = read_catalogue_row0(args.catalogue)
    output = args.output or os.path.join(REPO, 'data', 'kt', base + '.qnd')
    # The program holds the catalogue's vowel and ing converted.
    vowel, ing = convert_it(vowel_notation), convert_it(ing_notation)

    prons = read_cmudict(args.cmudict)
    words, lower_case = read_word_list(args.words)
    _, common = read_word_list(args.common_words)
    selected = build_entries(prons, words)
    ranks = word_ranks({g.decode('ascii') for g in selected}, lower_case, common)
    selected, dropped, blocking, inflected = select(selected, ranks, vowel, ing)
    entries = flatten(selected, dropped)

    letters = {g[:1] for g, _ in entries}
    missing = [c for c in 'abcdefghijklmnopqrstuvwxyz' if c.encode() not in letters]
    if missing:
        sys.exit(f'no words for initial letters {missing}')
    if len(entries) > MAX_ENTRIES:
        sys.exit(f'{len(entries)} entries, more than {MAX_ENTRIES}')

    tmp = output + '.tmp'
    with open(tmp, 'wb') as f:
        for gloss, target in entries:
            f.write(gloss + b',' + target + b'\r\n')
    os.replace(tmp, output)

    words_kept = len(selected) - len(dropped)
    print(f'{len(words & set(prons))} words in both sources, '
          f'{len(selected) + len(blocking)} within the limits')
    print(f'{len(blocking)} rare stems or names left out that hid a commoner word: '
          + ' '.join(sorted(g.decode('ascii') for g in blocking)))
    print(f'{inflected} regular inflections of a listed stem, {len(dropped)} of them left out '
          f'(the lookup derives them correctly)')
    print(f'{words_kept} words, {len(entries) - words_kept} alternative pronunciations, '
          f'{len(entries)} entries -> {output}')


if __name__ == '__main__':
    main()
