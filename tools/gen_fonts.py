#!/usr/bin/python3
"""Generates the user interface's bitmap fonts from the DejaVu fonts.

Each font becomes an atlas image (white, coverage in the alpha channel) under
data/data/fonts/ and a font block of the toolkit's resources in
data/data/00_fonts.data, whose glyph tables point into the atlas.  The files
are committed; the game needs neither this script nor its packages.

Metrics are in font units.  A font's default size is the number of pixels one
unit covers when the toolkit draws it, so every unit below is chosen to make
glyph offsets and advances whole pixels at that size: text drawn at its
default size lands on the pixel grid and keeps its hinting.  The splash font
is drawn by the play state at twice its default size and centred on a text
one unit high, so its unit is the capital height.

Needs python3-pil and fonts-dejavu-core (Debian packages).

Usage: tools/gen_fonts.py   (run from the repository root)
"""

import os
import shutil
import sys

from PIL import Image, ImageDraw, ImageFont

import atlas

FONT_DIR = "/usr/share/fonts/truetype/dejavu"
LICENCE = "/usr/share/doc/fonts-dejavu-core/copyright"
OUT_DIR = "data/data"
SUB_DIR = "fonts"

# name, face, pixels per em in the atlas, pixels per font unit, default size
# (the unit's pixels; the splash font's is halved, because the game doubles it).
FONTS = [
	("sans_17", "DejaVuSans.ttf", 17, 20, 20),
	("sans_13", "DejaVuSans.ttf", 13, 16, 16),
	("sans_bold_20", "DejaVuSans-Bold.ttf", 20, 24, 24),
	("sans_bold_28", "DejaVuSans-Bold.ttf", 28, 32, 32),
	("sans_bold_splash", "DejaVuSans-Bold.ttf", 77, 56, 28),
]

# Fonts that share another's atlas and glyphs at another default size: the
# title of the menus is the splash font drawn at its full resolution.
ALIASES = [("sans_bold_logo", "sans_bold_splash", 56)]

# ASCII, Latin-1 and the Greek small mu beside the micro sign.
CODES = list(range(32, 127)) + list(range(160, 256)) + [0x3BC]

PAD = 1  # transparent texels kept around every glyph inside its quad
GAP = 1  # further texels between two glyphs of the atlas


def num(v):
	s = "%.8f" % v
	s = s.rstrip("0").rstrip(".")
	return "0" if s in ("-0", "") else s


def render_glyphs(font):
	glyphs = []
	for code in CODES:
		ch = chr(code)
		left, top, right, bottom = font.getbbox(ch)
		advance = int(round(font.getlength(ch)))
		if right <= left or bottom <= top:
			glyphs.append((code, None, 0, 0, advance))
			continue
		w = right-left+2*PAD
		h = bottom-top+2*PAD
		im = Image.new("L", (w, h), 0)
		ImageDraw.Draw(im).text((PAD-left, PAD-top), ch, font=font, fill=255)
		glyphs.append((code, im, left-PAD, bottom+PAD, advance))
	return glyphs


def write_font(out, name, face, em, unit, default_size):
	font = ImageFont.truetype(os.path.join(FONT_DIR, face), em)
	ascent, descent = font.getmetrics()
	glyphs = render_glyphs(font)
	drawn = [g for g in glyphs if g[1] is not None]
	images = [g[1] for g in drawn]

	best = None
	for w in (128, 256, 512, 1024, 2048):
		p, used = atlas.pack([im.size for im in images], w, GAP)
		h = atlas.power_of_two(used)
		if h <= 2048 and (best is None or (w*h, max(w, h)) < (best[0]*best[1], max(best[0], best[1]))):
			best = (w, h, p)
	width, height, pos = best
	alpha = Image.new("L", (width, height), 0)
	for i, im in enumerate(images):
		alpha.paste(im, pos[i])
	picture = Image.merge("LA", (Image.new("L", (width, height), 255), alpha))
	texture = "%s/%s.png" % (SUB_DIR, name)
	picture.save(os.path.join(OUT_DIR, texture), optimize=True)

	where = {g[0]: pos[i] for i, g in enumerate(drawn)}
	body = []
	write_metrics(body.append, ascent, descent, unit, glyphs, where, width, height)
	write_block(out, name, texture, default_size, "".join(body))
	return texture, "".join(body)


def write_block(out, name, texture, default_size, body):
	out.write("\tfont \"%s\"\n\t{\n\t\ttexture \"%s\";\n\t\tdefault_size %s;\n%s\t};\n"
		% (name, texture, num(default_size), body))


def write_metrics(write, ascent, descent, unit, glyphs, where, width, height):
	write("\t\tascent %s;\n" % num(ascent/unit))
	write("\t\tdescent %s;\n" % num(-descent/unit))
	for code, im, left, bottom, advance in glyphs:
		if im is None:
			write("\t\tglyph %d { texcoords 0 0 0 0; size 0 0; offset 0 0; advance %s; };\n"
				% (code, num(advance/unit)))
			continue
		x, y = where[code]
		w, h = im.size
		# Texture rows count from the bottom of the picture.
		write("\t\tglyph %d { texcoords %s %s %s %s; size %s %s; offset %s %s; advance %s; };\n" % (
			code, num(x/width), num((height-y-h)/height), num((x+w)/width), num((height-y)/height),
			num(w/unit), num(h/unit), num(left/unit), num((ascent-bottom)/unit), num(advance/unit)))


def main():
	if not os.path.isdir("tools") or not os.path.isdir("data"):
		sys.exit("run from the repository root")
	os.makedirs(os.path.join(OUT_DIR, SUB_DIR), exist_ok=True)
	shutil.copyfile(LICENCE, os.path.join(OUT_DIR, SUB_DIR, "LICENSE-DejaVu.txt"))
	path = os.path.join(OUT_DIR, "00_fonts.data")
	with open(path, "w") as out:
		out.write("/* The user interface's fonts, made by tools/gen_fonts.py from the DejaVu fonts\n"
			"   (licence in fonts/LICENSE-DejaVu.txt). Generated: do not edit. */\n")
		out.write("ui_resources\n{\n")
		made = {}
		for name, face, em, unit, default_size in FONTS:
			made[name] = write_font(out, name, face, em, unit, default_size)
		for name, base, default_size in ALIASES:
			write_block(out, name, made[base][0], default_size, made[base][1])
		out.write("\tdefault_font \"%s\";\n" % FONTS[0][0])
		out.write("};\n")


if __name__ == "__main__":
	main()
