#!/usr/bin/python3
"""Regenerates every generated asset of the data pack: meshes, textures and
sounds in data/data/, music in data/music/, and the levels
and series, written from the maps in levels.py.  Needs Debian's python3-numpy and
vorbis-tools (oggenc).  Run from anywhere:

    tools/pack/make_pack.py

The output is committed; building and playing the game need none of this."""

import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import levels  # noqa: E402
import meshes  # noqa: E402
import music  # noqa: E402
import sounds  # noqa: E402
import textures  # noqa: E402
from common import DATA  # noqa: E402

if __name__ == '__main__':
    os.makedirs(DATA, exist_ok=True)
    for part in (meshes, textures, sounds, music, levels):
        print('generating', part.__name__)
        part.generate()
