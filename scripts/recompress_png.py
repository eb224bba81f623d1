#!/usr/bin/env python3
"""Rewrites PNG files with real deflate compression (the game writes stored blocks only)."""
import struct
import sys
import zlib


def chunks(data):
    pos = 8
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        yield kind, data[pos + 8:pos + 8 + length]
        pos += 12 + length


def chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)


def recompress(path):
    data = open(path, "rb").read()
    header, idat, rest = None, b"", []
    for kind, body in chunks(data):
        if kind == b"IHDR":
            header = body
        elif kind == b"IDAT":
            idat += body
        elif kind != b"IEND":
            rest.append((kind, body))
    raw = zlib.decompress(idat)
    out = data[:8] + chunk(b"IHDR", header)
    for kind, body in rest:
        out += chunk(kind, body)
    out += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    open(path, "wb").write(out)


for name in sys.argv[1:]:
    recompress(name)
