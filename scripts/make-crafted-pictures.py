#!/usr/bin/env python3
"""Writes the crafted picture files of tests/hardening/crafted: small files
that declare more than a reader may take, or that are valid but compress
far better than ordinary pictures. Run from the checkout's top folder."""
import struct
import zlib
from pathlib import Path

OUT = Path("tests/hardening/crafted")
SIGNATURE = b"\x89PNG\r\n\x1a\n"
GREY = 0


def chunk(kind, data, declared=None):
    length = len(data) if declared is None else declared
    body = kind + data
    crc = struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF) if declared is None else b""
    return struct.pack(">I", length) + body + crc


def header(width, height, depth, colour_type=GREY):
    return chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, depth, colour_type, 0, 0, 0))


def black_grey_png(width, height, depth):
    row = b"\x00" + bytes((width * depth + 7) // 8)
    pixels = zlib.compress(row * height, 9)
    return SIGNATURE + header(width, height, depth) + chunk(b"IDAT", pixels) + chunk(b"IEND", b"")


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    # 44 bytes whose text chunk says it holds 2 GB.
    (OUT / "text-chunk-2gb.png").write_bytes(
        SIGNATURE + header(1, 1, 8) + chunk(b"tEXt", b"abc", declared=0x7FFFFFFF))
    for depth in (1, 8, 16):
        (OUT / f"black-grey-{depth}bit.png").write_bytes(black_grey_png(320, 200, depth))
    # Valid, and within the readers' limits: 16 megapixels.
    (OUT / "black-4096x4096.png").write_bytes(black_grey_png(4096, 4096, 1))
    # Valid, beyond them: 64 megapixels.
    (OUT / "black-8192x8192.png").write_bytes(black_grey_png(8192, 8192, 1))
    # A 256-colour PCX of 320x200 whose header claims 65535 bytes per line.
    pcx = bytearray(128)
    pcx[0:4] = b"\x0a\x05\x01\x08"
    pcx[4:12] = struct.pack("<HHHH", 0, 0, 319, 199)
    pcx[65] = 1
    pcx[66:68] = struct.pack("<H", 0xFFFF)
    (OUT / "lying-line-length.pcx").write_bytes(bytes(pcx) + b"\xc1\x00" * 64 + b"\x0c" + bytes(768))


if __name__ == "__main__":
    main()
