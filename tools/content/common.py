"""Shared helpers of the content generator: output paths, property lists, deterministic PNGs."""
import concurrent.futures
import io
import os
import subprocess
import tempfile

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
DATA = os.path.join(ROOT, "data")
# WenQuanYi Micro Hei (Debian fonts-wqy-microhei, Apache 2.0): Chinese, Latin letters and digits.
# (Droid Sans Fallback covers Chinese only: it has no digits, which every counter needs.)
FONT_COLLECTION = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"
FONT_LICENCE = "/usr/share/doc/fonts-wqy-microhei/copyright"
FONT_SOURCE = FONT_COLLECTION

# Every file written in a run, relative to the repository root; the generator removes
# stale files under data/ that a run did not write, so renames leave nothing behind.
written = set()


def out_path(rel):
    """Absolute path of a file under the repository root, creating its folder."""
    path = os.path.join(ROOT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    written.add(rel)
    return path


def write_bytes(rel, data):
    with open(out_path(rel), "wb") as f:
        f.write(data)


def write_text(rel, text):
    write_bytes(rel, text.encode("utf-8"))


def xml_escape(text):
    return (str(text).replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")
            .replace('"', "&quot;"))


PLIST_HEAD = ('<?xml version="1.0" encoding="UTF-8"?>\n'
              '<plist version="1.0">\n')


def plist_value(value, indent):
    pad = "\t" * indent
    if isinstance(value, dict):
        lines = [pad + "<dict>"]
        for key, item in value.items():
            lines.append(pad + "\t<key>%s</key>" % xml_escape(key))
            lines.append(plist_value(item, indent + 1))
        lines.append(pad + "</dict>")
        return "\n".join(lines)
    if isinstance(value, list):
        lines = [pad + "<array>"]
        lines += [plist_value(item, indent + 1) for item in value]
        lines.append(pad + "</array>")
        return "\n".join(lines)
    return pad + "<string>%s</string>" % xml_escape(value)


def write_plist(rel, mapping):
    """Writes a dictionary as an XML property list; every leaf value is written as <string>."""
    write_text(rel, PLIST_HEAD + plist_value(mapping, 0) + "\n</plist>\n")


def fmt(number):
    """Numbers as definition text: integers without a fraction, decimals without trailing zeros."""
    if isinstance(number, str):
        return number
    if float(number) == int(number):
        return "%d" % int(number)
    return ("%.4f" % number).rstrip("0").rstrip(".")


def png_bytes(image):
    """The smallest PNG of `image` that zopflipng finds (filters, colour type, deflate), without
    metadata chunks; equal pictures give equal bytes. Every colour type decodes to the same RGBA
    pixels, which is checked here, so the smaller file draws exactly what the plain one would."""
    buf = io.BytesIO()
    image.save(buf, format="PNG", optimize=False, compress_level=9)
    plain = strip_png_chunks(buf.getvalue())
    with tempfile.TemporaryDirectory() as folder:
        source = os.path.join(folder, "plain.png")
        smaller = os.path.join(folder, "smaller.png")
        with open(source, "wb") as f:
            f.write(plain)
        # One iteration keeps nearly all of the gain of fifteen at a sixth of the time.
        subprocess.run(["zopflipng", "-y", "--iterations=1", source, smaller], check=True,
                       stdout=subprocess.DEVNULL)
        if not os.path.exists(smaller):
            return plain
        with open(smaller, "rb") as f:
            small = f.read()
    if len(small) >= len(plain):
        return plain
    from PIL import Image

    with Image.open(io.BytesIO(small)) as decoded:
        same = decoded.convert("RGBA").tobytes() == image.convert("RGBA").tobytes()
    assert same, "zopflipng changed the pixels of a picture"
    return small


def strip_png_chunks(data):
    keep = (b"IHDR", b"PLTE", b"tRNS", b"IDAT", b"IEND")
    out = [data[:8]]
    pos = 8
    while pos < len(data):
        length = int.from_bytes(data[pos:pos + 4], "big")
        kind = data[pos + 4:pos + 8]
        chunk = data[pos:pos + 12 + length]
        if kind in keep:
            out.append(chunk)
        pos += 12 + length
    return b"".join(out)


# Pictures are encoded by a pool of workers (zopflipng takes about a second a picture); flush()
# waits for them all and raises what any of them raised.
JOBS = int(os.environ.get("RAMPARTS_CONTENT_JOBS", "0")) or os.cpu_count() or 2
pool = concurrent.futures.ThreadPoolExecutor(max_workers=JOBS)
pending = []


def save_png(rel, image):
    path = out_path(rel)
    image = image.copy()  # the caller may draw on its picture again while this one is encoded

    def encode():
        data = png_bytes(image)
        with open(path, "wb") as f:
            f.write(data)

    pending.append(pool.submit(encode))


def flush():
    """Waits until every picture given to save_png is written."""
    while pending:
        pending.pop(0).result()
