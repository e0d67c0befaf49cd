#!/usr/bin/env python3
"""Compares two PNG pictures, or two folders of them file by file, pixel by pixel.

    tools/pixels/compare.py BEFORE AFTER [--list N]

For each pair it prints the number of pixels that differ and the largest difference of one channel
(0-255), and with --list the first N differing pixels. Exits 0 when every pair has the same size,
1 when a picture is missing on one side or the sizes differ, 2 on unreadable input. Reads 8-bit
RGB and RGBA PNGs (not interlaced, the kind the game writes) with the standard library alone.
"""
import argparse
import os
import struct
import sys
import zlib


class PngError(Exception):
    pass


def read_png(path):
    """Returns (width, height, channels, rows) with rows a list of bytes objects."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise PngError(f"{path}: not a PNG")
    pos = 8
    width = height = depth = colour = interlace = None
    idat = []
    while pos + 8 <= len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat.append(body)
        elif kind == b"IEND":
            break
    if width is None:
        raise PngError(f"{path}: no header")
    if depth != 8 or colour not in (2, 6) or interlace != 0:
        raise PngError(f"{path}: only 8-bit RGB/RGBA, not interlaced (depth {depth}, colour {colour})")
    channels = 4 if colour == 6 else 3
    raw = zlib.decompress(b"".join(idat))
    stride = width * channels
    if len(raw) < (stride + 1) * height:
        raise PngError(f"{path}: truncated image data")
    rows = []
    previous = bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind = raw[start]
        line = bytearray(raw[start + 1:start + 1 + stride])
        if kind == 1:
            for i in range(channels, stride):
                line[i] = (line[i] + line[i - channels]) & 0xFF
        elif kind == 2:
            for i in range(stride):
                line[i] = (line[i] + previous[i]) & 0xFF
        elif kind == 3:
            for i in range(stride):
                left = line[i - channels] if i >= channels else 0
                line[i] = (line[i] + ((left + previous[i]) >> 1)) & 0xFF
        elif kind == 4:
            for i in range(stride):
                a = line[i - channels] if i >= channels else 0
                b = previous[i]
                c = previous[i - channels] if i >= channels else 0
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                pred = a if pa <= pb and pa <= pc else (b if pb <= pc else c)
                line[i] = (line[i] + pred) & 0xFF
        elif kind != 0:
            raise PngError(f"{path}: bad row filter {kind}")
        rows.append(bytes(line))
        previous = line
    return width, height, channels, rows


def compare(a_path, b_path, listing):
    """Returns (differing pixels, largest channel difference, total pixels, first differences) or raises."""
    wa, ha, ca, ra = read_png(a_path)
    wb, hb, cb, rb = read_png(b_path)
    if (wa, ha) != (wb, hb):
        raise PngError(f"sizes differ: {wa}x{ha} against {wb}x{hb}")
    channels = min(ca, cb)
    count = 0
    largest = 0
    first = []
    for y in range(ha):
        row_a = ra[y]
        row_b = rb[y]
        if ca == cb and row_a == row_b:
            continue
        for x in range(wa):
            pa = row_a[x * ca:x * ca + channels]
            pb = row_b[x * cb:x * cb + channels]
            if pa == pb:
                continue
            count += 1
            largest = max(largest, max(abs(p - q) for p, q in zip(pa, pb)))
            if len(first) < listing:
                first.append((x, y, tuple(pa), tuple(pb)))
    return count, largest, wa * ha, first


def pairs(before, after):
    if os.path.isdir(before) and os.path.isdir(after):
        names = sorted(n for n in set(os.listdir(before)) | set(os.listdir(after)) if n.endswith(".png"))
        return [(n, os.path.join(before, n), os.path.join(after, n)) for n in names]
    return [(os.path.basename(after), before, after)]


def main():
    parser = argparse.ArgumentParser(description="Compare PNG pictures pixel by pixel.")
    parser.add_argument("before")
    parser.add_argument("after")
    parser.add_argument("--list", type=int, default=0, help="print the first N differing pixels")
    args = parser.parse_args()
    status = 0
    total_diff = 0
    total_largest = 0
    for name, a, b in pairs(args.before, args.after):
        if not os.path.exists(a) or not os.path.exists(b):
            print(f"{name}: missing on the {'before' if not os.path.exists(a) else 'after'} side")
            status = max(status, 1)
            continue
        try:
            count, largest, total, first = compare(a, b, args.list)
        except PngError as error:
            print(f"{name}: {error}")
            status = max(status, 2 if "sizes" not in str(error) else 1)
            continue
        except OSError as error:
            print(f"{name}: {error}")
            status = 2
            continue
        total_diff += count
        total_largest = max(total_largest, largest)
        print(f"{name}: {count} of {total} pixels differ, largest difference {largest}")
        for x, y, pa, pb in first:
            print(f"  ({x}, {y}): {pa} -> {pb}")
    print(f"all: {total_diff} pixels differ, largest difference {total_largest}")
    return status


if __name__ == "__main__":
    sys.exit(main())
