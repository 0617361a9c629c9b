#!/usr/bin/env python3
"""The characters the game can show, for a copy of its face cut down to them.

  tools/font_chars.py SRC_DIR [--texts FILE]... [-o chars.txt]

Prints, as UTF-8 on one line, every character of the files given with --texts (the
text table and the fish's names, as tools/list_texts writes them), of every string
literal in the C++ sources under SRC_DIR (what is written outside the table), printable
ASCII (digits and whatever is put together at run time), and the replacement character
a broken sequence is drawn as. The build gives the list to pyftsubset; the tests check
the cut face against the table and what the scenes really show.
"""
import argparse
import os
import re
import sys

SIMPLE_ESCAPES = {'n': '\n', 't': '\t', 'r': '\r', '0': '\0', 'a': '\a', 'b': '\b', 'f': '\f', 'v': '\v',
                  '\\': '\\', "'": "'", '"': '"', '?': '?'}
# A literal's prefix: u8, u, U, L, each maybe raw (R); raw ones end at )delimiter".
LITERAL = re.compile(r'(?:u8|u|U|L)?(R?)"')


def unescape(body):
    """The characters of a literal's body, its escapes read as the compiler reads them."""
    out, i = [], 0
    while i < len(body):
        c = body[i]
        if c != '\\':
            out.append(c)
            i += 1
            continue
        e = body[i + 1] if i + 1 < len(body) else ''
        if e in 'uU':
            n = 4 if e == 'u' else 8
            out.append(chr(int(body[i + 2:i + 2 + n], 16)))
            i += 2 + n
        elif e == 'x':
            m = re.match(r'[0-9a-fA-F]+', body[i + 2:])
            # a byte: part of a UTF-8 sequence written out by hand, or an ASCII one
            out.append(bytes([int(m.group(0), 16) & 0xFF]).decode('latin-1') if m else '')
            i += 2 + (len(m.group(0)) if m else 0)
        elif e in '01234567':
            m = re.match(r'[0-7]{1,3}', body[i + 1:])
            out.append(chr(int(m.group(0), 8)))
            i += 1 + len(m.group(0))
        else:
            out.append(SIMPLE_ESCAPES.get(e, e))
            i += 2
    return ''.join(out)


def literals(text):
    """Every string literal of a C++ source, comments and character literals skipped."""
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if text.startswith('//', i):
            j = text.find('\n', i)
            i = n if j < 0 else j
        elif text.startswith('/*', i):
            j = text.find('*/', i + 2)
            i = n if j < 0 else j + 2
        elif c == "'":
            # a character literal, or a digit separator (1'000): skip to its end on this line
            if i and text[i - 1].isdigit():
                i += 1
                continue
            j = i + 1
            while j < n and text[j] != "'" and text[j] != '\n':
                j += 2 if text[j] == '\\' else 1
            i = j + 1
        else:
            m = LITERAL.match(text, i)
            # a prefix is a literal's only when it starts a token (not the end of a name)
            if m and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] == '_')):
                start = m.end()
                if m.group(1):  # raw: R"delim( ... )delim"
                    paren = text.find('(', start)
                    delim = text[start:paren]
                    end = text.find(')' + delim + '"', paren)
                    yield text[paren + 1:end]
                    i = end + len(delim) + 2
                else:
                    j = start
                    while j < n and text[j] != '"':
                        j += 2 if text[j] == '\\' else 1
                    yield unescape(text[start:j])
                    i = j + 1
            else:
                i += 1


def shown_chars(src_dir, extra_files=()):
    chars = set(chr(c) for c in range(0x20, 0x7F))
    chars.add('\ufffd')
    for folder, _, files in os.walk(src_dir):
        for name in sorted(files):
            if not name.endswith(('.cpp', '.h')):
                continue
            with open(os.path.join(folder, name), encoding='utf-8') as f:
                for lit in literals(f.read()):
                    # bytes written out by hand (\xE3\x81\x82) are UTF-8 too
                    try:
                        lit = lit.encode('latin-1').decode('utf-8')
                    except (UnicodeEncodeError, UnicodeDecodeError):
                        pass
                    chars.update(lit)
    for path in extra_files:
        with open(path, encoding='utf-8') as f:
            chars.update(f.read())
    # what is drawn: no control characters
    return sorted(c for c in chars if c >= ' ' and c != '\x7f')


def main():
    ap = argparse.ArgumentParser(description='The characters the game can show.')
    ap.add_argument('src', help="the game's source folder (src/)")
    ap.add_argument('--texts', action='append', default=[], help='a file of more texts to cover')
    ap.add_argument('-o', '--output', help='write them to this file (default: the standard output)')
    a = ap.parse_args()
    line = ''.join(shown_chars(a.src, a.texts)).encode('utf-8') + b'\n'
    if a.output:
        with open(a.output, 'wb') as f:
            f.write(line)
    else:
        sys.stdout.buffer.write(line)


if __name__ == '__main__':
    main()
