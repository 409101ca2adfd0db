#!/bin/sh
# Regenerates the user interface's fonts and skin under data/data.
# Needs the Debian packages python3-pil and fonts-dejavu-core.
set -e
cd "$(dirname "$0")/.."
tools/gen_fonts.py
tools/gen_skin.py
