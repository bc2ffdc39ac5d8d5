#!/usr/bin/env python3
"""Prints cmpack's decoder row tables (C++ initialisers, one instruction per
row) from tests/cmpack/decoder.asm, assembled by nasm with its default
fields: the decoder, then the rows that the decoder with input 4 appends
(assembled with PAIR=1), those that input 5 appends after them (SIX=1), and
the offset of each patched field. For the
maintainer who changes the decoder: paste the rows into
cmpack/decoder_program.cpp, then let the listing test compare both
transcriptions for every patched field.

    scripts/cmpack-decoder-rows.py [decoder.asm]
"""
import os
import re
import subprocess
import sys
import tempfile

ORIGIN = 0x100
FIELDS = ["START", "W0", "RATE", "JSHIFT", "JTHIRD", "JFOURTH", "NODE0", "LAST", "pair", "six",
          "stream"]


def assemble(source, defines=()):
    """The listing's lines and the program's bytes."""
    with tempfile.TemporaryDirectory() as tmp:
        lst, binary = os.path.join(tmp, "decoder.lst"), os.path.join(tmp, "decoder.bin")
        subprocess.run(["nasm", "-f", "bin", *defines, "-l", lst, "-o", binary, source],
                       check=True)
        with open(lst) as f, open(binary, "rb") as b:
            return f.read().splitlines(), b.read()


def rows(lines):
    out = []
    pending = ""  # a label on a line of its own names the next row
    for line in lines:
        alone = re.match(r"^\s*\d+\s+(\w+):\s*(;.*)?$", line)
        if alone:
            pending = alone.group(1)
            continue
        # Only the row's length is taken from the listing, which shows an
        # address it filled in within brackets and before the origin: D116[CB00]
        m = re.match(r"^\s*\d+\s+([0-9A-F]{8})\s+([0-9A-F\[\]()]+?)(-?)(?:\s+(.*))?$", line)
        if not m:
            continue
        offset, more, text = int(m.group(1), 16), m.group(3), m.group(4) or ""
        data = bytes.fromhex(re.sub(r"[\[\]()]", "", m.group(2)))
        if out and out[-1]["open"] and not text:
            out[-1]["bytes"] += data
            out[-1]["open"] = bool(more)
            continue
        text = re.sub(r"\s+", " ", text.strip())
        label = re.match(r"^(\w+):\s*(.*)$", text)
        name, text = (label.group(1), label.group(2)) if label else (pending, text)
        pending = ""
        if not text.startswith("db"):  # a db row keeps its comment: the instruction it spells
            text = text.split(";")[0].strip()
        if name:
            text = name + ": " + text
        out.append({"offset": ORIGIN + offset, "bytes": data, "text": text, "open": bool(more)})
    return out


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    source = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "tests", "cmpack",
                                                                "decoder.asm")
    tables = []
    for defines in ([], ["-DPAIR=1"], ["-DPAIR=1", "-DSIX=1"]):
        lines, program = assemble(source, defines)
        table = rows(lines)
        for r in table:  # the bytes as assembled
            r["bytes"] = program[r["offset"] - ORIGIN:r["offset"] - ORIGIN + len(r["bytes"])]
        tables.append(table)
    main_end = tables[0][-1]["offset"] + len(tables[0][-1]["bytes"])
    pair = [r for r in tables[1] if r["offset"] >= main_end]
    pair_end = pair[-1]["offset"] + len(pair[-1]["bytes"])
    six = [r for r in tables[2] if r["offset"] >= pair_end]
    for name, table in (("decoder", tables[0]), ("appended for input 4", pair),
                        ("appended for input 5", six)):
        print("// %s: rows %d, bytes %d" % (name, len(table), sum(len(r["bytes"]) for r in table)))
        for r in table:
            data = ", ".join("0x%02X" % b for b in r["bytes"])
            print('    {0x%03X, %d, {%s}, "%s"},' % (r["offset"], len(r["bytes"]), data,
                                                   r["text"]))
        for r in table:
            for field in FIELDS:
                if re.search(r"\b%s\b" % field, r["text"]):
                    print("// %-8s in row at %03Xh: %s" % (field, r["offset"], r["text"]))


if __name__ == "__main__":
    main()
