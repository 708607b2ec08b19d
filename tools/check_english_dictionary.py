#!/usr/bin/env python3
"""Check that every word of the shipped US English dictionary gets its own entry back from
the program's lookup: quenlith-cli must propose the word's first target as the Target and,
for a word with two entries, its second as the Transcription.

  python3 tools/check_english_dictionary.py --cli build/bin/quenlith-cli [--kt data/kt]

Exits 1 and lists the words that get anything else.
"""

import argparse
import os
import sys

from dictionary_notation import convert_it, lookup, read_qnd

REPO = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def expected_proposals(entries):
    """gloss -> (Target, Transcription) in phonetic codes, as the word's own entries give."""
    targets = {}
    for gloss, target in entries:
        targets.setdefault(gloss, []).append(target)
    expected = {}
    for gloss, own in targets.items():
        if len(own) == 1:
            # A single transcription is shown without a final ø.
            shown = convert_it(own[0][:-1] if own[0].endswith(b'\xf8') else own[0])
            expected[gloss] = (shown, shown)
        else:
            expected[gloss] = (convert_it(own[0]), convert_it(own[1]))
    return expected


def main():
    parser = argparse.ArgumentParser(description=__doc__.split('\n\n')[0])
    parser.add_argument('--cli', required=True, help='the quenlith-cli to ask')
    parser.add_argument('--kt', default=os.path.join(REPO, 'data', 'kt'),
                        help='the KT folder whose active dictionary is checked')
    parser.add_argument('--dictionary', default='USAEngli.qnd',
                        help='the active dictionary\'s file in that folder')
    args = parser.parse_args()

    entries = read_qnd(os.path.join(args.kt, args.dictionary))
    if not entries:
        sys.exit(f'{args.dictionary}: no entries')
    expected = expected_proposals(entries)
    words = sorted(expected)
    proposals = lookup(args.cli, args.kt, words)
    wrong = [w for w in words if proposals[w] != expected[w]]
    for w in wrong[:50]:
        got = 'not found' if proposals[w] is None else ' / '.join(p.hex(' ') for p in proposals[w])
        print(f'{w.decode("cp1252")}: expected {" / ".join(e.hex(" ") for e in expected[w])}, '
              f'got {got}')
    print(f'{len(words) - len(wrong)} of {len(words)} words get their own entry back')
    return 1 if wrong else 0


if __name__ == '__main__':
    sys.exit(main())
