"""Fonts: the TrueType font, cut from a Debian package's font with full Chinese coverage down to
the characters the game shows (every text of every language, and printable ASCII for what the
code composes around them), with its licence beside it; and the two bitmap fonts (digits, "+"
and "/") drawn from the full font, in the text .fnt format (info/common/page/char lines) with one
page picture each."""

import io
import struct

from fontTools import subset
from fontTools.ttLib import TTFont
from PIL import Image, ImageDraw, ImageFont

import common
import texts

GLYPHS = "0123456789+/"


def bitmap_font(name, size, fill, stroke, face):
    font = ImageFont.truetype(common.FONT_SOURCE, size)
    pad = 3
    cells = []
    for ch in GLYPHS:
        box = font.getbbox(ch, stroke_width=pad)
        cells.append((ch, box))
    line_height = size + 2 * pad
    width = sum(b[2] - b[0] + 2 for _, b in cells) + 2
    page = Image.new("RGBA", (width, line_height + 2), (0, 0, 0, 0))
    d = ImageDraw.Draw(page)
    x = 1
    chars = []
    for ch, (x0, y0, x1, y1) in cells:
        w = x1 - x0
        d.text((x - x0, 1), ch, font=font, fill=fill, stroke_width=pad, stroke_fill=stroke)
        chars.append('char id=%d x=%d y=%d width=%d height=%d xoffset=0 yoffset=0 xadvance=%d page=0 chnl=15'
                     % (ord(ch), x, 1, w, line_height, w - 2))
        x += w + 2
    page_name = name + ".png"
    common.save_png("data/font/" + page_name, page)
    lines = ['info face="%s" size=%d bold=1 italic=0 charset="" unicode=1 stretchH=100 smooth=1 aa=1 '
             'padding=0,0,0,0 spacing=2,2' % (face, size),
             'common lineHeight=%d base=%d scaleW=%d scaleH=%d pages=1 packed=0'
             % (line_height, size, page.width, page.height),
             'page id=0 file="%s"' % page_name,
             'chars count=%d' % len(chars)] + chars
    common.write_text("data/font/%s.fnt" % name, "\n".join(lines) + "\n")


def first_face(collection):
    """The first font of a TrueType collection as a standalone TrueType file: its table
    directory rewritten with the tables copied after it (the tables themselves are unchanged)."""
    assert collection[:4] == b"ttcf", "not a font collection"
    offset = struct.unpack(">I", collection[12:16])[0]
    num_tables = struct.unpack(">H", collection[offset + 4:offset + 6])[0]
    header = collection[offset:offset + 12]
    records = []
    for i in range(num_tables):
        rec = collection[offset + 12 + 16 * i:offset + 28 + 16 * i]
        tag, checksum, table_offset, length = struct.unpack(">4sIII", rec)
        records.append((tag, checksum, table_offset, length))
    pos = 12 + 16 * num_tables
    directory, body = [], []
    for tag, checksum, table_offset, length in records:
        data = collection[table_offset:table_offset + length]
        directory.append(struct.pack(">4sIII", tag, checksum, pos, length))
        padded = data + b"\0" * ((4 - length % 4) % 4)
        body.append(padded)
        pos += len(padded)
    return header + b"".join(directory) + b"".join(body)


def shown_characters():
    """Every character a text of the game can show: the texts of every language, and the
    printable ASCII that numbers, counters and patterns are made of."""
    chars = {chr(code) for code in range(0x20, 0x7F)}
    for languages in texts.table().values():
        for text in languages.values():
            chars.update(text)
    return sorted(c for c in chars if c.isprintable() or c == " ")


def cut_down(face, characters):
    """The font with the glyphs of `characters` only (and the missing-glyph box); the same
    bytes for the same input, as no time stamp is renewed."""
    font = TTFont(io.BytesIO(face), recalcTimestamp=False)
    options = subset.Options()
    options.notdef_outline = True
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    options.layout_features = ["*"]
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=[ord(c) for c in characters])
    subsetter.subset(font)
    out = io.BytesIO()
    font.save(out)
    return out.getvalue()


def generate():
    with open(common.FONT_COLLECTION, "rb") as f:
        face = first_face(f.read())
    common.write_bytes("data/font/mini.ttf", cut_down(face, shown_characters()))
    with open(common.FONT_LICENCE, "rb") as f:
        common.write_bytes("data/font/mini.ttf.copyright", f.read())
    bitmap_font("daojufont", 22, (255, 255, 255), (60, 30, 10), "daoju")
    # Gold bars dropped and a sale's money rise over the map: a near-black edge keeps the gold
    # digits readable on snow and sand as on grass.
    bitmap_font("jintiaofont", 26, (255, 214, 64), (40, 22, 6), "jintiao")

