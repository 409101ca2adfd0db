"""Small helpers shared by the asset generators: number text for data files,
PNG and WAV writing, and Ogg Vorbis encoding through oggenc."""

import os
import struct
import subprocess
import tempfile
import zlib

import numpy as np

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), '..', '..'))
DATA = os.path.join(ROOT, 'data', 'data')
MUSIC = os.path.join(ROOT, 'data', 'music')


def num(x):
    """A number as the data-file reader takes it: no exponent, no leading
    zeros, no negative zero."""
    s = '%.4f' % x
    s = s.rstrip('0').rstrip('.')
    if s in ('', '-0', '-'):
        s = '0'
    return s


def write_png(path, pixels):
    """pixels: uint8 array of height x width x 3 (RGB) or x 4 (RGBA), top
    row first."""
    pixels = np.ascontiguousarray(pixels, dtype=np.uint8)
    height, width, channels = pixels.shape
    colour_type = {3: 2, 4: 6}[channels]
    rows = b''.join(b'\0' + pixels[y].tobytes() for y in range(height))

    def chunk(kind, body):
        return struct.pack('>I', len(body)) + kind + body + struct.pack('>I', zlib.crc32(kind + body) & 0xffffffff)

    header = struct.pack('>IIBBBBB', width, height, 8, colour_type, 0, 0, 0)
    with open(path, 'wb') as f:
        f.write(b'\x89PNG\r\n\x1a\n')
        f.write(chunk(b'IHDR', header))
        f.write(chunk(b'IDAT', zlib.compress(rows, 9)))
        f.write(chunk(b'IEND', b''))


def write_ogg(path, samples, rate, quality):
    """samples: float array in -1..1, mono.  Encoded with a fixed serial
    number so that the same input gives the same file."""
    pcm = np.clip(samples, -1.0, 1.0)
    pcm = (pcm * 32767.0).astype('<i2')
    with tempfile.TemporaryDirectory() as tmp:
        wav = os.path.join(tmp, 'in.wav')
        with open(wav, 'wb') as f:
            body = pcm.tobytes()
            f.write(b'RIFF' + struct.pack('<I', 36 + len(body)) + b'WAVE')
            f.write(b'fmt ' + struct.pack('<IHHIIHH', 16, 1, 1, rate, rate * 2, 2, 16))
            f.write(b'data' + struct.pack('<I', len(body)) + body)
        subprocess.run(['oggenc', '-Q', '-q', str(quality), '--serial', '4711', '--discard-comments',
                        '-o', path, wav], check=True)
