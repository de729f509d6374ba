"""The sharp picture set: every picture of the standard set drawn again at twice the size, under
data/hd/ with the same names (data/imgs/x.png as data/hd/imgs/x.png), for screens that show the
game at 1.5 times its design size or more. The game draws a sharp picture at half scale, so
nothing changes size on screen, only sharpness.

The drawing code reads its scale once, when draw.py is first imported, so the sharp set is drawn
by a second interpreter of this same generator (this file run as a program)."""
import os
import subprocess
import sys

import common

SCALE = 2
FOLDER = "data/hd/"


def sharp_path(rel):
    """Where the sharp copy of a standard picture is written."""
    assert rel.startswith("data/"), rel
    return FOLDER + rel[len("data/"):]


def start():
    """Starts drawing the sharp set beside this run, which draws the standard one meanwhile."""
    env = dict(os.environ, RAMPARTS_PICTURE_SCALE=str(SCALE))
    return subprocess.Popen([sys.executable, os.path.abspath(__file__)], env=env)


def finish(run, standard):
    """Waits for the sharp set, records its pictures (the sharp copies of the `standard` paths
    this run wrote) as written, so that the stale-file sweep keeps them, and checks their sizes."""
    assert run.wait() == 0, "the sharp picture set could not be drawn"
    common.written.update(sharp_path(rel) for rel in standard)
    check_sizes(standard)


def check_sizes(standard):
    """Fails the generator when a sharp picture is not exactly twice its standard picture's size
    (a picture whose drawing does not follow the scale)."""
    from PIL import Image

    wrong = []
    for rel in standard:
        with Image.open(os.path.join(common.ROOT, rel)) as small, \
                Image.open(os.path.join(common.ROOT, sharp_path(rel))) as large:
            if large.size != (small.width * SCALE, small.height * SCALE):
                wrong.append("%s %dx%d / %dx%d" % (rel, small.width, small.height, large.width, large.height))
    assert not wrong, "sharp pictures not at twice the size: %s" % wrong


def main():
    import draw
    import pictures

    assert draw.SCALE == SCALE, "run by generate() only, which sets RAMPARTS_PICTURE_SCALE"
    pictures.draw_all(sharp_path)


if __name__ == "__main__":
    main()
