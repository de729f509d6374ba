"""The game's icon: one drawing, written as the scalable SVG and as PNGs in every size a desktop
asks for (the installed icon theme and the window's own icon)."""
import io
import subprocess

from PIL import Image

import common

SIZES = [16, 24, 32, 48, 64, 128, 256, 512]

# A stone tower with its battlements and a pennant, on a dusk-blue tile: it reads at 16 px as
# a grey block with a notched top and a spot of red, and at 512 px as the game's towers do.
SVG = """<?xml version="1.0" encoding="UTF-8"?>
<svg xmlns="http://www.w3.org/2000/svg" width="512" height="512" viewBox="0 0 512 512">
  <defs>
    <linearGradient id="sky" x1="0" y1="0" x2="0" y2="1">
      <stop offset="0" stop-color="#2c4f86"/>
      <stop offset="1" stop-color="#14233f"/>
    </linearGradient>
    <linearGradient id="stone" x1="0" y1="0" x2="1" y2="0">
      <stop offset="0" stop-color="#c9c3b6"/>
      <stop offset="0.6" stop-color="#a39d90"/>
      <stop offset="1" stop-color="#7a7469"/>
    </linearGradient>
  </defs>
  <rect x="16" y="16" width="480" height="480" rx="96" fill="url(#sky)"/>
  <path d="M48 420 Q256 360 464 420 L464 400 Q464 480 400 480 L112 480 Q48 480 48 400 Z"
        fill="#3f6b35"/>
  <line x1="256" y1="84" x2="256" y2="172" stroke="#3a2a1c" stroke-width="10"/>
  <path d="M261 88 L350 112 L261 140 Z" fill="#d8402f"/>
  <path d="M136 172 h48 v40 h28 v-40 h88 v40 h28 v-40 h48 v104 h-240 Z"
        fill="url(#stone)" stroke="#3b372f" stroke-width="10" stroke-linejoin="round"/>
  <path d="M160 276 h192 l12 164 h-216 Z"
        fill="url(#stone)" stroke="#3b372f" stroke-width="10" stroke-linejoin="round"/>
  <path d="M226 440 v-70 a30 30 0 0 1 60 0 v70 Z" fill="#2a211a"/>
  <rect x="238" y="300" width="36" height="44" rx="8" fill="#f2c14e"/>
</svg>
"""


def png(size):
    raster = subprocess.run(
        ["rsvg-convert", "--width", str(size), "--height", str(size), "--format", "png"],
        input=SVG.encode("utf-8"), capture_output=True, check=True).stdout
    image = Image.open(io.BytesIO(raster)).convert("RGBA")
    return common.png_bytes(image)


def generate():
    common.write_text("data/icons/ramparts.svg", SVG)
    for size in SIZES:
        common.write_bytes("data/icons/ramparts-%d.png" % size, png(size))
