#!/usr/bin/env python3
"""Writes the seed corpus of the fuzz targets into corpus/: a few tiny, valid inputs each, for
libFuzzer to mutate. The files are in the repository; run this again only to change them."""

import base64
import pathlib
import struct
import zlib

CORPUS = pathlib.Path(__file__).resolve().parent / "corpus"


def png(width, height, colour_type, bit_depth, rows, extra_chunks=(), interlace=0):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    header = struct.pack(">IIBBBBB", width, height, bit_depth, colour_type, 0, 0, interlace)
    raw = b"".join(b"\0" + row for row in rows)
    body = chunk(b"IHDR", header) + b"".join(chunk(k, d) for k, d in extra_chunks)
    return b"\x89PNG\r\n\x1a\n" + body + chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b"")


def bmp(width, height, bits, rows, palette=b"", compression=0, pixels=None):
    """rows bottom-up, each padded here to four bytes; pixels replaces them when given."""
    if pixels is None:
        pixels = b"".join(row + b"\0" * (-len(row) % 4) for row in rows)
    offset = 14 + 40 + len(palette)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, bits, compression, len(pixels), 2835, 2835,
                       len(palette) // 4, 0)
    return b"BM" + struct.pack("<IHHI", offset + len(pixels), 0, 0, offset) + info + palette + pixels


def state_text(lines):
    return "".join(line + "\r\n" for line in lines).encode()


PNGS = {
    "rgb_1x1.png": png(1, 1, 2, 8, [b"\x10\x20\x30"]),
    "palette_trns_2x2.png": png(2, 2, 3, 2, [b"\x40", b"\x90"],
                                [(b"PLTE", b"\0\0\0\xff\0\0\0\xff\0"), (b"tRNS", b"\x80")]),
    "grey16_3x1.png": png(3, 1, 0, 16, [b"\0\1\x80\0\xff\xff"], [(b"tEXt", b"Title\0tiny")]),
    "rgba_interlaced_1x1.png": png(1, 1, 6, 8, [b"\1\2\3\4"], interlace=1),
}
BMPS = {
    "rgb24_2x2.bmp": bmp(2, 2, 24, [b"\0\0\xff\0\xff\0", b"\xff\0\0\xff\xff\xff"]),
    "palette8_top_down_2x2.bmp": bmp(2, -2, 8, [b"\0\1", b"\1\0"], palette=b"\0\0\0\0\xff\xff\xff\0"),
    "rle8_4x2.bmp": bmp(4, 2, 8, [], palette=b"\0\0\0\0\xff\xff\xff\0", compression=1,
                        pixels=b"\x04\x01\0\0\x02\x00\0\x02\x01\0\0\x01"),
}
OTHER_PICTURES = {
    "bits.pbm": b"P1\n2 2\n1 0\n0 1\n",
    "grey.pgm": b"P5\n2 1\n255\n\x00\xff",
    "colour.xpm": b'/* XPM */\nstatic char *x[] = {\n"2 1 2 1",\n"a c #FF0000",\n"b c None",\n"ab"};\n',
    "one.gif": b"GIF89a\1\0\1\0\x80\0\0\0\0\0\xff\xff\xff!\xf9\4\1\0\0\0\0,\0\0\0\0\1\0\1\0\0\2\2D\1\0;",
}
SAVED_STATE = ["[PasswordState]", "_Temperature=21", "_HowMany=0", "CommonPhrase=pinecone", "[Misc]",
               "ProgramCaption=Velmoran", "[PasswordCodes]", "FeelFine=abc"]
STATES = {
    "saved.txt": state_text(SAVED_STATE),
    "calendar_fahrenheit.txt": state_text(["[PasswordState]", "_UseCalendar=1", "Calendar=45000.5",
                                           "_Fahrenheit=1", "_Temperature=-20", "_Rain=1", "CommonPhrase=a=b"]),
    "byte_order_mark_lf.txt": b"\xef\xbb\xbf[PasswordState]\n_HowMany=3\nRain\r_Temperature=1.5\n",
}
BASE64 = {
    "padded.txt": b"TWFu\r\nTWE=\r\nTQ==",
    "junk.txt": b"SGVs bG8*!\nd29y=bGQ",
    "groups.txt": b"QUJD=ERF",
}
# The first byte picks how the target reads the rest: 0 a pasted text, 1 deciphered blocks,
# 2 a plaintext.
DECRYPTION = {
    "pasted.txt": b"\0" + base64.b64encode(bytes(range(32))),
    "blocks.bin": b"\1" + b"Hello\0" + b"\xa5" * 10 + b"caf\xc3\xa9 \t\r\n" + b"\0" * 8,
    "plaintext.txt": b"\2" + "Grüße aus dem Wald\r\n".encode(),
}

TARGETS = {
    "png_reading": PNGS,
    "bmp_reading": BMPS,
    "picture_decoding": {**OTHER_PICTURES, "rgb_1x1.png": PNGS["rgb_1x1.png"],
                         "rle8_4x2.bmp": BMPS["rle8_4x2.bmp"]},
    "state_text": STATES,
    "base64": BASE64,
    "text_decryption": DECRYPTION,
}

for target, seeds in TARGETS.items():
    folder = CORPUS / target
    folder.mkdir(parents=True, exist_ok=True)
    for name, content in seeds.items():
        (folder / name).write_bytes(content)
