#!/usr/bin/env python3
"""Writes the whole content pack under data/ from the sources in this folder. Running it twice
gives the same bytes: every random choice uses a fixed seed, pictures are written without
metadata, and sounds are synthesised and encoded with fixed settings."""
import os
import sys

try:
    import PIL  # noqa: F401
except ImportError:  # the generator's picture library lives in the system interpreter
    if sys.executable != "/usr/bin/python3" and os.path.exists("/usr/bin/python3"):
        os.execv("/usr/bin/python3", ["/usr/bin/python3"] + sys.argv)
    raise

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import common  # noqa: E402


def remove_stale():
    """Deletes files under data/ that this run did not write (renamed or dropped content)."""
    for folder, _, files in os.walk(common.DATA):
        for name in files:
            rel = os.path.relpath(os.path.join(folder, name), common.ROOT)
            if rel not in common.written:
                os.remove(os.path.join(folder, name))
    for folder, dirs, files in sorted(os.walk(common.DATA), reverse=True):
        if not dirs and not files and folder != common.DATA:
            os.rmdir(folder)


STEPS = ["defs", "texts", "maps", "pictures", "icons", "armatures", "fonts", "particles",
         "sounds"]


def main():
    import importlib

    only = set(sys.argv[1:])
    for name in STEPS:
        if only and name not in only:
            continue
        print("content: %s" % name, flush=True)
        importlib.import_module(name).generate()
        common.flush()
    if not only:
        remove_stale()
        print("content: %d files under data/" % len(common.written))


if __name__ == "__main__":
    main()
