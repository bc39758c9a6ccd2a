#!/usr/bin/python3
"""Writes digests.txt: the pixels an independent decoder makes of each built-in picture.

Run it with Debian's interpreter and python3-pil, after make_assets.py:

    /usr/bin/python3 assets/make_digests.py

The build never runs it; the built-in pictures' test reads the file it wrote.
"""

import hashlib
from pathlib import Path

from PIL import Image

HERE = Path(__file__).resolve().parent

DIGEST_HEADER = """\
# Pixel digests of the built-in pictures, taken from an independent decoder (PIL 9;
# libjpeg 62 with its default settings, islow DCT and fancy upsampling, for the JPEG).
# Picture lines:  <file> <width> <height> <mode> <sha256 of the raw pixels>
#   raw pixels = PIL's Image.tobytes() in <mode>: RGBA (4 bytes a pixel, straight
#   alpha) for the pictures with see-through pixels, RGB (3 bytes a pixel) for the others, rows top
#   down. Our decoders are compared in the same layout; the JPEG's RGB output too.
# Sample lines:   sample <file> <x> <y> <channel values in <mode>>
"""

SAMPLE_POINTS = {
    "background.jpg": [(0, 0), (540, 100), (540, 600), (1079, 734)],
    "flag.png": [(0, 0), (127, 20), (127, 73), (127, 120), (254, 145)],
    "emblem.png": [(0, 0), (200, 200), (200, 10), (399, 399)],
    "logo.png": [(0, 0), (83, 118), (40, 230), (311, 261)],
    "portrait_left.png": [(0, 0), (60, 60), (60, 140)],
    "portrait_right.png": [(0, 0), (60, 60), (60, 128)],
    "app_icon.ico": [(0, 0), (112, 112), (224, 224)],
}


def write_digests(path):
    lines = [DIGEST_HEADER]
    samples = []
    for name, points in SAMPLE_POINTS.items():
        with Image.open(HERE / name) as image:
            # RGBA only where some pixel is see-through: the icon reads as RGBA but its mask is clear.
            see_through = image.mode in ("RGBA", "LA") and image.getextrema()[-1][0] < 255
            mode = "RGBA" if see_through else "RGB"
            decoded = image.convert(mode)
            digest = hashlib.sha256(decoded.tobytes()).hexdigest()
            lines.append(f"{name} {decoded.width} {decoded.height} {mode} {digest}\n")
            for px, py in points:
                values = " ".join(str(v) for v in decoded.getpixel((px, py)))
                samples.append(f"sample {name} {px} {py} {values}\n")
    path.write_text("".join(lines + samples))


def main():
    write_digests(HERE / "digests.txt")


if __name__ == "__main__":
    main()
