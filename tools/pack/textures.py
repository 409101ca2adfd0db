"""Textures of the data pack: the floors of the backgrounds (brushed steel, a
faint grid, soft slate) and the labels of the bonus capsules.  All are
tileable where they repeat, and dark enough that every brick colour stands
out against them."""

import os

import numpy as np

from common import DATA, write_png


def lattice_noise(size, cells, rng):
    """Smooth periodic noise in 0..1: a random lattice of cells x cells
    values, interpolated with a smoothstep and wrapped at the edges."""
    grid = rng.random((cells, cells))
    coords = np.arange(size) * cells / size
    i0 = np.floor(coords).astype(int) % cells
    i1 = (i0 + 1) % cells
    f = coords - np.floor(coords)
    f = f * f * (3 - 2 * f)
    rows0 = grid[i0][:, i0] * (1 - f)[None, :] + grid[i0][:, i1] * f[None, :]
    rows1 = grid[i1][:, i0] * (1 - f)[None, :] + grid[i1][:, i1] * f[None, :]
    return rows0 * (1 - f)[:, None] + rows1 * f[:, None]


def fractal_noise(size, rng, octaves=((4, 0.5), (8, 0.25), (16, 0.15), (32, 0.1))):
    total = sum(w for _, w in octaves)
    return sum(lattice_noise(size, c, rng) * w for c, w in octaves) / total


def colourise(value, base, spread):
    """value in 0..1 around 0.5 -> RGB bytes base +- spread."""
    base = np.array(base, dtype=float)
    spread = np.array(spread, dtype=float)
    rgb = base[None, None, :] + (value[:, :, None] - 0.5) * 2 * spread[None, None, :]
    return np.clip(rgb, 0, 255).astype(np.uint8)


def brushed_steel(rng, size=512):
    # Long streaks along x: noise per row, smeared along the row.
    streaks = rng.random((size, size))
    kernel = np.ones(48) / 48
    for _ in range(2):
        streaks = np.array([np.convolve(np.concatenate([r[-48:], r, r[:48]]), kernel, 'same')[48:-48]
                            for r in streaks])
    streaks = (streaks - streaks.min()) / (streaks.max() - streaks.min())
    cloud = fractal_noise(size, rng)
    value = 0.5 + (streaks - 0.5) * 0.7 + (cloud - 0.5) * 0.5
    return colourise(value, (38, 43, 58), (10, 11, 14))


def faint_grid(rng, size=512, cells=16):
    cloud = fractal_noise(size, rng)
    rgb = colourise(cloud, (26, 32, 50), (7, 8, 12)).astype(float)
    pos = np.arange(size) % (size // cells)
    # Distance to the nearest line in pixels, lines of soft width.
    d = np.minimum(pos, size // cells - pos).astype(float)
    line = np.exp(-(d / 1.2) ** 2)
    glow = np.exp(-(d / 6.0) ** 2) * 0.25
    strength = np.maximum(line[:, None], line[None, :]) + np.maximum(glow[:, None], glow[None, :])
    accent = np.array((22, 52, 68), dtype=float)
    rgb += strength[:, :, None] * accent[None, None, :] * 0.5
    return np.clip(rgb, 0, 255).astype(np.uint8)


def soft_slate(rng, size=512):
    cloud = fractal_noise(size, rng, ((3, 0.5), (6, 0.3), (12, 0.2), (48, 0.12), (96, 0.08)))
    fine = lattice_noise(size, 128, rng)
    value = 0.5 + (cloud - 0.5) * 0.9 + (fine - 0.5) * 0.15
    return colourise(value, (32, 30, 46), (10, 9, 14))


# A 5 x 7 pixel font for the capsule labels, one string per row.
GLYPHS = {
    '0': ['01110', '10001', '10011', '10101', '11001', '10001', '01110'],
    '1': ['00100', '01100', '00100', '00100', '00100', '00100', '01110'],
    '2': ['01110', '10001', '00001', '00110', '01000', '10000', '11111'],
    '3': ['11110', '00001', '00001', '01110', '00001', '00001', '11110'],
    '5': ['11111', '10000', '11110', '00001', '00001', '10001', '01110'],
    '+': ['00000', '00100', '00100', '11111', '00100', '00100', '00000'],
    '?': ['01110', '10001', '00001', '00110', '00100', '00000', '00100'],
    'A': ['01110', '10001', '10001', '11111', '10001', '10001', '10001'],
    'B': ['11110', '10001', '10001', '11110', '10001', '10001', '11110'],
    'C': ['01110', '10001', '10000', '10000', '10000', '10001', '01110'],
    'E': ['11111', '10000', '10000', '11110', '10000', '10000', '11111'],
    'F': ['11111', '10000', '10000', '11110', '10000', '10000', '10000'],
    'G': ['01110', '10001', '10000', '10111', '10001', '10001', '01111'],
    'I': ['01110', '00100', '00100', '00100', '00100', '00100', '01110'],
    'K': ['10001', '10010', '10100', '11000', '10100', '10010', '10001'],
    'L': ['10000', '10000', '10000', '10000', '10000', '10000', '11111'],
    'M': ['10001', '11011', '10101', '10101', '10001', '10001', '10001'],
    'N': ['10001', '11001', '10101', '10011', '10001', '10001', '10001'],
    'O': ['01110', '10001', '10001', '10001', '10001', '10001', '01110'],
    'P': ['11110', '10001', '10001', '11110', '10000', '10000', '10000'],
    'Q': ['01110', '10001', '10001', '10001', '10101', '10010', '01101'],
    'R': ['11110', '10001', '10001', '11110', '10100', '10010', '10001'],
    'S': ['01111', '10000', '10000', '01110', '00001', '00001', '11110'],
    'T': ['11111', '00100', '00100', '00100', '00100', '00100', '00100'],
    'U': ['10001', '10001', '10001', '10001', '10001', '10001', '01110'],
    'W': ['10001', '10001', '10001', '10101', '10101', '10101', '01010'],
    'X': ['10001', '10001', '01010', '00100', '01010', '10001', '10001'],
    ' ': ['00000'] * 7,
}


def text_mask(text, width, height):
    """The text in the block font, centred, as a 0..1 mask; the scale is the
    largest whole number that fits."""
    cols = len(text) * 6 - 1
    scale = max(1, min((width - 24) // cols, (height * 6 // 10) // 7))
    mask = np.zeros((height, width))
    x0 = (width - cols * scale) // 2
    y0 = (height - 7 * scale) // 2
    for k, ch in enumerate(text):
        for row, bits in enumerate(GLYPHS[ch]):
            for col, bit in enumerate(bits):
                if bit == '1':
                    x = x0 + (k * 6 + col) * scale
                    y = y0 + row * scale
                    mask[y:y + scale, x:x + scale] = 1.0
    return mask


def dilate(mask, radius):
    out = mask.copy()
    for dy in range(-radius, radius + 1):
        for dx in range(-radius, radius + 1):
            if dx * dx + dy * dy <= radius * radius:
                out = np.maximum(out, np.roll(np.roll(mask, dy, 0), dx, 1))
    return out


def label(text, colour, size=256):
    """A capsule label: the bonus colour with lighter bands at the seams and
    the text in white with a dark outline."""
    colour = np.array(colour, dtype=float) * 255
    t = np.linspace(0, 1, size)
    band = 0.8 + 0.2 * np.cos((t - 0.5) * np.pi * 2) ** 8
    rgb = colour[None, None, :] * band[:, None, None] * np.ones((1, size, 1))
    mask = text_mask(text, size, size)
    outline = dilate(mask, 4)
    rgb = rgb * (1 - outline[:, :, None] * 0.75)
    rgb = rgb * (1 - mask[:, :, None]) + np.array([250, 250, 245])[None, None, :] * mask[:, :, None]
    return np.clip(rgb, 0, 255).astype(np.uint8)


# File name, label text and colour of every bonus capsule.  Short texts, so
# that they stay legible on a capsule a few dozen pixels long.
LABELS = [
    ('bonus_points.png', '100', (0.95, 0.72, 0.12)),
    ('bonus_jackpot.png', '500', (0.98, 0.45, 0.08)),
    ('bonus_life.png', '+1', (0.88, 0.12, 0.16)),
    ('bonus_balls.png', 'X3', (0.10, 0.62, 0.85)),
    ('bonus_link.png', 'LINK', (0.55, 0.25, 0.90)),
    ('bonus_power.png', 'POW', (0.75, 0.10, 0.45)),
    ('bonus_quake.png', 'QK', (0.60, 0.38, 0.16)),
    ('bonus_magnet.png', 'MAG', (0.15, 0.30, 0.90)),
    ('bonus_rain.png', 'RAIN', (0.16, 0.70, 0.30)),
    ('bonus_ice.png', 'ICE', (0.45, 0.80, 0.95)),
    ('bonus_lowg.png', 'LOW', (0.35, 0.35, 0.85)),
    ('bonus_free.png', 'FREE', (0.10, 0.70, 0.60)),
    ('bonus_mystery.png', '?', (0.85, 0.35, 0.75)),
]


def generate():
    rng = np.random.default_rng(2718)
    write_png(os.path.join(DATA, 'floor_steel.png'), brushed_steel(rng))
    write_png(os.path.join(DATA, 'floor_grid.png'), faint_grid(rng))
    write_png(os.path.join(DATA, 'floor_slate.png'), soft_slate(rng))
    for name, text, colour in LABELS:
        # Upside down: on the capsule's top, seen from the camera, t runs
        # down the screen.
        write_png(os.path.join(DATA, name), label(text, colour)[::-1])
