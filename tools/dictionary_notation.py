"""Shared by the English dictionary tools: the notation conversion, reading a .qnd file and
asking quenlith-cli what the program's lookup proposes."""

import subprocess
import sys

# Dictionary notation -> phonetic font codes, as the program converts a dictionary target
# before it shows it.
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


def read_qnd(path):
    """[(gloss, target)] of a dictionary written one pair per line, as the builder writes it."""
    entries = []
    with open(path, 'rb') as f:
        for number, line in enumerate(f.read().split(b'\r\n'), 1):
            if not line:
                continue
            gloss, comma, target = line.partition(b',')
            if not comma:
                sys.exit(f'{path}, line {number}: no comma between gloss and target')
            entries.append((gloss, target))
    return entries


def lookup(cli, kt_folder, words, chunk=4000):
    """word -> (Target, Transcription) in phonetic codes as quenlith-cli proposes them, or
    None where it finds nothing. Words are ASCII bytes."""
    proposals = {}
    for start in range(0, len(words), chunk):
        batch = [w.decode('ascii') for w in words[start:start + chunk]]
        run = subprocess.run([cli, 'lookup', '--kt', kt_folder, '--codes', '--'] + batch,
                             capture_output=True, text=True)
        if run.returncode != 0:
            sys.exit(f'{cli} lookup failed ({run.returncode}): {run.stderr.strip()}')
        lines = run.stdout.splitlines()
        if len(lines) != len(batch):
            sys.exit(f'{cli} lookup gave {len(lines)} lines for {len(batch)} words')
        for word, line in zip(batch, lines):
            fields = line.split('\t')
            if fields[0] != word:
                sys.exit(f'{cli} lookup answered "{fields[0]}" for "{word}"')
            if fields[1:] == ['not found']:
                proposals[word.encode('ascii')] = None
            else:
                proposals[word.encode('ascii')] = tuple(
                    bytes(int(code, 16) for code in field.split()) for field in fields[1:3])
    return proposals
