"""Sound effects: short, clean hits (a brighter pitch for harder bricks), a
soft chime for collecting a bonus, and its brighter forms.  Every sound
peaks below -1 dBFS."""

import os

import numpy as np

from common import DATA, write_ogg

RATE = 44100
PEAK = 0.8  # about -1.9 dBFS


def timeline(seconds):
    return np.arange(int(RATE * seconds)) / RATE


def envelope(t, attack, decay):
    return np.minimum(t / attack, 1.0) * np.exp(-t / decay)


def partials(t, freqs, amps, decays, glide=0.0):
    out = np.zeros_like(t)
    for f, a, d in zip(freqs, amps, decays):
        # A short downward glide gives the hit its knock.
        phase = 2 * np.pi * (f * t + glide * f * 0.01 * (1 - np.exp(-t / 0.01)))
        out += a * np.sin(phase) * envelope(t, 0.0015, d)
    return out


def click(t, rng, decay, brightness):
    noise = rng.standard_normal(len(t))
    # A crude high-pass keeps only the bright edge of the noise.
    if brightness > 0:
        noise = noise - np.convolve(noise, np.ones(brightness) / brightness, 'same')
    return noise * np.exp(-t / decay)


def normalise(x, peak=PEAK):
    fade = np.ones_like(x)
    n = min(len(x), int(RATE * 0.01))
    fade[-n:] = np.linspace(1, 0, n)
    x = x * fade
    return x * (peak / np.max(np.abs(x)))


def hit_soft(rng):
    t = timeline(0.1)
    return partials(t, [520, 1040, 1560], [1.0, 0.35, 0.12], [0.035, 0.02, 0.012], glide=2) + 0.25 * click(t, rng, 0.004, 3)


def hit_hard(rng):
    t = timeline(0.12)
    return partials(t, [880, 1320, 2640], [1.0, 0.5, 0.2], [0.045, 0.03, 0.02], glide=1.5) + 0.3 * click(t, rng, 0.003, 2)


def hit_steel(rng):
    t = timeline(0.15)
    return partials(t, [1480, 2290, 3710, 5120], [1.0, 0.6, 0.35, 0.15], [0.06, 0.045, 0.03, 0.02]) + 0.2 * click(t, rng, 0.002, 2)


def hit_boom(rng):
    t = timeline(0.15)
    thump = partials(t, [110, 165], [1.0, 0.4], [0.05, 0.03], glide=8)
    rumble = click(t, rng, 0.04, 0)
    rumble = np.convolve(rumble, np.ones(12) / 12, 'same')
    return thump + 1.5 * rumble


def hit_tick(rng):
    t = timeline(0.05)
    return partials(t, [2100, 3300], [0.6, 0.3], [0.012, 0.008]) + 0.3 * click(t, rng, 0.002, 2)


def chime(notes, spacing, length):
    t = timeline(length)
    out = np.zeros_like(t)
    for k, f in enumerate(notes):
        start = int(k * spacing * RATE)
        tt = t[:len(t) - start]
        out[start:] += partials(tt, [f, 2 * f, 3.01 * f], [1.0, 0.25, 0.08], [0.18, 0.08, 0.05])
    return out


def collect(rng):
    return chime([1318.5, 1975.5], 0.07, 0.35)


def collect_big(rng):
    return chime([1046.5, 1318.5, 1568.0, 2093.0], 0.06, 0.5)


def collect_effect(rng):
    t = timeline(0.35)
    sweep = 600 + 1400 * t / t[-1]
    phase = 2 * np.pi * np.cumsum(sweep) / RATE
    return np.sin(phase) * envelope(t, 0.02, 0.12) + 0.4 * chime([1568.0], 0.0, 0.35)


SOUNDS = [hit_soft, hit_hard, hit_steel, hit_boom, hit_tick, collect, collect_big, collect_effect]


def generate():
    rng = np.random.default_rng(1618)
    for make in SOUNDS:
        write_ogg(os.path.join(DATA, make.__name__ + '.ogg'), normalise(make(rng)), RATE, 4)
