#!/usr/bin/env python3
"""norv --csv against norv itself: every row of the CSV, read by Python's csv module, is the
answer that `norv LINE` gives for the same line, in the same order.

Usage: tests/csv_differential_test.py NORV SOURCE_DIR [LINES]

A few thousand generated lines (LINES, default 3000): names and pieces of names from
data/places.csv, with a state or a postcode after them, misspelt, postcodes whole and in part,
the real queries of bench/, junk, blank lines, commas and quotes, bytes that are no UTF-8, CR LF
line ends and a byte-order mark. The line, query, place and reading columns are each checked;
the texts of the program (the header, the readings' words, the not-found line's end) are taken
from its headers.
"""
import concurrent.futures
import csv
import io
import os
import random
import re
import subprocess
import sys


def program_text(source, name):
    """A text of the program as its header gives it (scripts/program-text)."""
    run = subprocess.run([os.path.join(source, "scripts", "program-text"), name],
                         capture_output=True, text=True, check=True)
    return run.stdout.rstrip("\n")


def generate(source, count, rng):
    rows = list(csv.DictReader(open(os.path.join(source, "data/places.csv"), encoding="utf-8")))
    real = [l.strip() for l in open(os.path.join(source, "bench/real-queries.txt"), encoding="utf-8")
            if l.strip() and not l.startswith("#")]

    def misspell(name):
        i = rng.randrange(len(name))
        kind = rng.randrange(3)
        if kind == 0:
            return name[:i] + name[i + 1:]
        if kind == 1:
            return name[:i] + rng.choice("AEIOUS") + name[i + 1:]
        return name[:i] + name[i:i + 2][::-1] + name[i + 2:]

    makers = [
        lambda p: p["name"].lower(),
        lambda p: p["name"] + " " + p["state"],
        lambda p: p["name"].title() + ", " + rng.choice([p["state"], "NSW", "WA"]) + " " + p["postcode"],
        lambda p: misspell(p["name"]),
        lambda p: misspell(p["name"]) + " " + p["state"],
        lambda p: p["postcode"],
        lambda p: p["postcode"][:rng.randint(2, 3)],
        lambda p: p["postcode"] + " " + rng.choice(["QLD", "VIC", "TAS"]),
        lambda p: p["name"][rng.randrange(max(1, len(p["name"]) - 4)):][:rng.randint(4, 7)],
        lambda p: "  " + p["name"].replace(" ", " \t ") + "  ",
        lambda p: '"' + p["name"] + '"',
        lambda p: "12 Smith St, " + p["name"] + " " + p["state"],
        lambda p: rng.choice(real),
        lambda p: "".join(rng.choice("QXZJKW") for _ in range(rng.randint(4, 9))),
        lambda p: rng.choice(["suburb", "query", "postcode", "name,state", "caf\u00e9", "\u00fcber"]),
        lambda p: rng.choice(["", "   ", "\t"]),  # blank
        lambda p: p["name"] + " \xff\xfe",  # bytes that are no UTF-8 (surrogate-escaped below)
    ]
    lines = []
    for _ in range(count):
        line = rng.choice(makers)(rng.choice(rows))
        lines.append(line.encode("utf-8", "surrogateescape").replace(b"\xc3\xbf\xc3\xbe", b"\xff\xfe"))
    return lines


def shown(text):
    """Text as the plain console writes it: DEL, a C1 control and each byte that is no part of
    a well-formed UTF-8 character as '?'."""
    out, i = bytearray(), 0
    while i < len(text):
        byte = text[i]
        if byte < 0x80:
            out += b"?" if byte == 0x7F else bytes([byte])
            i += 1
            continue
        length = 2 if byte >= 0xC0 else 1
        length = 3 if byte >= 0xE0 else length
        length = 4 if byte >= 0xF0 else length
        try:
            character = text[i:i + length].decode("utf-8")
        except UnicodeDecodeError:
            character = None
        if character is None or len(character) != 1:
            out += b"?"
            i += 1
        else:
            out += b"?" if ord(character) <= 0x9F else text[i:i + length]
            i += length
    return bytes(out)


def latin1_capital(match):
    letter = match.group().decode()
    small = "\u00e0" <= letter <= "\u00ff" and letter != "\u00f7"
    return letter.upper().encode() if small else match.group()


def query_of(line):
    """The query as the not-found line shows it: the command line's words, upper-cased (a to z,
    and the small letters of Latin-1 written in UTF-8), joined by blanks and cut to 255 less a
    final blank (the lines here are shorter), as the plain console shows text."""
    words = re.split(rb"[\x00-\x20]+", line)
    query = b" ".join(w for w in words if w).translate(
        bytes.maketrans(b"abcdefghijklmnopqrstuvwxyz", b"ABCDEFGHIJKLMNOPQRSTUVWXYZ"))
    query = re.sub(rb"[\xc2-\xdf][\x80-\xbf]", latin1_capital, query)
    assert len(query) < 255, line
    return shown(query)


def reading_words(source):
    """The words of the readings after a not-found line, as their headers give them."""
    words = set()
    folder = os.path.join(source, "answers")
    for name in os.listdir(folder):
        if name.endswith(".h"):
            text = open(os.path.join(folder, name), encoding="utf-8").read()
            words.update(w.encode() for w in re.findall(
                r'Word\(\) const override \{ return "([^"]+)"; \}', text))
    assert len(words) >= 4, words
    return words


CODE_LINE = re.compile(rb"^(\d{4,5}): (.*) (.{3})$")
NAME_LINE = re.compile(rb"^(.*) (.{3})  (\d{4,5})$")


def places_of(lines):
    """(name with its dots, state, postcode, by code) of each result line."""
    out = []
    for line in lines:
        m = CODE_LINE.match(line)
        if m:
            out.append((m.group(2), m.group(3).strip(), m.group(1), True))
            continue
        m = NAME_LINE.match(line)
        assert m, line
        out.append((m.group(1), m.group(2).strip(), m.group(3), False))
    return out


def dotted(name):
    return name + b"." * (32 - len(name)) if len(name) < 32 else name


def main():
    norv, source = sys.argv[1], sys.argv[2]
    count = int(sys.argv[3]) if len(sys.argv) > 3 else 3000
    header = program_text(source, "CsvHeader")
    name_reading = program_text(source, "NameMatchWord").encode()
    code_reading = program_text(source, "PostcodeMatchWord").encode()
    not_found_reading = program_text(source, "NotFoundReading").encode()
    not_found_end = program_text(source, "NotFoundEnd").encode()
    words = reading_words(source)

    rng = random.Random(25)
    lines = generate(source, count, rng)
    # Real files: CR LF line ends in part, a byte-order mark, no line end at the end.
    data = b"\xef\xbb\xbf" + b"".join(l + (b"\r\n" if i % 5 == 0 else b"\n") for i, l in enumerate(lines))
    data = data.rstrip(b"\n")
    run = subprocess.run([norv, "--csv"], input=data, capture_output=True, check=True)
    text = run.stdout.decode("utf-8", "surrogateescape")
    table = list(csv.reader(io.StringIO(text, newline="")))
    assert ",".join(table[0]) == header, table[0]
    by_line = {}
    for row in table[1:]:
        assert len(row) == 6, row
        by_line.setdefault(int(row[0]), []).append(
            [f.encode("utf-8", "surrogateescape") for f in row[1:]])

    def single(line):
        return subprocess.run([norv, line], capture_output=True, check=True).stdout

    with concurrent.futures.ThreadPoolExecutor(os.cpu_count() or 4) as pool:
        answers = list(pool.map(single, lines))

    checked = {"found": 0, "answered": 0, "not found": 0, "blank": 0}
    for number, (line, answer) in enumerate(zip(lines, answers), start=1):
        rows = by_line.pop(number, [])
        query = query_of(line)
        if not query:  # the command line gives the usage for no words; the list skips the line
            assert rows == [], (number, line, rows)
            checked["blank"] += 1
            continue
        out = answer.split(b"\n")
        assert out[0] == b"" and out[-1] == b"", (line, answer[:200])
        out = out[1:-1]
        assert rows, (number, line)
        assert all(r[0] == query for r in rows), (number, line, rows[0][0], query)
        if out and out[0] == query + not_found_end:
            if len(out) == 1:
                assert rows == [[query, b"", b"", b"", not_found_reading]], (number, line, rows)
                checked["not found"] += 1
                continue
            expected, readings = places_of(out[2:]), {r[4] for r in rows}
            assert len(readings) == 1, (number, line, readings)
            reading = readings.pop()
            assert reading in words, (number, line, reading)
            checked["answered"] += 1
        else:
            expected = places_of(out)
            for r, e in zip(rows, expected):
                assert r[4] == (code_reading if e[3] else name_reading), (number, line, r)
            checked["found"] += 1
        got = [(dotted(r[1]), r[2], r[3]) for r in rows]
        assert got == [e[:3] for e in expected], (number, line, got[:3], expected[:3])
    assert not by_line, sorted(by_line)[:5]
    print("%d lines, %d rows: %s" % (len(lines), len(table) - 1, checked))
    # Every kind of line is among them, or the test proves less than it says.
    assert all(n > 20 for n in checked.values()), checked


if __name__ == "__main__":
    main()
