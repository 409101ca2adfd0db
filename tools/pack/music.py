"""Two calm music loops for data/music/: soft pads, a round bass, plucked
arpeggios and a light tick, each an exact number of bars so that it loops
without a seam, mixed quieter than the sound effects."""

import os

import numpy as np

from common import MUSIC, write_ogg

RATE = 22050
PEAK = 0.35


def note(name):
    names = {'C': 0, 'C#': 1, 'D': 2, 'D#': 3, 'E': 4, 'F': 5, 'F#': 6, 'G': 7, 'G#': 8, 'A': 9, 'A#': 10, 'B': 11}
    pitch, octave = name[:-1], int(name[-1])
    return 440.0 * 2 ** ((names[pitch] + 12 * (octave + 1) - 69) / 12)


class Track:
    def __init__(self, bpm, bars):
        self.beat = 60.0 / bpm
        self.length = int(round(bars * 4 * self.beat * RATE))
        # Room for the tails that wrap round to the start.
        self.buffer = np.zeros(self.length + RATE * 4)

    def add(self, start_beat, sound):
        start = int(round(start_beat * self.beat * RATE))
        self.buffer[start:start + len(sound)] += sound

    def loop(self):
        out = self.buffer[:self.length].copy()
        tail = self.buffer[self.length:]
        out[:len(tail)] += tail
        return out * (PEAK / np.max(np.abs(out)))


def t_of(seconds):
    return np.arange(int(seconds * RATE)) / RATE


def pad(freqs, seconds, brightness=5):
    t = t_of(seconds)
    out = np.zeros_like(t)
    for f in freqs:
        for detune in (-0.15, 0.15):
            for n in range(1, brightness + 1):
                out += np.sin(2 * np.pi * (f + detune) * n * t + n) / (n * n)
    attack = np.minimum(t / 1.2, 1.0)
    release = np.minimum((seconds - t) / 1.5, 1.0)
    return out * attack * release / len(freqs)


def pluck(f, seconds=1.2, decay=0.35):
    t = t_of(seconds)
    tone = np.sin(2 * np.pi * f * t) + 0.3 * np.sin(4 * np.pi * f * t) + 0.1 * np.sin(6 * np.pi * f * t)
    return tone * np.minimum(t / 0.004, 1.0) * np.exp(-t / decay)


def bass(f, seconds):
    t = t_of(seconds)
    tone = np.sin(2 * np.pi * f * t) + 0.2 * np.sin(4 * np.pi * f * t)
    return tone * np.minimum(t / 0.01, 1.0) * np.minimum((seconds - t) / 0.05, 1.0)


def tick(rng, seconds=0.05):
    t = t_of(seconds)
    noise = rng.standard_normal(len(t))
    noise = noise - np.convolve(noise, np.ones(3) / 3, 'same')
    return noise * np.exp(-t / 0.012)


def night_arena(rng):
    """Am, F, C, G at 84 beats a minute, 24 bars: pads, then the arpeggio,
    then the tick, and a quieter close that leads back to the start."""
    track = Track(84, 24)
    chords = [['A3', 'C4', 'E4'], ['F3', 'A3', 'C4'], ['C4', 'E4', 'G4'], ['G3', 'B3', 'D4']]
    roots = ['A1', 'F1', 'C2', 'G1']
    for bar in range(24):
        chord = chords[bar % 4]
        freqs = [note(n) for n in chord]
        track.add(bar * 4, 0.5 * pad(freqs, 4 * track.beat + 1.0))
        track.add(bar * 4, 0.9 * bass(note(roots[bar % 4]), 2.8 * track.beat))
        track.add(bar * 4 + 3, 0.6 * bass(note(roots[bar % 4]) * 1.5, 0.9 * track.beat))
        if 4 <= bar < 20:
            pattern = [0, 1, 2, 1, 2, 0, 1, 2]
            for k, idx in enumerate(pattern):
                f = freqs[idx] * (2 if bar % 8 >= 4 else 1)
                track.add(bar * 4 + k * 0.5, 0.22 * pluck(f))
        if 8 <= bar < 20:
            for k in range(8):
                track.add(bar * 4 + k * 0.5, (0.06 if k % 2 else 0.1) * tick(rng))
    return track.loop()


def deep_current(rng):
    """Dm7, Bbmaj7, Gm7, A7 at 92 beats a minute, 28 bars: a pulse, a bell
    melody over it, then the pulse alone again."""
    track = Track(92, 28)
    chords = [['D4', 'F4', 'A4', 'C5'], ['A#3', 'D4', 'F4', 'A4'], ['G3', 'A#3', 'D4', 'F4'], ['A3', 'C#4', 'E4', 'G4']]
    roots = ['D2', 'A#1', 'G1', 'A1']
    melody = ['A5', 'F5', 'D5', 'E5', 'F5', 'D5', 'A#4', 'C5', 'D5', 'A#4', 'G4', 'A4', 'C#5', 'E5', 'A4', 'G4']
    for bar in range(28):
        chord = chords[bar % 4]
        freqs = [note(n) for n in chord]
        track.add(bar * 4, 0.4 * pad(freqs, 4 * track.beat + 1.0, brightness=4))
        for k in range(8):
            accent = 0.8 if k % 2 == 0 else 0.5
            track.add(bar * 4 + k * 0.5, accent * bass(note(roots[bar % 4]), 0.42 * track.beat))
        if 4 <= bar < 20:
            for k in range(4):
                f = note(melody[((bar - 4) % 4) * 4 + k]) * (2 if bar >= 12 else 1)
                track.add(bar * 4 + k, 0.25 * pluck(f, 2.0, 0.6))
        if 2 <= bar < 24:
            for k in range(4):
                track.add(bar * 4 + k + 0.5, 0.07 * tick(rng))
    return track.loop()


def generate():
    os.makedirs(MUSIC, exist_ok=True)
    rng = np.random.default_rng(1414)
    write_ogg(os.path.join(MUSIC, 'night_arena.ogg'), night_arena(rng), RATE, 0)
    write_ogg(os.path.join(MUSIC, 'deep_current.ogg'), deep_current(rng), RATE, 0)
