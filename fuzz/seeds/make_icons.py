"""Writes the small icon seeds: 8-bit palette bitmaps with a mask, as the program's icon is made."""
import struct
import sys


def icon(width, height, colours, masked_every=0):
    stride = (width + 3) // 4 * 4
    mask_stride = (width + 31) // 32 * 4
    palette = b"".join(bytes((i * 37 % 256, i * 91 % 256, i * 13 % 256, 0)) for i in range(colours))
    pixels = b"".join(bytes((x + y) % colours for x in range(width)) + bytes(stride - width) for y in range(height))
    mask = bytearray(mask_stride * height)
    for i in range(0, width * height, masked_every or width * height + 1):
        y, x = divmod(i, width)
        mask[y * mask_stride + x // 8] |= 0x80 >> (x % 8)
    info = struct.pack("<IiiHHIIiiII", 40, width, 2 * height, 1, 8, 0, len(pixels) + len(mask), 0, 0, colours, 0)
    image = info + palette + pixels + bytes(mask)
    entry = struct.pack("<BBBBHHII", width % 256, height % 256, 0, 0, 1, 8, len(image), 6 + 16)
    return struct.pack("<HHH", 0, 1, 1) + entry + image


out = sys.argv[1]
for name, args in {"1x1_2colours": (1, 1, 2), "5x3_16colours_masked": (5, 3, 16, 4),
                   "16x16_16colours_masked": (16, 16, 16, 7), "33x2_256colours": (33, 2, 256)}.items():
    with open(f"{out}/{name}.ico", "wb") as f:
        f.write(icon(*args))
