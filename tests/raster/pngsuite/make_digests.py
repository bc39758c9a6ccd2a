#!/usr/bin/python3
"""Writes digests.txt: the pixels an independent decoder makes of each valid image here.

Run it with Debian's interpreter and python3-pil:

    /usr/bin/python3 tests/raster/pngsuite/make_digests.py

The build never runs it; the conformance test reads the file it wrote. PIL converts
each picture to RGB, or RGBA when it has an alpha channel or a tRNS chunk, except where
its conversion does not follow the format, which is done here by hand:
  - 16-bit greyscale, which PIL holds as 32-bit integers and clips on conversion: each
    sample keeps its high byte, and the tRNS key is compared with the 16-bit value;
  - 1, 2 and 4-bit greyscale with a tRNS key, which PIL compares with the sample after
    scaling it to 8 bits: here the key is compared with the sample at its own depth.
"""

import hashlib
from pathlib import Path

from PIL import Image

HERE = Path(__file__).resolve().parent
FOLDERS = ("primary", "16bit", "unused")


def bit_depth_and_colour_type(path):
    ihdr = path.read_bytes()[16:29]
    return ihdr[8], ihdr[9]


def grey_by_hand(image, depth, key):
    """RGB or RGBA bytes of a greyscale picture, the key compared at the picture's own depth."""
    top = (1 << depth) - 1
    out = bytearray()
    for value in image.getdata():
        sample = value if depth == 16 else value * top // 255  # PIL scaled 1, 2 and 4-bit samples up
        level = sample >> 8 if depth == 16 else value
        out += bytes((level, level, level))
        if key is not None:
            out.append(0 if sample == key else 255)
    return bytes(out), "RGB" if key is None else "RGBA"


def pixels(path):
    image = Image.open(path)
    image.load()
    depth, colour_type = bit_depth_and_colour_type(path)
    key = image.info.get("transparency")
    if colour_type == 0 and (depth == 16 or (depth < 8 and key is not None)):
        return grey_by_hand(image, depth, key)
    has_alpha = image.mode in ("RGBA", "LA", "PA") or key is not None
    mode = "RGBA" if has_alpha else "RGB"
    return image.convert(mode).tobytes(), mode


def main():
    lines = [
        "# Pixel digests of the valid images here, from PIL " + Image.__version__ + "; written by make_digests.py.",
        "# <folder/file> <width> <height> <mode> <sha256 of the raw pixels>, raw pixels as in",
        "# assets/digests.txt: RGBA (straight alpha) or RGB bytes, rows top down.",
    ]
    for folder in FOLDERS:
        for path in sorted((HERE / folder).glob("*.png")):
            data, mode = pixels(path)
            width, height = Image.open(path).size
            lines.append(f"{folder}/{path.name} {width} {height} {mode} {hashlib.sha256(data).hexdigest()}")
    (HERE / "digests.txt").write_text("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
