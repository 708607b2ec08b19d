#!/usr/bin/env python3
"""Build the bundled Spanish phonetic dictionary (data/kt/Spanish.qnd) from
tools/spanish_words.txt, the hand-written word list.

The result is committed; the program's build never runs this script. Regenerate after
editing the word list, from the repository root:

  python3 tools/build_spanish_dictionary.py

It needs nothing but python3.

Checks made on every run (any failure stops it):
  * every target symbol is known, and a target marks stress exactly where its gloss has a
    written accent;
  * no gloss twice, no gloss over 24 and no target over 20 codes, no blank in a field;
  * no listed word is the plural the lookup would build on another listed word;
  * the program's spelling rules, run with the bundled quen.spn, give each word a different
    target (a word they get right needs no entry).
"""

import argparse
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(HERE)
sys.path.insert(0, HERE)
sys.dont_write_bytecode = True  # leave no cache in the source tree
from build_english_dictionary import convert_it  # noqa: E402  (the same notation table)

MAX_GLOSS = 24
MAX_TARGET = 20
STRESS = b'\xdb'

# IPA of the word list -> dictionary notation.
IPA = {
    'a': b'a', 'e': b'e', 'i': b'i', 'o': b'o', 'u': b'u', 'j': b'j', 'w': b'w',
    'p': b'p', 'b': b'b', 't': b't', 'd': b'd', 'k': b'k', 'g': b'g', 'f': b'f', 's': b's',
    'x': b'x', 'm': b'm', 'n': b'n', 'l': b'l',
    'á': b'a' + STRESS, 'é': b'e' + STRESS, 'í': b'i' + STRESS, 'ó': b'o' + STRESS,
    'ú': b'u' + STRESS,
    'ɲ': b'\xf8', 'ŋ': b'\xfc', 'ɾ': b'\xe2', 'r': b'\xe3', 'β': b'\xe1', 'ð': b'\xeb',
    'ɣ': b'\xe7', 'ʃ': b'\xf4', 'tʃ': b't\x9f',
}
ACCENTED = set('áéíóú')
GLOSS_LETTERS = set('abcdefghijklmnopqrstuvwxyzáéíóúüñ')


def to_notation(ipa):
    out = bytearray()
    i = 0
    while i < len(ipa):
        two = ipa[i:i + 2]
        if two in IPA:
            out += IPA[two]
            i += 2
        elif ipa[i] in IPA:
            out += IPA[ipa[i]]
            i += 1
        else:
            raise ValueError(f'unknown symbol {ipa[i]!r} in {ipa}')
    return bytes(out)


# --- The program's spelling rules, to find words that need no entry ---

SPELLING = [(b'gue', b'ge'), (b'gui', b'gi'), (b'ch', b't\x9f'), (b'qu', b'k'), (b'ee', b'eje'),
            (b'ya', b'ja'), (b'ng', b'\xfcg'), (b'nqu', b'\xfck'), (b'ua', b'wa'), (b'ue', b'we'),
            (b'ui', b'wi'), (b'uo', b'wo'), (b'uy', b'wi')]
V = b'aieou\xa0\x82\xa1\xa2\xa3'
F = b'ie\xa1\x82'
PLAIN = {0xE1: b'a', 0xE9: b'e', 0xED: b'i', 0xF3: b'o', 0xFA: b'u'}
VOWEL_LETTERS = V + bytes(PLAIN)


def is_glide(w, i):
    """An unaccented i or u before a vowel, or after a, e or o."""
    if w[i:i + 1] not in (b'i', b'u'):
        return False
    if i + 1 < len(w) and w[i + 1] in VOWEL_LETTERS:
        return True
    return i > 0 and w[i - 1] in b'aeo\xe1\xe9\xf3\xa0\x82\xa2'


def spanish_rules(w, s):
    """Target by rule for the lower-cased gloss w; s[k] is row k of quen.spn, converted."""
    if w == b'y':
        return b'i'
    n = len(w)
    out = bytearray()
    p = 1
    while p <= n:
        c1, c2, c3 = w[p - 1:p], w[p - 1:p + 1], w[p - 1:p + 2]
        nxt, prev = w[p:p + 1], w[p - 2:p - 1] if p > 1 else b''

        def next_in(codes):
            return not nxt or nxt in codes

        p0 = p
        for pattern, replacement in SPELLING:
            if c3 == pattern or c2 == pattern:
                # the g of gue and gui is a stop only first or after a nasal
                if c1 == b'g' and p > 1 and prev not in (b'm', b'n'):
                    replacement = b'\xe7' + replacement[1:]
                out += replacement
                p += 2 if c3 == pattern else 1
                break
        if p != p0:
            p += 1
            continue
        if c1[0] in PLAIN:
            out += PLAIN[c1[0]] + STRESS
        elif c1 == b'g' and w[p:p + 1] != b'' and w[p:p + 1] in F:
            out += s[2]
        elif p > 1 and c3 == b'nco':
            out += b'\xfcko'
            p += 2
        elif p > 1 and c1 == b'\xf1':
            out += b'\xf8'
        elif p > 1 and c1 in (b'b', b'v', b'd') and (prev in (b'm', b'n') or
                                                     (c1 == b'd' and prev == b'l')):
            out += b'd' if c1 == b'd' else b'b'
        elif p > 1 and c1 == b'd' and next_in(b'nl'):
            out += b'd'
        elif p > 1 and c1 == b's' and p == n:
            out += s[5]
        elif p > 1 and c1 == b's' and not next_in(V):
            out += s[5]
        elif p > 1 and c1 == b'd' and p != n and next_in(V):
            out += s[10]
        elif p > 1 and c1 == b'd':
            out += b'\xeb'
        elif p > 1 and c1 in (b'b', b'v'):
            out += b'\xe1'
        elif p > 1 and c1 == b'x':
            out += b's'
        elif p > 1 and c2 == b'rr':
            out += s[8]
            p += 1
        elif p > 1 and c1 == b'r' and prev in (b'l', b'n', b's'):
            out += s[8]
        elif p > 1 and c1 == b'r':
            out += s[7]
        elif p > 1 and c1 == b'g':
            out += b'\xe7'
        elif c1 in (b'b', b'v') and p == 1:
            out += s[9]
        elif c1 == b'd' and p == 1:
            out += s[11]
        elif c1 == b'g' and p == 1:
            out += s[13]
        elif c1 == b'y' and p != n and next_in(V):
            out += b'j'
        elif c1 == b'n' and p == n:
            out += s[14]
        elif c1 == b'y' and p == n:
            out += b'j' if p > 1 and prev[0] in VOWEL_LETTERS else b'i'
        elif c1 == b'r':
            out += s[6]
        elif c2 == b'll':
            out += s[3]
            p += 1
        elif c1 == b'c' and next_in(F):
            out += s[1]
        elif c1 == b'n' and next_in(b'bvp') and p != n:
            out += b'm'
        elif c1 == b'j':
            out += s[2]
        elif c1 == b'c':
            out += b'k'
        elif c1 == b'y':
            out += b'j'
        elif c1 == b'z':
            out += s[4]
        elif c1 == b'\xfc':
            out += b'w'
        elif is_glide(w, p - 1):
            out += b'j' if c1 == b'i' else b'w'
        elif c1 == b'h':
            pass
        else:
            out += c1
        p += 1
    return bytes(out)


def read_symbols(path):
    """quen.spn rows 1-14, converted as the program converts them at start-up."""
    s = [b''] * 15
    lines = [ln for ln in open(path, 'rb').read().split(b'\r\n') if ln]
    for k, line in enumerate(lines[:14], start=1):
        s[k] = convert_it(line.split(b',')[0].strip(), usa_active=False)
    return s


# --- The word list ---

def read_words(path):
    entries = []
    for number, line in enumerate(open(path, encoding='utf-8'), start=1):
        line = line.split('#', 1)[0].strip()
        if not line:
            continue
        parts = line.split()
        if len(parts) != 2:
            sys.exit(f'{path}:{number}: expected a gloss and a target')
        gloss, ipa = parts
        if set(gloss) - GLOSS_LETTERS:
            sys.exit(f'{path}:{number}: gloss {gloss} is not a lower-case Spanish word')
        if sum(c in ACCENTED for c in gloss) != sum(c in ACCENTED for c in ipa):
            sys.exit(f'{path}:{number}: stress of {ipa} does not follow the accents of {gloss}')
        try:
            target = to_notation(ipa)
        except ValueError as e:
            sys.exit(f'{path}:{number}: {e}')
        entries.append((gloss.encode('cp1252'), target, number))
    return entries


def inflections(g):
    """The plural the lookup builds on the entry g (-s after a vowel, -es after a consonant
    or y, z written c before it) instead of leaving it to the rules."""
    if len(g) < 3:
        return []
    if g[-1] in VOWEL_LETTERS:
        return [g + b's']
    if g[-1:] == b'y' and g[-2] in VOWEL_LETTERS:
        return [g + b's', g + b'es']
    if g.endswith(b'z'):
        return [g[:-1] + b'ces']
    return [g + b'es']


def main():
    parser = argparse.ArgumentParser(description=__doc__.split('\n\n')[0])
    parser.add_argument('--words', default=os.path.join(HERE, 'spanish_words.txt'))
    parser.add_argument('--symbols', default=os.path.join(REPO, 'data', 'kt', 'quen.spn'))
    parser.add_argument('--output', default=os.path.join(REPO, 'data', 'kt', 'Spanish.qnd'))
    args = parser.parse_args()

    entries = read_words(args.words)
    symbols = read_symbols(args.symbols)
    problems = []
    seen = {}
    for gloss, target, number in entries:
        if gloss in seen:
            problems.append(f'line {number}: {gloss.decode("cp1252")} already on line '
                            f'{seen[gloss]}')
        seen[gloss] = number
        if len(gloss) > MAX_GLOSS or len(target) > MAX_TARGET:
            problems.append(f'line {number}: gloss or target too long')
        if convert_it(spanish_rules(gloss, symbols), usa_active=False) == \
                convert_it(target, usa_active=False):
            problems.append(f'line {number}: the rules already give '
                            f'{gloss.decode("cp1252")} this target')
    glosses = set(seen)
    for g in glosses:
        for form in inflections(g):
            if form in glosses:
                problems.append(f'{form.decode("cp1252")} is hidden by {g.decode("cp1252")}')
    if problems:
        sys.exit('\n'.join(problems))

    entries.sort()
    tmp = args.output + '.tmp'
    with open(tmp, 'wb') as f:
        for gloss, target, _ in entries:
            f.write(gloss + b',' + target + b'\r\n')
    os.replace(tmp, args.output)
    print(f'{len(entries)} entries -> {args.output}')


if __name__ == '__main__':
    main()
