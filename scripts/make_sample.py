#!/usr/bin/env python3
"""Draws the bundled sample picture, samples/VELK.RAW, and its preview VELK.png.

A sunset over two mountain ridges with a row of pine trees on a meadow. It is
drawn so that all three packers can show it exactly:
  - rows 0 to 9 are index 0, and entry 0 is black;
  - rows 153 to 199 use only the top eight entries, 248 to 255;
  - each of the eight copy blocks of the LZ packer's decoder (15 x 36 pixels
    from row 153) holds a copy of its source block: trees planted in a row;
  - the sky is banded, not dithered, so the LZW packer stays inside its limit.
The drawing is deterministic (its own random generator), so the file is the
same on every machine. Run it from the repository root.
"""
import struct
import sys
import zlib

W, H = 320, 200
BLACK_ROWS = 10          # rows 0..9 stay index 0
GROUND_TOP = 153         # rows 153..199: entries 248..255 only
BLOCK_W, BLOCK_H = 15, 36
# (source, destination) top-left offsets of the LZ packer's copy blocks
COPY_BLOCKS = [(48984, 49000), (48984, 49048), (48984, 49064), (48984, 49128),
               (48984, 49224), (48984, 49240), (49032, 49192), (49080, 49256)]


class Lcg:
    def __init__(self, seed):
        self.state = seed

    def next(self, n):
        self.state = (self.state * 1103515245 + 12345) & 0x7FFFFFFF
        return (self.state >> 8) % n


def lerp(a, b, t):
    return int(round(a + (b - a) * t))


def make_palette():
    pal = [(0, 0, 0)] * 256
    # 1..64: sky from night blue (top) through purple to orange at the horizon
    stops = [(2, 3, 14), (14, 6, 28), (40, 12, 30), (58, 28, 16), (63, 46, 20)]
    for i in range(64):
        t = i / 63 * (len(stops) - 1)
        k = min(int(t), len(stops) - 2)
        f = t - k
        pal[1 + i] = tuple(lerp(stops[k][c], stops[k + 1][c], f) for c in range(3))
    # 70..85: sun, from glowing rim to a pale core
    for i in range(16):
        pal[70 + i] = (63, lerp(40, 62, i / 15), lerp(12, 52, i / 15))
    # 90..121: far ridge, hazy violet, darker towards its foot
    for i in range(32):
        pal[90 + i] = (lerp(34, 18, i / 31), lerp(16, 8, i / 31), lerp(34, 24, i / 31))
    # 130..161: near ridge, deep blue-green
    for i in range(32):
        pal[130 + i] = (lerp(10, 3, i / 31), lerp(16, 8, i / 31), lerp(22, 12, i / 31))
    pal[200] = (63, 63, 54)  # stars
    # 248..255: the meadow and its trees
    pal[248] = (6, 20, 6)    # grass
    pal[249] = (9, 26, 8)    # light grass
    pal[250] = (4, 14, 5)    # dark grass
    pal[251] = (20, 12, 5)   # trunk
    pal[252] = (2, 10, 5)    # pine, shade
    pal[253] = (4, 17, 7)    # pine, lit
    pal[254] = (30, 36, 10)  # sunlit tips
    pal[255] = (13, 8, 4)    # earth path
    return pal


def ridge(rng, base, rough, length=W):
    """Midpoint displacement over 2^k + 1 points, sampled to `length` columns."""
    n = 256
    pts = [0.0] * (n + 1)
    pts[0] = base + rng.next(rough) - rough / 2
    pts[n] = base + rng.next(rough) - rough / 2
    step, amp = n, rough
    while step > 1:
        half = step // 2
        for i in range(half, n, step):
            pts[i] = (pts[i - half] + pts[i + half]) / 2 + rng.next(max(1, int(amp))) - amp / 2
        step, amp = half, amp * 0.55
    return [int(pts[x * n // (length - 1)]) for x in range(length)]


def draw():
    rng = Lcg(7)
    px = [[0] * W for _ in range(H)]
    sun_x, sun_y, sun_r = 226, 112, 20
    for y in range(BLACK_ROWS, GROUND_TOP):
        band = 1 + min(63, (y - BLACK_ROWS) * 64 // (140 - BLACK_ROWS))
        for x in range(W):
            px[y][x] = band
    for _ in range(90):  # stars in the dark upper sky
        y = BLACK_ROWS + rng.next(40)
        px[y][rng.next(W)] = 200
    for y in range(sun_y - sun_r, sun_y + sun_r + 1):
        for x in range(sun_x - sun_r, sun_x + sun_r + 1):
            d2 = (x - sun_x) ** 2 + (y - sun_y) ** 2
            if d2 <= sun_r * sun_r:
                px[y][x] = 70 + min(15, (sun_r * sun_r - d2) * 16 // (sun_r * sun_r))
    far = ridge(rng, 112, 44)
    near = ridge(rng, 134, 30)
    for x in range(W):
        for y in range(max(far[x], BLACK_ROWS), GROUND_TOP):
            px[y][x] = 90 + min(31, (y - far[x]) // 2)
        for y in range(max(near[x], BLACK_ROWS), GROUND_TOP):
            px[y][x] = 130 + min(31, (y - near[x]) // 2)
    # The meadow: bands of grass that darken towards the viewer, a few tufts.
    for y in range(GROUND_TOP, H):
        shade = [249, 248, 248, 250][min(3, (y - GROUND_TOP) // 12)]
        for x in range(W):
            px[y][x] = shade
    for _ in range(160):
        y = GROUND_TOP + rng.next(H - GROUND_TOP)
        x = rng.next(W - 3)
        for dx in range(3):
            px[y][x + dx] = 250 if px[y][x + dx] != 250 else 249
    for y in range(190, H):  # a path across the front
        lo = 60 + (y - 190) * 3
        for x in range(lo, lo + 40):
            px[y][x] = 255
    for src in sorted({s for s, _ in COPY_BLOCKS}):
        draw_pine(px, src % W, src // W, rng)
    for src, dst in COPY_BLOCKS:
        for j in range(BLOCK_H):
            for i in range(BLOCK_W):
                px[dst // W + j][dst % W + i] = px[src // W + j][src % W + i]
    return px


def draw_pine(px, left, top, rng):
    """A pine 15 wide and 36 high, filling one copy block."""
    cx = left + BLOCK_W // 2
    for j in range(BLOCK_H):
        y = top + j
        if j >= 31:  # trunk
            for x in range(cx - 1, cx + 2):
                px[y][x] = 251
            continue
        tier = j % 10
        half = min(BLOCK_W // 2, 1 + tier * 2 // 3 + j // 8)
        for x in range(cx - half, cx + half + 1):
            px[y][x] = 253 if x < cx else 252
        px[y][cx - half] = 254 if tier < 6 else 253
    tip_wobble = rng.next(2)
    px[top][cx + tip_wobble - 0] = 254


def write_png(path, pal, px):
    raw = b"".join(b"\0" + bytes(row) for row in px)
    plte = b"".join(bytes(((r << 2) | (r >> 4), (g << 2) | (g >> 4), (b << 2) | (b >> 4)))
                    for r, g, b in pal)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", W, H, 8, 3, 0, 0, 0)))
        f.write(chunk(b"PLTE", plte))
        f.write(chunk(b"IDAT", zlib.compress(raw, 9)))
        f.write(chunk(b"IEND", b""))


def main():
    out_dir = sys.argv[1] if len(sys.argv) > 1 else "samples"
    pal = make_palette()
    px = draw()
    data = bytes(c for e in pal for c in e) + bytes(p for row in px for p in row)
    assert len(data) == 64768
    with open(f"{out_dir}/VELK.RAW", "wb") as f:
        f.write(data)
    write_png(f"{out_dir}/VELK.png", pal, px)


if __name__ == "__main__":
    main()
