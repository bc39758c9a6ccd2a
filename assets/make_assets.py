#!/usr/bin/python3
"""Draws the scoreboard's built-in pictures and its icon into this folder.

Run it with Debian's interpreter, which has python3-pil and python3-numpy:

    /usr/bin/python3 assets/make_assets.py

The lettering uses the DejaVu faces (fonts-dejavu-core). Every random choice comes
from a fixed seed and no file carries a time stamp, so two runs write the same bytes.
The build never runs this script: it embeds the files it wrote. Run make_digests.py
after it, which writes what the tests compare our decoders with.
"""

import io
import struct
import zlib
from pathlib import Path

import numpy as np
from PIL import Image, ImageDraw, ImageFilter, ImageFont

HERE = Path(__file__).resolve().parent
FONT_DIR = Path("/usr/share/fonts/truetype/dejavu")
FONT_BOLD = FONT_DIR / "DejaVuSans-Bold.ttf"
FONT_CONDENSED_BOLD = FONT_DIR / "DejaVuSansCondensed-Bold.ttf"
FONT_SERIF_BOLD = FONT_DIR / "DejaVuSerif-Bold.ttf"

# 96 dots per inch, the resolution the board was laid out at.
PIXELS_PER_METRE_96_DPI = 3780


# --------------------------------------------------------------------------- PNG


def png_chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))


def split_png_chunks(data):
    chunks, pos = [], 8
    while pos < len(data):
        (length,) = struct.unpack(">I", data[pos:pos + 4])
        chunks.append((data[pos + 4:pos + 8], data[pos + 8:pos + 8 + length]))
        pos += 12 + length
    return chunks


def encode_png(image, ancillary):
    """PIL compresses the pixels; the ancillary chunks and their order are ours.

    Anything PIL adds by itself is dropped, so the files hold exactly IHDR, the
    chunks given here, IDAT and IEND.
    """
    buffer = io.BytesIO()
    image.save(buffer, "PNG", compress_level=9)
    chunks = split_png_chunks(buffer.getvalue())
    header = [c for c in chunks if c[0] == b"IHDR"]
    pixels = [c for c in chunks if c[0] in (b"IDAT", b"IEND")]
    ordered = header + list(ancillary) + pixels
    return b"\x89PNG\r\n\x1a\n" + b"".join(png_chunk(k, d) for k, d in ordered)


def gama_chunk():
    return (b"gAMA", struct.pack(">I", 45455))


def white_bkgd_chunk():
    return (b"bKGD", struct.pack(">HHH", 255, 255, 255))


def phys_chunk():
    return (b"pHYs", struct.pack(">IIB", PIXELS_PER_METRE_96_DPI, PIXELS_PER_METRE_96_DPI, 1))


def text_chunk(keyword, text):
    return (b"tEXt", keyword.encode("latin-1") + b"\0" + text.encode("latin-1"))


# ------------------------------------------------------------------ small helpers


class ValueNoise:
    """Smooth periodic noise on a random lattice, sampled anywhere in the plane."""

    def __init__(self, seed, size=256):
        rng = np.random.RandomState(seed)
        self.grid = rng.random_sample((size, size)).astype(np.float32)

    def __call__(self, x, y):
        size = self.grid.shape[0]
        fx, fy = np.floor(x), np.floor(y)
        tx, ty = x - fx, y - fy
        tx = tx * tx * (3 - 2 * tx)
        ty = ty * ty * (3 - 2 * ty)
        x0 = fx.astype(np.int64) % size
        y0 = fy.astype(np.int64) % size
        x1, y1 = (x0 + 1) % size, (y0 + 1) % size
        g = self.grid
        top = g[y0, x0] + (g[y0, x1] - g[y0, x0]) * tx
        bottom = g[y1, x0] + (g[y1, x1] - g[y1, x0]) * tx
        return top + (bottom - top) * ty


def fbm(noise, x, y, octaves):
    total, amplitude, norm = 0.0, 1.0, 0.0
    for octave in range(octaves):
        scale = 2.0 ** octave
        total = total + amplitude * noise(x * scale + 17.3 * octave, y * scale + 5.1 * octave)
        norm += amplitude
        amplitude *= 0.5
    return total / norm


def rgb(*values):
    return np.array(values, dtype=np.float32)


def mix(a, b, t):
    return a + (b - a) * t


def smoothstep(edge0, edge1, x):
    t = np.clip((x - edge0) / (edge1 - edge0), 0.0, 1.0)
    return t * t * (3 - 2 * t)


def to_uint8(colour):
    return (np.clip(colour, 0.0, 1.0) * 255.0 + 0.5).astype(np.uint8)


def box_downsample(image, factor):
    h, w = image.shape[0] // factor, image.shape[1] // factor
    shaped = image[:h * factor, :w * factor].reshape(h, factor, w, factor, -1)
    return shaped.mean(axis=(1, 3))


def mask_from(draw_into, size):
    """An antialiased coverage mask (0..1) from PIL drawing at the given size."""
    layer = Image.new("L", size, 0)
    draw_into(ImageDraw.Draw(layer))
    return np.asarray(layer, dtype=np.float32) / 255.0


def paint(canvas, mask, colour):
    m = mask[..., None]
    canvas[...] = canvas * (1 - m) + colour * m


def fit_font(path, text, width):
    """The largest size of the face at which text is no wider than width."""
    size = 8
    while ImageFont.truetype(str(path), size + 1).getlength(text) <= width:
        size += 1
    return ImageFont.truetype(str(path), size)


# ------------------------------------------------------------ pool hall picture


class PoolHall:
    """A ray-cast indoor pool hall, in metres.

    The pool runs along +z away from the camera; x is across the hall, y is up.
    """

    POOL_HALF_WIDTH = 10.5
    POOL_LENGTH = 33.0
    POOL_DEPTH = 2.0
    DECK_HALF_WIDTH = 13.5
    BARRIER_HEIGHT = 1.0
    STAND_SLOPE = 0.55
    WALL_HALF_WIDTH = 20.0
    CEILING = 11.5
    FAR_WALL = 36.0
    NEAR_WALL = -10.0
    LANE_WIDTH = 2.5
    FIRST_ROPE = -10.0  # nine ropes: eight lanes, one rope along each pool wall
    ROPE_RADIUS = 0.07
    GOAL_Z = 32.7
    # wavelength (m), amplitude (m), direction (radians), phase
    WAVES = [
        (2.9, 0.012, 0.35, 0.0),
        (1.7, 0.008, 1.95, 1.3),
        (1.1, 0.006, 2.60, 2.1),
        (0.70, 0.004, 0.90, 4.0),
        (0.45, 0.0025, 1.40, 0.7),
        (0.29, 0.0016, 2.20, 5.5),
    ]

    def __init__(self, focal, camera_height):
        self.focal = focal
        self.camera_height = camera_height
        self.stand_top = self.BARRIER_HEIGHT + self.STAND_SLOPE * (
            self.WALL_HALF_WIDTH - self.DECK_HALF_WIDTH)
        self.ripples = ValueNoise(11)
        self.caustics = ValueNoise(12)
        rng = np.random.RandomState(2024)
        self.stand_rows = 12
        self.stand_seats = int((self.FAR_WALL - self.NEAR_WALL) / 0.5) + 2
        shape = (2, self.stand_rows, self.stand_seats)
        self.occupied = rng.random_sample(shape) < 0.38
        self.shirt = rng.randint(0, 8, shape)
        self.skin = rng.randint(0, 4, shape)
        self.lit = rng.random_sample(shape)

    # ---- intersections

    def trace(self, ox, oy, oz, dx, dy, dz, with_water):
        """The colour (N, 3) seen along each ray."""
        n = dx.shape[0]
        inf = np.float32(np.inf)
        hits = []

        def candidate(t, valid):
            hits.append(np.where(valid & (t > 1e-4), t, inf).astype(np.float32))

        with np.errstate(divide="ignore", invalid="ignore"):
            t = -oy / dy
            x, z = ox + t * dx, oz + t * dz
            candidate(t, (dy < 0) & (np.abs(x) <= self.DECK_HALF_WIDTH)
                      & (z <= self.FAR_WALL) & (z >= self.NEAR_WALL))

            for side in (-1.0, 1.0):
                t = (side * self.DECK_HALF_WIDTH - ox) / dx
                y, z = oy + t * dy, oz + t * dz
                candidate(t, (y >= 0) & (y <= self.BARRIER_HEIGHT)
                          & (z >= self.NEAR_WALL) & (z <= self.FAR_WALL))

            s = self.STAND_SLOPE
            for side in (-1.0, 1.0):
                t = (self.BARRIER_HEIGHT - s * (side * ox + self.DECK_HALF_WIDTH) - oy) / (
                    dy - side * s * dx)
                x, z = side * (ox + t * dx), oz + t * dz
                candidate(t, (x >= self.DECK_HALF_WIDTH) & (x <= self.WALL_HALF_WIDTH)
                          & (z >= self.NEAR_WALL) & (z <= self.FAR_WALL))

            for side in (-1.0, 1.0):
                t = (side * self.WALL_HALF_WIDTH - ox) / dx
                y, z = oy + t * dy, oz + t * dz
                candidate(t, (y >= 0) & (y <= self.CEILING)
                          & (z >= self.NEAR_WALL) & (z <= self.FAR_WALL))

            t = (self.CEILING - oy) / dy
            x, z = ox + t * dx, oz + t * dz
            candidate(t, (dy > 0) & (np.abs(x) <= self.WALL_HALF_WIDTH)
                      & (z >= self.NEAR_WALL) & (z <= self.FAR_WALL))

            for wall in (self.FAR_WALL, self.NEAR_WALL):
                t = (wall - oz) / dz
                x, y = ox + t * dx, oy + t * dy
                candidate(t, (np.abs(x) <= self.WALL_HALF_WIDTH) & (y >= 0) & (y <= self.CEILING))

            t = (self.GOAL_Z - oz) / dz
            x, y = ox + t * dx, oy + t * dy
            candidate(t, with_water & (dz > 0) & self.goal_mask(x, y))

        stacked = np.stack(hits)
        surface = np.argmin(stacked, axis=0)
        distance = stacked[surface, np.arange(n)]
        surface[~np.isfinite(distance)] = 9
        distance = np.where(np.isfinite(distance), distance, 60.0).astype(np.float32)

        colour = np.empty((n, 3), dtype=np.float32)
        colour[:] = rgb(0.30, 0.30, 0.31)
        px, py, pz = ox + distance * dx, oy + distance * dy, oz + distance * dz
        shaders = {
            0: lambda i: self.shade_floor(px[i], pz[i], distance[i], dx[i], dy[i], dz[i], with_water),
            1: lambda i: self.shade_barrier(py[i], pz[i]),
            2: lambda i: self.shade_barrier(py[i], pz[i]),
            3: lambda i: self.shade_stand(0, -px[i], pz[i]),
            4: lambda i: self.shade_stand(1, px[i], pz[i]),
            5: lambda i: self.shade_side_wall(py[i], pz[i]),
            6: lambda i: self.shade_side_wall(py[i], pz[i]),
            7: lambda i: self.shade_ceiling(px[i], pz[i]),
            8: lambda i: self.shade_far_wall(px[i], py[i]),
            10: lambda i: self.shade_goal(px[i], py[i]),
        }
        # index 9, the near wall, keeps the plain wall colour: only reflections see it
        for index, shader in shaders.items():
            chosen = np.nonzero(surface == index)[0]
            if chosen.size:
                colour[chosen] = shader(chosen)
        haze = 1.0 - np.exp(-distance / 140.0)
        colour = mix(colour, rgb(0.32, 0.36, 0.40), haze[:, None])
        return colour

    # ---- surfaces

    @staticmethod
    def goal_posts(x, y):
        return (np.abs(np.abs(x) - 1.5) < 0.05) | (np.abs(y - 0.9) < 0.05)

    def goal_mask(self, x, y):
        """The far goal: posts, bar and net strings; rays pass between the strings."""
        inside = (np.abs(x) <= 1.55) & (y >= 0) & (y <= 0.95)
        net = (np.abs(np.mod(x, 0.15) - 0.075) < 0.012) | (np.abs(np.mod(y, 0.15) - 0.075) < 0.012)
        return inside & (self.goal_posts(x, y) | net)

    def shade_goal(self, x, y):
        return np.where(self.goal_posts(x, y)[:, None], rgb(0.85, 0.85, 0.84), rgb(0.62, 0.64, 0.66))

    def shade_floor(self, x, z, distance, dx, dy, dz, with_water):
        colour = self.shade_deck(x, z)
        if not with_water:
            return colour
        water = (np.abs(x) < self.POOL_HALF_WIDTH) & (z >= 0) & (z <= self.POOL_LENGTH)
        chosen = np.nonzero(water)[0]
        if chosen.size:
            colour[chosen] = self.shade_water(x[chosen], z[chosen], distance[chosen],
                                              dx[chosen], dy[chosen], dz[chosen])
        return colour

    def shade_deck(self, x, z):
        tile = rgb(0.50, 0.51, 0.50)
        grout = np.minimum(np.abs(np.mod(x, 0.5) - 0.25), np.abs(np.mod(z, 0.5) - 0.25))
        colour = mix(rgb(0.40, 0.41, 0.41), tile, smoothstep(0.01, 0.025, grout)[:, None])
        beyond_side = np.abs(x) - self.POOL_HALF_WIDTH
        beyond_end = z - self.POOL_LENGTH
        edge = np.maximum(np.where(np.abs(x) < self.POOL_HALF_WIDTH + 0.4, beyond_end, -1),
                          np.where(z < self.POOL_LENGTH + 0.4, beyond_side, -1))
        coping = (edge >= 0) & (edge < 0.4)
        colour[coping] = rgb(0.72, 0.73, 0.72)
        colour[coping & (edge < 0.07)] = rgb(0.12, 0.16, 0.18)
        return colour

    def wave_slopes(self, x, z, footprint):
        gx = np.zeros_like(x)
        gz = np.zeros_like(x)
        for wavelength, amplitude, angle, phase in self.WAVES:
            k = 2 * np.pi / wavelength
            fade = np.clip(1.0 - footprint / (0.35 * wavelength), 0.0, 1.0)
            c = amplitude * k * np.cos(k * (np.cos(angle) * x + np.sin(angle) * z) + phase) * fade
            gx += c * np.cos(angle)
            gz += c * np.sin(angle)
        eps = 0.04
        fade = np.clip(1.0 - footprint / 0.25, 0.0, 1.0)
        base = fbm(self.ripples, x * 2.2, z * 2.2, 3)
        gx += (fbm(self.ripples, (x + eps) * 2.2, z * 2.2, 3) - base) / eps * 0.035 * fade
        gz += (fbm(self.ripples, x * 2.2, (z + eps) * 2.2, 3) - base) / eps * 0.035 * fade
        return gx, gz

    def shade_water(self, x, z, distance, dx, dy, dz):
        """Reflection and the tiled bottom seen through the surface, mixed by Fresnel."""
        # metres of water under one pixel: detail finer than that fades out instead
        # of sparkling, which JPEG would turn into blotches
        footprint = distance * distance / (self.focal * self.camera_height)
        gx, gz = self.wave_slopes(x, z, footprint)
        nx, ny, nz = -gx, np.ones_like(gx), -gz
        length = np.sqrt(nx * nx + ny * ny + nz * nz)
        nx, ny, nz = nx / length, ny / length, nz / length

        cos_i = np.clip(-(dx * nx + dy * ny + dz * nz), 0.0, 1.0)
        fresnel = 0.02 + 0.98 * (1.0 - cos_i) ** 5

        rx, ry, rz = dx + 2 * cos_i * nx, dy + 2 * cos_i * ny, dz + 2 * cos_i * nz
        ry = np.maximum(ry, 0.01)
        reflected = self.trace(x, np.zeros_like(x) + 0.001, z, rx, ry, rz, False)

        eta = 1.0 / 1.333
        k = np.maximum(1.0 - eta * eta * (1.0 - cos_i * cos_i), 0.0)
        term = eta * cos_i - np.sqrt(k)
        tx, ty, tz = eta * dx + term * nx, eta * dy + term * ny, eta * dz + term * nz
        path = self.POOL_DEPTH / np.maximum(-ty, 0.05)
        bx = np.clip(x + path * tx, -self.POOL_HALF_WIDTH, self.POOL_HALF_WIDTH)
        bz = np.clip(z + path * tz, 0.0, self.POOL_LENGTH)
        bottom = self.shade_pool_bottom(bx, bz, footprint)
        transmit = np.exp(-path[:, None] * rgb(0.45, 0.13, 0.09))
        water = bottom * transmit + rgb(0.02, 0.12, 0.22) * (1.0 - transmit)

        colour = water * (1.0 - fresnel[:, None]) + reflected * fresnel[:, None]
        return self.add_ropes(colour, x, z, footprint)

    def shade_pool_bottom(self, x, z, footprint):
        colour = np.empty((x.shape[0], 3), dtype=np.float32)
        colour[:] = rgb(0.30, 0.58, 0.74)
        fade = np.clip(1.0 - footprint / 0.12, 0.0, 1.0)
        grout = np.minimum(np.abs(np.mod(x, 0.25) - 0.125), np.abs(np.mod(z, 0.25) - 0.125))
        colour *= (1.0 - 0.12 * fade * (grout > 0.11))[:, None]

        first_centre = self.FIRST_ROPE + self.LANE_WIDTH / 2
        lane = np.clip(np.round((x - first_centre) / self.LANE_WIDTH), 0, 7)
        centre = first_centre + self.LANE_WIDTH * lane
        offset = np.abs(x - centre)
        line = (offset < 0.13) & (z > 2.0) & (z < self.POOL_LENGTH - 2.0)
        cross = (offset < 0.5) & ((np.abs(z - 2.0) < 0.13) | (np.abs(z - (self.POOL_LENGTH - 2.0)) < 0.13))
        colour[line | cross] = rgb(0.05, 0.09, 0.16)

        cfade = np.clip(1.0 - footprint / 0.35, 0.0, 1.0)
        pattern = fbm(self.caustics, x * 1.6, z * 1.6, 2)
        caustic = np.exp(-np.abs(pattern - 0.5) * 26.0)
        colour *= (0.86 + 0.5 * caustic * cfade + 0.07 * (1 - cfade))[:, None]
        return colour

    def add_ropes(self, colour, x, z, footprint):
        index = np.clip(np.round((x - self.FIRST_ROPE) / self.LANE_WIDTH), 0, 8)
        across = (x - (self.FIRST_ROPE + self.LANE_WIDTH * index)) / self.ROPE_RADIUS
        shadow = (np.abs(across) >= 1.0) & (np.abs(across) < 1.8)
        colour[shadow] *= 0.72
        rope = np.abs(across) < 1.0
        if not rope.any():
            return colour
        a, zr, fp = across[rope], z[rope], footprint[rope]
        end_zone = (zr < 5.0) | (zr > self.POOL_LENGTH - 5.0)
        band = np.mod(np.floor(zr / 0.9), 2) == 0
        base = np.where(end_zone[:, None], rgb(0.78, 0.10, 0.08),
                        np.where(band[:, None], rgb(0.08, 0.25, 0.72), rgb(0.80, 0.80, 0.76)))
        discs = np.abs(np.mod(zr, 0.11) - 0.055) < 0.012
        gap = 1.0 - 0.35 * discs * np.clip(1.0 - fp / 0.06, 0.0, 1.0)
        rounding = 0.35 + 0.65 * np.sqrt(np.clip(1.0 - a * a, 0.0, 1.0))
        highlight = 0.25 * np.exp(-((a + 0.35) ** 2) / 0.04)
        colour[rope] = base * (rounding * gap)[:, None] + highlight[:, None]
        return colour

    def shade_barrier(self, y, z):
        palette = np.stack([rgb(0.05, 0.11, 0.30), rgb(0.55, 0.56, 0.55),
                            rgb(0.02, 0.30, 0.34), rgb(0.10, 0.16, 0.36)])
        panel = np.mod(np.floor((z + 40.0) / 3.0), 4).astype(np.int64)
        colour = palette[panel].copy()
        local = np.mod(z + 40.0, 3.0)
        stripe = (np.abs(y - 0.5) < 0.09) & (local > 0.4) & (local < 2.6)
        colour[stripe] = colour[stripe] * 0.5 + rgb(0.35, 0.35, 0.33)
        colour[(local < 0.04) | (local > 2.96)] = rgb(0.08, 0.08, 0.09)
        colour[y > 0.92] = rgb(0.70, 0.70, 0.70)
        return colour

    def shade_stand(self, side, x, z):
        q = np.clip((x - self.DECK_HALF_WIDTH) / (self.WALL_HALF_WIDTH - self.DECK_HALF_WIDTH),
                    0.0, 0.9999)
        row_f = q * self.stand_rows
        row = np.floor(row_f).astype(np.int64)
        fr = row_f - row
        seat_f = (z - self.NEAR_WALL) / 0.5
        seat = np.clip(np.floor(seat_f).astype(np.int64), 0, self.stand_seats - 1)
        fa = seat_f - np.floor(seat_f)

        colour = np.empty((x.shape[0], 3), dtype=np.float32)
        colour[:] = rgb(0.20, 0.20, 0.21)
        step = fr > 0.28
        colour[step] = rgb(0.28, 0.28, 0.29)
        chair = (fa > 0.1) & (fa < 0.9) & (fr > 0.34) & (fr < 0.92)
        colour[chair] = rgb(0.06, 0.26, 0.42) * (0.8 + 0.3 * fr[chair])[:, None]

        occupied = self.occupied[side, row, seat]
        shirts = np.stack([rgb(0.55, 0.12, 0.10), rgb(0.12, 0.20, 0.45), rgb(0.70, 0.70, 0.68),
                           rgb(0.15, 0.15, 0.16), rgb(0.20, 0.40, 0.25), rgb(0.60, 0.48, 0.18),
                           rgb(0.35, 0.30, 0.45), rgb(0.45, 0.45, 0.48)])
        skins = np.stack([rgb(0.80, 0.60, 0.48), rgb(0.62, 0.44, 0.32),
                          rgb(0.45, 0.30, 0.20), rgb(0.72, 0.55, 0.42)])
        body = occupied & (fa > 0.16) & (fa < 0.84) & (fr > 0.30) & (fr < 0.80)
        colour[body] = mix(shirts[self.shirt[side, row, seat][body]], rgb(0.3, 0.3, 0.32), 0.35)
        head = occupied & (((fa - 0.5) / 0.17) ** 2 + ((fr - 0.90) / 0.12) ** 2 < 1.0)
        colour[head] = skins[self.skin[side, row, seat][head]]

        aisle = np.mod(seat, 16) == 3
        colour[aisle] = np.where((fr[aisle] > 0.5)[:, None], rgb(0.36, 0.36, 0.37), rgb(0.26, 0.26, 0.27))
        light = 0.62 + 0.18 * self.lit[side, row, seat] - 0.15 * q
        return colour * light[:, None]

    def shade_side_wall(self, y, z):
        colour = np.empty((y.shape[0], 3), dtype=np.float32)
        colour[:] = rgb(0.36, 0.35, 0.34)
        colour[y < self.stand_top + 0.8] = rgb(0.26, 0.26, 0.27)
        window = (y > 6.0) & (y < 10.0)
        sky = mix(rgb(0.10, 0.16, 0.28), rgb(0.20, 0.30, 0.44), smoothstep(6.0, 10.0, y)[:, None])
        colour[window] = sky[window]
        mullion = window & ((np.abs(np.mod(z, 2.5) - 1.25) > 1.18) | (np.abs(y - 8.0) < 0.05))
        colour[mullion] = rgb(0.22, 0.22, 0.24)
        pillar = np.abs(np.mod(z, 7.5) - 3.75) > 3.45
        colour[pillar] = rgb(0.24, 0.24, 0.25)
        return colour

    def shade_ceiling(self, x, z):
        colour = np.empty((x.shape[0], 3), dtype=np.float32)
        colour[:] = rgb(0.34, 0.35, 0.38)
        panel = np.abs(np.mod(x, 1.25) - 0.625) > 0.6
        colour[panel] = rgb(0.28, 0.29, 0.31)
        lx = np.clip(np.round((x - 2.5) / 5.0) * 5.0 + 2.5, -12.5, 12.5)
        lz = np.clip(np.round(z / 4.0) * 4.0, 0.0, 32.0)
        d2 = (x - lx) ** 2 + (z - lz) ** 2
        colour += (0.35 * np.exp(-d2 / 4.5))[:, None]
        truss = np.abs(np.mod(z, 4.0) - 2.0) < 0.22
        colour[truss] = rgb(0.14, 0.14, 0.16)
        chord = truss & (np.abs(np.mod(x, 2.0) - 1.0) < 0.06)
        colour[chord] = rgb(0.30, 0.30, 0.32)
        lamp = (np.abs(x - lx) < 0.9) & (np.abs(z - lz) < 0.32)
        colour[lamp] = rgb(2.2, 2.15, 2.0)
        return colour

    def shade_far_wall(self, x, y):
        colour = np.empty((x.shape[0], 3), dtype=np.float32)
        colour[:] = rgb(0.44, 0.42, 0.38)
        colour[y < 1.2] = rgb(0.10, 0.22, 0.27)
        band = (y > 4.4) & (y < 5.0)
        colour[band] = rgb(0.20, 0.20, 0.21)
        window = (y > 5.0) & (y < 9.4)
        sky = mix(rgb(0.09, 0.15, 0.27), rgb(0.19, 0.28, 0.42), smoothstep(5.0, 9.4, y)[:, None])
        colour[window] = sky[window]
        mullion = window & ((np.abs(np.mod(x, 2.0) - 1.0) > 0.94) | (np.abs(y - 7.2) < 0.05))
        colour[mullion] = rgb(0.22, 0.22, 0.24)
        board = (np.abs(x) < 4.0) & (y > 1.8) & (y < 4.1)
        colour[board] = rgb(0.16, 0.16, 0.17)
        screen = (np.abs(x) < 3.8) & (y > 1.95) & (y < 3.95)
        colour[screen] = mix(rgb(0.03, 0.04, 0.06), rgb(0.05, 0.07, 0.11), smoothstep(1.95, 3.95, y[screen])[:, None])
        return colour


def render_pool_hall():
    """Seen from the stand at the near end, a little above the water, looking down
    the lanes; rendered at twice the size and averaged down for clean edges."""
    supersample = 2
    width, height = 1080 * supersample, 735 * supersample
    focal = (width / 2) / np.tan(np.radians(40.0))
    camera = (0.0, 4.5, -4.0)
    pitch = np.radians(10.0)
    hall = PoolHall(focal, camera[1])

    cols = (np.arange(width, dtype=np.float32) + 0.5 - width / 2) / focal
    rows = -(np.arange(height, dtype=np.float32) + 0.5 - height / 2) / focal
    u, v = np.meshgrid(cols, rows)
    u, v = u.ravel(), v.ravel()
    dx = u
    dy = v * np.float32(np.cos(pitch)) - np.float32(np.sin(pitch))
    dz = v * np.float32(np.sin(pitch)) + np.float32(np.cos(pitch))
    length = np.sqrt(dx * dx + dy * dy + dz * dz)
    dx, dy, dz = dx / length, dy / length, dz / length

    n = dx.shape[0]
    origin = [np.full(n, c, dtype=np.float32) for c in camera]
    colour = hall.trace(*origin, dx, dy, dz, True)
    image = box_downsample(colour.reshape(height, width, 3), supersample)
    return finish_photograph(image)


def finish_photograph(image):
    """Glow round the lamps, a darker rim and film grain, so it reads as a photo."""
    h, w, _ = image.shape
    bright = np.clip(image - 0.85, 0.0, None)
    glow_source = Image.fromarray(to_uint8(np.clip(bright, 0.0, 1.0)))
    glow = np.asarray(glow_source.filter(ImageFilter.GaussianBlur(9)), dtype=np.float32) / 255.0
    wide = np.asarray(glow_source.filter(ImageFilter.GaussianBlur(30)), dtype=np.float32) / 255.0
    image = image + 1.4 * glow + 1.2 * wide

    yy, xx = np.mgrid[0:h, 0:w].astype(np.float32)
    r2 = ((xx - w / 2) / (w / 2)) ** 2 + ((yy - h / 2) / (h / 2)) ** 2
    image = image * (1.0 - 0.22 * r2)[..., None]

    image = np.clip(image, 0.0, None)
    image = 1.0 - np.exp(-1.35 * image)  # soft shoulder: lamps clip gently
    image = image * 0.92

    rng = np.random.RandomState(735)
    grain = rng.normal(0.0, 1.0, (h, w, 1)).astype(np.float32) * 0.018
    chroma = rng.normal(0.0, 1.0, (h, w, 3)).astype(np.float32) * 0.004
    return to_uint8(image + grain + chroma)


def write_background(path):
    pixels = render_pool_hall()
    exif = Image.Exif()
    exif[0x0112] = 1  # orientation: normal
    Image.fromarray(pixels, "RGB").save(
        path, "JPEG", quality=90, subsampling=2, dpi=(96, 96), exif=exif.tobytes(),
        progressive=False, optimize=False)



# ------------------------------------------------------------------------ flag

FLAG_SIZE = (255, 146)
FLAG_TOP = (0, 104, 118)      # deep teal
FLAG_MIDDLE = (246, 243, 232)  # warm white
FLAG_BOTTOM = (122, 32, 64)    # wine red
FLAG_GOLD = (214, 162, 44)


def star_points(cx, cy, outer, inner, points=5, turn=-np.pi / 2):
    result = []
    for k in range(points * 2):
        radius = outer if k % 2 == 0 else inner
        angle = turn + k * np.pi / points
        result.append((cx + radius * np.cos(angle), cy + radius * np.sin(angle)))
    return result


def wave_polygon(x0, x1, y, amplitude, wavelength, thickness, steps=160):
    xs = np.linspace(x0, x1, steps)
    top = [(x, y + amplitude * np.sin(2 * np.pi * (x - x0) / wavelength)) for x in xs]
    bottom = [(x, py + thickness) for x, py in reversed(top)]
    return top + bottom


def render_flag():
    """Three bands with a round badge; drawn four times larger and averaged down."""
    scale = 4
    w, h = FLAG_SIZE[0] * scale, FLAG_SIZE[1] * scale
    image = Image.new("RGB", (w, h), FLAG_MIDDLE)
    draw = ImageDraw.Draw(image)
    draw.rectangle([0, 0, w, 49 * scale - 1], fill=FLAG_TOP)
    draw.rectangle([0, 97 * scale, w, h], fill=FLAG_BOTTOM)

    cx, cy = w / 2, h / 2
    r = 30 * scale
    draw.ellipse([cx - r, cy - r, cx + r, cy + r], fill=FLAG_GOLD)
    r2 = r - 4 * scale
    draw.ellipse([cx - r2, cy - r2, cx + r2, cy + r2], fill=FLAG_TOP)
    for y in (cy + 1 * scale, cy + 8 * scale, cy + 15 * scale):
        half = np.sqrt(max(r2 * r2 - (y - cy + 3 * scale) ** 2, 0)) - 2 * scale
        draw.polygon(wave_polygon(cx - half, cx + half, y, 1.6 * scale, 13 * scale, 2.6 * scale),
                     fill=FLAG_MIDDLE)
    draw.polygon(star_points(cx, cy - 10 * scale, 9 * scale, 3.8 * scale), fill=FLAG_GOLD)
    return image.resize(FLAG_SIZE, Image.BOX)


def write_flag(path, flag):
    path.write_bytes(encode_png(flag, [gama_chunk(), white_bkgd_chunk()]))


# ---------------------------------------------------------------------- emblem

EMBLEM_SIZE = 400


def polar_grid(size):
    c = (size - 1) / 2
    yy, xx = np.mgrid[0:size, 0:size].astype(np.float32)
    x, y = xx - c, yy - c
    return x, y, np.sqrt(x * x + y * y), np.arctan2(y, x)


def arc_text(layer, text, font, centre, radius, middle_angle, upright_at_bottom):
    """Letters set along a circle, each turned to the tangent.

    At the top of the badge the text runs clockwise with its feet towards the
    centre; at the bottom it runs anticlockwise so that it still reads upright.
    """
    widths = [font.getlength(ch) for ch in text]
    spacing = font.size * 0.08
    total = sum(widths) + spacing * (len(text) - 1)
    direction = -1.0 if upright_at_bottom else 1.0
    angle = middle_angle - direction * (total / 2) / radius
    ascent, descent = font.getmetrics()
    for ch, advance in zip(text, widths):
        centre_angle = angle + direction * (advance / 2) / radius
        glyph = Image.new("L", (int(advance + font.size), int(ascent + descent + font.size)), 0)
        ImageDraw.Draw(glyph).text((font.size / 2, font.size / 2), ch, font=font, fill=255)
        rotation = -np.degrees(centre_angle) - (90 if not upright_at_bottom else -90)
        turned = glyph.rotate(rotation, resample=Image.BICUBIC, expand=True)
        # the glyph's centre line sits on the circle
        px = centre[0] + radius * np.cos(centre_angle)
        py = centre[1] + radius * np.sin(centre_angle)
        layer.paste(255, (int(round(px - turned.width / 2)), int(round(py - turned.height / 2))), turned)
        angle += direction * (advance + spacing) / radius


def shield_outline(cx, top, half_width, shoulder, point, steps=60):
    left, right = cx - half_width, cx + half_width
    curve = []
    for t in np.linspace(0, 1, steps):
        # a quadratic curve from each shoulder down to the point
        x = (1 - t) ** 2 * right + 2 * (1 - t) * t * right + t * t * cx
        y = (1 - t) ** 2 * shoulder + 2 * (1 - t) * t * (point - (point - shoulder) * 0.25) + t * t * point
        curve.append((x, y))
    mirrored = [(2 * cx - x, y) for x, y in reversed(curve)]
    return [(left, top), (right, top)] + curve + mirrored[1:]


def leaf_polygon(cx, cy, length, width, angle, steps=24):
    points = []
    for t in np.linspace(0, 2 * np.pi, steps, endpoint=False):
        lx, ly = length / 2 * np.cos(t), width / 2 * np.sin(t) * (1 - 0.35 * np.cos(t))
        points.append((cx + lx * np.cos(angle) - ly * np.sin(angle),
                       cy + lx * np.sin(angle) + ly * np.cos(angle)))
    return points


def render_emblem():
    scale = 4
    size = EMBLEM_SIZE * scale
    c = (size - 1) / 2
    x, y, r, theta = polar_grid(size)
    light = np.cos(theta + 3 * np.pi / 4)  # lit from the top left

    gold_dark, gold, gold_light = rgb(0.45, 0.30, 0.06), rgb(0.80, 0.60, 0.20), rgb(1.0, 0.90, 0.58)
    navy = rgb(0.07, 0.14, 0.34)
    canvas = np.zeros((size, size, 3), dtype=np.float32)

    outer = 745 + 36 * np.sqrt(np.abs(np.cos(14 * theta)))
    silhouette = smoothstep(0.5, -0.5, r - outer)

    # the scalloped gold rim, bevelled
    band = np.clip((r - 600) / (outer - 600), 0, 1)
    bevel = np.sin(np.pi * band)
    rim = mix(gold_dark, gold, (0.55 + 0.45 * bevel)[..., None])
    rim = mix(rim, gold_light, np.clip(bevel * (0.3 + 0.5 * light), 0, 1)[..., None] * 0.6)
    paint(canvas, np.ones_like(r), rim)
    paint(canvas, smoothstep(10, 4, np.abs(r - outer + 8)) * 0.7, gold_dark)

    beads = 40
    step = 2 * np.pi / beads
    nearest = np.round(theta / step) * step
    bx, by = 680 * np.cos(nearest), 680 * np.sin(nearest)
    bd = np.sqrt((x - bx) ** 2 + (y - by) ** 2)
    bead = smoothstep(20, 17, bd)
    shine = np.clip(1 - np.sqrt((x - bx + 6) ** 2 + (y - by + 6) ** 2) / 18, 0, 1)
    paint(canvas, bead, mix(gold, gold_light, shine[..., None]))
    paint(canvas, smoothstep(22, 20, bd) * (1 - bead) * 0.8, gold_dark)

    # the lettering ring
    ring = smoothstep(601, 599, r)
    paint(canvas, ring, mix(navy, navy * 1.5, (0.5 + 0.5 * light)[..., None]))
    for radius, width in ((598, 10), (482, 10)):
        paint(canvas, smoothstep(width / 2 + 1, width / 2 - 1, np.abs(r - radius)), gold_light * 0.95)

    # the inner field
    field = smoothstep(476, 474, r)
    paint(canvas, field, mix(rgb(0.96, 0.95, 0.90), rgb(0.80, 0.82, 0.84), np.clip(r / 476, 0, 1)[..., None] ** 2))

    laurel = Image.new("L", (size, size), 0)
    laurel_draw = ImageDraw.Draw(laurel)
    for side in (-1, 1):
        for k in range(11):
            a = np.radians(100 + 14 * k)
            ux, uy = -side * np.cos(a), np.sin(a)  # outwards from the centre
            tx, ty = side * np.sin(a), np.cos(a)   # along the branch, towards its tip
            px, py = c + 380 * ux, c + 380 * uy
            for offset in (-1, 1):
                tip = np.arctan2(ty + 0.6 * offset * uy, tx + 0.6 * offset * ux)
                laurel_draw.polygon(leaf_polygon(px + offset * 34 * ux, py + offset * 34 * uy, 96, 38, tip),
                                    fill=255)
    leaves = np.asarray(laurel, dtype=np.float32) / 255
    paint(canvas, leaves, mix(rgb(0.20, 0.36, 0.16), rgb(0.42, 0.58, 0.26), (0.5 + 0.5 * light)[..., None]))

    shield = mask_from(lambda d: d.polygon(shield_outline(c, 430, 230, 760, 1190), fill=255), (size, size))
    inner_shield = mask_from(lambda d: d.polygon(shield_outline(c, 458, 202, 760, 1150), fill=255), (size, size))
    paint(canvas, shield, mix(gold, gold_light, np.clip(0.5 + 0.5 * light, 0, 1)[..., None]))
    sky = mix(rgb(0.16, 0.46, 0.72), rgb(0.08, 0.26, 0.52), smoothstep(458, 860, y + c)[..., None])
    paint(canvas, inner_shield, sky)
    waves = mask_from(lambda d: [d.polygon(wave_polygon(c - 230, c + 230, yy, 16, 130, 34), fill=255)
                                 for yy in (900, 980, 1060)], (size, size))
    paint(canvas, waves * inner_shield, rgb(0.94, 0.96, 0.98))

    # a water-polo ball above the waves
    bx0, by0, br = c, 690, 150
    dx, dy = x + c - bx0, y + c - by0
    dball = np.sqrt(dx * dx + dy * dy)
    ball = smoothstep(br + 1, br - 1, dball)
    nz = np.sqrt(np.clip(1 - (dball / br) ** 2, 0, 1))
    shade = np.clip(0.35 + 0.75 * (-0.45 * dx / br - 0.55 * dy / br + 0.7 * nz), 0.2, 1.1)
    panels = np.where(np.sin(3.0 * np.arctan2(dy, dx) + 2.4 * dball / br) > 0,
                      1.0, 0.0)[..., None]
    ball_colour = mix(rgb(0.98, 0.80, 0.12), rgb(0.10, 0.30, 0.72), panels) * shade[..., None]
    paint(canvas, ball, ball_colour)
    seams = smoothstep(7, 3, np.abs(np.sin(3.0 * np.arctan2(dy, dx) + 2.4 * dball / br)) * br / 3.0)
    paint(canvas, ball * seams * 0.8, rgb(0.05, 0.05, 0.08))
    paint(canvas, smoothstep(6, 2, np.abs(dball - br)), rgb(0.05, 0.05, 0.08))

    text = Image.new("L", (size, size), 0)
    font = ImageFont.truetype(str(FONT_SERIF_BOLD), 84)
    arc_text(text, "AQUA POLO LEAGUE", font, (c, c), 540, -np.pi / 2, False)
    arc_text(text, "EST. 1987", font, (c, c), 540, np.pi / 2, True)
    for angle in (0.0, np.pi):
        ImageDraw.Draw(text).polygon(star_points(c + 540 * np.cos(angle), c + 540 * np.sin(angle), 34, 14), fill=255)
    paint(canvas, np.asarray(text, dtype=np.float32) / 255, rgb(1.0, 0.92, 0.62))

    rgba = np.dstack([to_uint8(canvas), to_uint8(silhouette)])
    return Image.fromarray(rgba, "RGBA").resize((EMBLEM_SIZE, EMBLEM_SIZE), Image.BOX)


# ------------------------------------------------------------------------ logo

LOGO_SIZE = (312, 262)


def bezier(points, t):
    t = np.asarray(t)[:, None]
    p = np.asarray(points, dtype=np.float64)
    if len(p) == 3:
        return (1 - t) ** 2 * p[0] + 2 * (1 - t) * t * p[1] + t * t * p[2]
    return ((1 - t) ** 3 * p[0] + 3 * (1 - t) ** 2 * t * p[1]
            + 3 * (1 - t) * t * t * p[2] + t ** 3 * p[3])


def brush_stroke(draw, points, start_radius, end_radius, steps=400):
    """A tapering stroke with round ends: a dense chain of discs along a curve."""
    ts = np.linspace(0, 1, steps)
    for (px, py), radius in zip(bezier(points, ts), np.linspace(start_radius, end_radius, steps)):
        draw.ellipse([px - radius, py - radius, px + radius, py + radius], fill=255)


def render_logo_alpha():
    scale = 4
    w, h = LOGO_SIZE[0] * scale, LOGO_SIZE[1] * scale
    layer = Image.new("L", (w, h), 0)
    draw = ImageDraw.Draw(layer)

    # a swimmer doing the crawl, facing left, over two waves
    head = (330, 470, 62)
    draw.ellipse([head[0] - head[2], head[1] - head[2], head[0] + head[2], head[1] + head[2]], fill=255)
    brush_stroke(draw, [(430, 560), (600, 600), (800, 585), (1010, 520)], 58, 20)
    brush_stroke(draw, [(520, 545), (560, 250), (300, 250), (150, 470)], 46, 22)
    for cx, cy, rr in ((1060, 470, 16), (1105, 505, 11), (1075, 420, 9)):
        draw.ellipse([cx - rr, cy - rr, cx + rr, cy + rr], fill=255)
    draw.polygon(wave_polygon(60, 1188, 650, 20, 250, 34), fill=255)
    draw.polygon(wave_polygon(180, 1068, 712, 15, 250, 24), fill=255)

    font = fit_font(FONT_BOLD, "AQUA POLO", w - 120)
    left, top, right, bottom = draw.textbbox((0, 0), "AQUA POLO", font=font)
    draw.text(((w - (right - left)) / 2 - left, 1010 - bottom), "AQUA POLO", font=font, fill=255)
    return layer.resize(LOGO_SIZE, Image.BOX)


def render_logo():
    """White everywhere, transparent ones included: the shape lives in alpha alone."""
    alpha = render_logo_alpha()
    white = Image.new("L", LOGO_SIZE, 255)
    return Image.merge("RGBA", (white, white, white, alpha))


# ------------------------------------------------------------------- portraits

PORTRAIT_SIZE = (121, 151)


def ellipse_field(x, y, cx, cy, rx, ry):
    return ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2


def ellipsoid_shade(x, y, cx, cy, rx, ry, light=(-0.45, -0.5, 0.74)):
    ux, uy = (x - cx) / rx, (y - cy) / ry
    nz = np.sqrt(np.clip(1 - ux * ux - uy * uy, 0, 1))
    return np.clip(light[0] * ux + light[1] * uy + light[2] * nz, 0, 1)


class PortraitPainter:
    """Head-and-shoulders figures, lit from the upper left, at four times size."""

    scale = 4

    def __init__(self):
        self.w, self.h = PORTRAIT_SIZE[0] * self.scale, PORTRAIT_SIZE[1] * self.scale
        yy, xx = np.mgrid[0:self.h, 0:self.w].astype(np.float32)
        self.x, self.y = xx / self.w, yy / self.h  # unit square, y down
        self.canvas = np.zeros((self.h, self.w, 3), dtype=np.float32)

    def backdrop(self, top, bottom, glow):
        x, y = self.x, self.y
        self.canvas[:] = mix(top, bottom, y[..., None])
        spot = np.exp(-(((x - 0.42) / 0.45) ** 2 + ((y - 0.35) / 0.4) ** 2))
        self.canvas += glow * spot[..., None]

    def shoulders(self, colour, width=0.56, top=0.70):
        x, y = self.x, self.y
        field = ((x - 0.5) / width) ** 2 + ((y - 1.10) / (1.10 - top)) ** 2
        body = smoothstep(1.01, 0.99, field)
        shade = np.clip(0.55 + 0.6 * (0.5 - x) + 0.35 * (1 - y), 0.35, 1.15)
        paint(self.canvas, body, colour * shade[..., None])

    def neck(self, skin, half_width=0.085, top=0.55, bottom=0.78):
        x, y = self.x, self.y
        neck = smoothstep(0.004, -0.004, np.abs(x - 0.5) - half_width) * (y > top) * (y < bottom)
        shade = 0.55 + 0.25 * smoothstep(0.58, 0.42, x)
        paint(self.canvas, neck, skin * shade[..., None])

    def head(self, skin, cx=0.5, cy=0.40, rx=0.19, ry=0.235):
        x, y = self.x, self.y
        for side in (-1, 1):
            ear = smoothstep(1.02, 0.98, ellipse_field(x, y, cx + side * rx * 0.98, cy + 0.02, 0.035, 0.065))
            paint(self.canvas, ear, skin * 0.75)
        face = smoothstep(1.01, 0.99, ellipse_field(x, y, cx, cy, rx, ry))
        shade = ellipsoid_shade(x, y, cx, cy, rx, ry)
        paint(self.canvas, face, skin * (0.45 + 0.65 * shade)[..., None])
        return face

    def finish(self, rng):
        image = box_downsample(self.canvas, self.scale)
        image = image + rng.normal(0.0, 0.012, image.shape).astype(np.float32)
        return frame_portrait(to_uint8(image))


def frame_portrait(pixels):
    """A thin silver frame, five pixels wide so that it survives the board's
    nearest-pixel shrink to 59 x 67 on every side."""
    framed = pixels.copy()
    h, w, _ = framed.shape
    yy, xx = np.mgrid[0:h, 0:w]
    edge = np.minimum(np.minimum(xx, w - 1 - xx), np.minimum(yy, h - 1 - yy))
    lit = np.minimum(xx, yy) <= np.minimum(w - 1 - xx, h - 1 - yy)  # top and left catch the light
    framed[edge < 4] = np.where(lit[edge < 4][:, None], (206, 208, 214), (150, 152, 160))
    framed[edge == 4] = (38, 40, 46)
    framed[edge == 0] = (70, 72, 78)
    return framed


def render_portrait_left():
    painter = PortraitPainter()
    painter.backdrop(rgb(0.50, 0.56, 0.64), rgb(0.26, 0.30, 0.38), 0.12)
    skin = rgb(0.86, 0.66, 0.54)
    painter.neck(skin)
    painter.shoulders(rgb(0.13, 0.17, 0.28))
    x, y = painter.x, painter.y
    collar = mask_from(lambda d: d.polygon(
        [(0.39 * painter.w, 0.70 * painter.h), (0.5 * painter.w, 0.93 * painter.h),
         (0.61 * painter.w, 0.70 * painter.h)], fill=255), (painter.w, painter.h))
    paint(painter.canvas, collar, rgb(0.88, 0.90, 0.93))
    tie = mask_from(lambda d: d.polygon(
        [(0.47 * painter.w, 0.76 * painter.h), (0.53 * painter.w, 0.76 * painter.h),
         (0.55 * painter.w, 1.0 * painter.h), (0.45 * painter.w, 1.0 * painter.h)], fill=255),
        (painter.w, painter.h))
    paint(painter.canvas, tie * collar, rgb(0.55, 0.10, 0.14))
    painter.head(skin)
    # short hair, parted at the left
    hair_cap = smoothstep(1.01, 0.99, ellipse_field(x, y, 0.5, 0.375, 0.207, 0.245))
    fringe = 0.255 + 0.035 * np.cos((x - 0.42) * 9) + 0.11 * smoothstep(0.13, 0.2, np.abs(x - 0.5))
    hair = hair_cap * smoothstep(0.006, -0.006, y - fringe)
    hair_shade = 0.55 + 0.6 * ellipsoid_shade(x, y, 0.5, 0.37, 0.207, 0.245)
    paint(painter.canvas, hair, rgb(0.22, 0.15, 0.10) * hair_shade[..., None])
    parting = hair * smoothstep(0.008, 0.002, np.abs(x - 0.42 + 0.3 * (y - 0.2))) * (y < 0.24)
    paint(painter.canvas, parting * 0.6, rgb(0.10, 0.07, 0.05))
    return painter.finish(np.random.RandomState(121))


def render_portrait_right():
    painter = PortraitPainter()
    painter.backdrop(rgb(0.60, 0.52, 0.44), rgb(0.34, 0.28, 0.24), 0.10)
    skin = rgb(0.70, 0.50, 0.38)
    painter.neck(skin, half_width=0.10)
    painter.shoulders(rgb(0.62, 0.12, 0.14), width=0.60, top=0.68)
    x, y = painter.x, painter.y
    painter.head(skin, rx=0.20, ry=0.23)
    # a water-polo cap with round ear guards and a chin strap
    cap = smoothstep(1.01, 0.99, ellipse_field(x, y, 0.5, 0.38, 0.215, 0.245)) * (y < 0.36 + 0.02 * np.cos((x - 0.5) * 8))
    cap_shade = ellipsoid_shade(x, y, 0.5, 0.38, 0.215, 0.245)
    paint(painter.canvas, cap, rgb(0.93, 0.93, 0.95) * (0.55 + 0.5 * cap_shade)[..., None])
    for side in (-1, 1):
        gx = 0.5 + side * 0.20
        guard = smoothstep(1.02, 0.98, ellipse_field(x, y, gx, 0.43, 0.055, 0.075))
        paint(painter.canvas, guard, rgb(0.86, 0.86, 0.88) * (0.65 + 0.35 * (side < 0)))
        holes = guard * (np.sin(x * 260) * np.sin(y * 200) > 0.75)
        paint(painter.canvas, holes * 0.6, rgb(0.35, 0.35, 0.40))
    strap = smoothstep(0.010, 0.004, np.abs(ellipse_field(x, y, 0.5, 0.50, 0.19, 0.145) - 1) * 0.05) * (y > 0.50)
    paint(painter.canvas, strap * 0.9, rgb(0.88, 0.88, 0.90))
    number = mask_from(lambda d: d.text((0.5 * painter.w, 0.255 * painter.h), "7",
                                        font=ImageFont.truetype(str(FONT_BOLD), 40), fill=255, anchor="mm"),
                       (painter.w, painter.h))
    paint(painter.canvas, number, rgb(0.62, 0.12, 0.14))

    band = (y > 0.775) & (y < 0.905)
    painter.canvas[band] = painter.canvas[band] * 0.35 + rgb(0.02, 0.04, 0.10) * 0.65
    font = fit_font(FONT_CONDENSED_BOLD, "D. ARVANTE", 0.80 * painter.w)
    name = mask_from(lambda d: d.text((0.5 * painter.w, 0.842 * painter.h), "D. ARVANTE",
                                      font=font, fill=255, anchor="mm"), (painter.w, painter.h))
    paint(painter.canvas, name, rgb(1.0, 1.0, 1.0))
    return painter.finish(np.random.RandomState(151))


def write_portrait(path, pixels, title):
    path.write_bytes(encode_png(Image.fromarray(pixels, "RGB"), [text_chunk("Title", title)]))


# ------------------------------------------------------------------------ icon

ICON_SIDE = 225
ICON_COLOURS = 65


def render_icon(flag):
    """The flag centred on a white square, reduced to exactly 65 colours."""
    square = Image.new("RGB", (ICON_SIDE, ICON_SIDE), (255, 255, 255))
    width = ICON_SIDE - 6
    height = round(width * FLAG_SIZE[1] / FLAG_SIZE[0])
    square.paste(flag.resize((width, height), Image.LANCZOS),
                 ((ICON_SIDE - width) // 2, (ICON_SIDE - height) // 2))
    # median cut may leave a box empty, so ask for a few more until exactly 65 are used
    for asked in range(ICON_COLOURS, 2 * ICON_COLOURS):
        indexed = square.quantize(asked, method=Image.Quantize.MEDIANCUT, dither=Image.Dither.NONE)
        indices = np.asarray(indexed)
        used = np.unique(indices)
        if used.size == ICON_COLOURS:
            return compact_palette(indices, indexed.getpalette(), used)
    raise RuntimeError(f"no reduction of the icon uses exactly {ICON_COLOURS} colours")


def compact_palette(indices, palette, used):
    remap = np.zeros(256, dtype=np.uint8)
    remap[used] = np.arange(used.size, dtype=np.uint8)
    compact = Image.fromarray(remap[indices], "P")
    colours = []
    for index in used:
        colours += palette[3 * index:3 * index + 3]
    compact.putpalette(colours + [0] * (768 - len(colours)))
    return compact


def ico_bytes(indexed):
    """One 8-bit BMP image in an icon file, packed by hand: PIL's writer would
    choose its own sizes and depth."""
    side = indexed.width
    palette = indexed.getpalette()[:3 * ICON_COLOURS]
    entries = b"".join(struct.pack("<BBBB", palette[3 * i + 2], palette[3 * i + 1], palette[3 * i], 0)
                       for i in range(ICON_COLOURS))
    entries += b"\0" * 4 * (256 - ICON_COLOURS)
    row_bytes = (side + 3) // 4 * 4
    mask_row_bytes = ((side + 31) // 32) * 4
    indices = np.asarray(indexed, dtype=np.uint8)
    rows = b"".join(indices[y].tobytes() + b"\0" * (row_bytes - side) for y in range(side - 1, -1, -1))
    mask = b"\0" * (mask_row_bytes * side)
    header = struct.pack("<IiiHHIIiiII", 40, side, 2 * side, 1, 8, 0, len(rows) + len(mask), 0, 0, 256, 0)
    image = header + entries + rows + mask
    directory = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", side % 256, side % 256, 0, 0, 1, 8, len(image), 6 + 16)
    return directory + entry + image


def main():
    write_background(HERE / "background.jpg")
    flag = render_flag()
    write_flag(HERE / "flag.png", flag)
    (HERE / "emblem.png").write_bytes(encode_png(render_emblem(), [phys_chunk()]))
    (HERE / "logo.png").write_bytes(encode_png(render_logo(), [phys_chunk()]))
    write_portrait(HERE / "portrait_left.png", render_portrait_left(), "Portrait, left")
    write_portrait(HERE / "portrait_right.png", render_portrait_right(), "Portrait, right")
    icon = render_icon(flag)
    (HERE / "app_icon.ico").write_bytes(ico_bytes(icon))


if __name__ == "__main__":
    main()
