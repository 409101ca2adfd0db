#!/usr/bin/python3
"""Draws the user interface's skin: one atlas image of nine-slice graphics,
data/data/skin/skin.png, and their "graphic" blocks in data/data/10_skin.data.

Every graphic is drawn four times larger and scaled down, which smooths the
rounded corners.  The middle band of each image is a plain colour, so it
stretches without showing seams; borders are at least as wide as the corners.
The files are committed; the game needs neither this script nor its package.

Needs python3-pil (Debian package).

Usage: tools/gen_skin.py   (run from the repository root)
"""

import os
import sys

from PIL import Image, ImageChops, ImageDraw, ImageFilter

import atlas

OUT_DIR = "data/data"
TEXTURE = "skin/skin.png"
SS = 4  # supersampling factor
GAP = 2  # transparent texels between two graphics of the atlas
# Item names are shared by every kind of toolkit resource; graphics take a
# prefix so that they never meet the styles named after widget classes.
PREFIX = "skin_"

# The palette: a dark night-blue base, light borders, one accent for hover and focus.
BASE = (16, 20, 31)
LINE = (128, 146, 186)
ACCENT = (64, 184, 255)
WHITE = (255, 255, 255)


def rgba(c, a):
	return c[:3]+(a,)


def lerp(a, b, t):
	return tuple(int(round(x+(y-x)*t)) for x, y in zip(a, b))


class Canvas:
	"""A supersampled RGBA image; coordinates are in final pixels."""

	def __init__(self, w, h):
		self.w, self.h = w, h
		self.im = Image.new("RGBA", (w*SS, h*SS), (0, 0, 0, 0))

	def layer(self):
		return Image.new("RGBA", self.im.size, (0, 0, 0, 0))

	def over(self, layer):
		self.im = Image.alpha_composite(self.im, layer)

	def rrect(self, box, radius, fill=None, outline=None, width=1):
		layer = self.layer()
		x0, y0, x1, y1 = box
		ImageDraw.Draw(layer).rounded_rectangle(
			(x0*SS, y0*SS, x1*SS-1, y1*SS-1), radius*SS, fill=fill, outline=outline, width=width*SS)
		self.over(layer)

	def gradient_rrect(self, box, radius, top, bottom):
		"""A rounded rectangle filled with a vertical gradient."""
		x0, y0, x1, y1 = box
		mask = Image.new("L", self.im.size, 0)
		ImageDraw.Draw(mask).rounded_rectangle((x0*SS, y0*SS, x1*SS-1, y1*SS-1), radius*SS, fill=255)
		grad = self.layer()
		d = ImageDraw.Draw(grad)
		for y in range(y0*SS, y1*SS):
			d.line((0, y, self.im.size[0], y), fill=lerp(top, bottom, (y-y0*SS)/max(1, (y1-y0)*SS-1)))
		layer = self.layer()
		layer.paste(grad, (0, 0), ImageChops.multiply(mask, grad.getchannel("A")))
		self.over(layer)

	def shadow(self, box, radius, blur, alpha, dy=0):
		"""A soft dark shadow around a rounded rectangle, kept out of its inside."""
		x0, y0, x1, y1 = box
		body = Image.new("L", self.im.size, 0)
		ImageDraw.Draw(body).rounded_rectangle((x0*SS, y0*SS, x1*SS-1, y1*SS-1), radius*SS, fill=255)
		soft = Image.new("L", self.im.size, 0)
		ImageDraw.Draw(soft).rounded_rectangle(
			(x0*SS, (y0+dy)*SS, x1*SS-1, (y1+dy)*SS-1), radius*SS, fill=alpha)
		soft = soft.filter(ImageFilter.GaussianBlur(blur*SS))
		soft = ImageChops.multiply(soft, ImageChops.invert(body))
		layer = Image.new("RGBA", self.im.size, (0, 0, 0, 255))
		layer.putalpha(soft)
		self.over(layer)

	def glow(self, box, color, blur, alpha):
		x0, y0, x1, y1 = box
		soft = Image.new("L", self.im.size, 0)
		ImageDraw.Draw(soft).ellipse((x0*SS, y0*SS, x1*SS-1, y1*SS-1), fill=alpha)
		soft = soft.filter(ImageFilter.GaussianBlur(blur*SS))
		layer = Image.new("RGBA", self.im.size, rgba(color, 255))
		layer.putalpha(soft)
		self.over(layer)

	def top_light(self, box, radius, alpha):
		"""A thin light line inside the top edge, as if lit from above."""
		x0, y0, x1, y1 = box
		layer = self.layer()
		ImageDraw.Draw(layer).line(((x0+radius)*SS, (y0+1)*SS+SS//2, (x1-radius)*SS, (y0+1)*SS+SS//2),
			fill=(255, 255, 255, alpha), width=SS)
		self.over(layer)

	def ellipse(self, box, fill=None, outline=None, width=1):
		layer = self.layer()
		x0, y0, x1, y1 = box
		ImageDraw.Draw(layer).ellipse((x0*SS, y0*SS, x1*SS-1, y1*SS-1), fill=fill, outline=outline, width=width*SS)
		self.over(layer)

	def polygon(self, points, fill):
		layer = self.layer()
		ImageDraw.Draw(layer).polygon([(x*SS, y*SS) for x, y in points], fill=fill)
		self.over(layer)

	def polyline(self, points, fill, width):
		layer = self.layer()
		d = ImageDraw.Draw(layer)
		pts = [(x*SS, y*SS) for x, y in points]
		d.line(pts, fill=fill, width=int(width*SS), joint="curve")
		r = width*SS/2
		for x, y in pts:
			d.ellipse((x-r, y-r, x+r, y+r), fill=fill)
		self.over(layer)

	def image(self):
		return self.im.resize((self.w, self.h), Image.LANCZOS)


class Graphic:
	def __init__(self, name, image, border, shadow=(0, 0, 0, 0)):
		self.name = name
		self.image = image
		self.border = border  # top, right, bottom, left
		self.shadow = shadow


def panel(name, fill_alpha, line_alpha, radius=8, shadow=8):
	size = 48+2*shadow
	c = Canvas(size, size)
	box = (shadow, shadow, size-shadow, size-shadow)
	if shadow:
		c.shadow(box, radius, shadow/2.5, 150, dy=2)
	c.rrect(box, radius, fill=rgba(BASE, fill_alpha))
	c.rrect(box, radius, outline=rgba(LINE, line_alpha))
	c.top_light(box, radius, 22)
	b = shadow+radius+4
	return Graphic(name, c.image(), (b, b, b, b), (shadow, shadow, shadow, shadow))


def button(name, top, bottom, line, highlight=48):
	c = Canvas(32, 32)
	c.gradient_rrect((0, 0, 32, 32), 6, top, bottom)
	c.rrect((0, 0, 32, 32), 6, outline=line)
	c.top_light((0, 0, 32, 32), 6, highlight)
	return Graphic(name, c.image(), (10, 10, 10, 10))


def field(name, line):
	c = Canvas(24, 24)
	c.rrect((0, 0, 24, 24), 4, fill=(6, 8, 14, 236))
	c.rrect((0, 0, 24, 24), 4, outline=line)
	return Graphic(name, c.image(), (6, 6, 6, 6))


def check(name, on, hover):
	c = Canvas(20, 20)
	line = ACCENT+(255,) if hover else LINE+(255,)
	if on:
		c.rrect((0, 0, 20, 20), 4, fill=lerp(ACCENT, (20, 60, 100), 0.35)+(255,), outline=line)
		c.polyline([(4.8, 10.4), (8.4, 14), (15.2, 6.2)], WHITE+(255,), 2.4)
	else:
		c.rrect((0, 0, 20, 20), 4, fill=(6, 8, 14, 236), outline=line)
	return Graphic(name, c.image(), (0, 0, 0, 0))


def lamp(name, on):
	c = Canvas(24, 24)
	if on:
		c.glow((2, 2, 22, 22), (90, 230, 130), 2.5, 200)
		c.ellipse((4, 4, 20, 20), fill=(120, 240, 150, 255), outline=(210, 255, 220, 255))
		c.ellipse((7, 6, 13, 11), fill=(255, 255, 255, 150))
	else:
		c.ellipse((4, 4, 20, 20), fill=(34, 42, 58, 255), outline=LINE+(255,))
	return Graphic(name, c.image(), (0, 0, 0, 0), (4, 4, 4, 4))


def knob(name, w, h, top, bottom, line):
	c = Canvas(w, h)
	r = min(w, h)//2-1
	c.gradient_rrect((0, 0, w, h), r, top, bottom)
	c.rrect((0, 0, w, h), r, outline=line)
	return Graphic(name, c.image(), (0, 0, 0, 0))


def track(name, w, h):
	c = Canvas(w, h)
	r = min(w, h)//2
	c.rrect((0, 0, w, h), r, fill=(0, 0, 0, 150), outline=(70, 84, 112, 255))
	if w > h:
		return Graphic(name, c.image(), (0, r+1, 0, r+1))
	return Graphic(name, c.image(), (r+1, 0, r+1, 0))


def arrow(name):
	c = Canvas(10, 6)
	c.polygon([(0, 0), (10, 0), (5, 6)], (220, 228, 245, 255))
	return Graphic(name, c.image(), (0, 0, 0, 0))


def cursor(name):
	c = Canvas(2, 4)
	c.rrect((0, 0, 2, 4), 0, fill=rgba(ACCENT, 255))
	return Graphic(name, c.image(), (0, 0, 0, 0))


def plain(name, w, h, color, radius, border):
	c = Canvas(w, h)
	c.rrect((0, 0, w, h), radius, fill=color)
	return Graphic(name, c.image(), (border, border, border, border))


def rule(name):
	"""A line that fades out towards both ends, stretched under titles."""
	im = Image.new("RGBA", (64, 2), (0, 0, 0, 0))
	for x in range(64):
		t = 1-abs((x+0.5)/32-1)
		a = int(round(255*min(1, t*2.2)))
		im.putpixel((x, 0), rgba(ACCENT, a))
		im.putpixel((x, 1), rgba(ACCENT, a//3))
	return Graphic(name, im, (0, 0, 0, 0))


# Images stretched over a whole widget keep a border of a texel or two at
# their stretched ends: drawn one to one, it keeps the texture's filtering
# from fading the picture out towards its neighbours in the atlas.

def stripes(name, rows, texels=16):
	"""Alternate shading of table rows: one stripe per row, stretched as a
	whole; tall stripes keep their edges sharp when stretched."""
	im = Image.new("RGBA", (8, texels*rows), (0, 0, 0, 0))
	for y in range(0, texels*rows, 2*texels):
		for x in range(8):
			for dy in range(texels):
				im.putpixel((x, y+dy), (255, 255, 255, 16))
	return Graphic(name, im, (0, 2, 0, 2))


def line(name):
	"""A plain thin line, stretched along its length."""
	im = Image.new("RGBA", (8, 1), rgba(LINE, 150))
	return Graphic(name, im, (0, 2, 0, 2))


def backdrop(name):
	"""The menus' background: a night-blue glow falling off to near black."""
	w, h = 64, 64
	im = Image.new("RGBA", (w, h))
	for y in range(h):
		for x in range(w):
			dx = (x+0.5)/w-0.5
			dy = (y+0.5)/h-0.3
			t = min(1, (dx*dx*1.4+dy*dy*1.8)**0.5*1.6)
			im.putpixel((x, y), lerp((30, 44, 78), (8, 10, 17), t)+(255,))
	return Graphic(name, im, (1, 1, 1, 1))


def graphics():
	return [
		panel("panel", 210, 150),
		panel("dialog", 236, 190),
		plain("hud", 24, 24, (8, 10, 18, 150), 8, 9),
		button("button", (52, 64, 94), (34, 42, 64), LINE+(255,)),
		button("button_hover", (62, 84, 122), (42, 56, 86), ACCENT+(255,)),
		button("button_active", (28, 110, 170), (20, 78, 124), lerp(ACCENT, WHITE, 0.3)+(255,), 10),
		field("field", (84, 98, 130, 255)),
		field("field_focus", ACCENT+(255,)),
		plain("selection", 16, 16, rgba(ACCENT, 112), 3, 4),
		cursor("cursor"),
		check("check_off", False, False),
		check("check_off_hover", False, True),
		check("check_on", True, False),
		check("check_on_hover", True, True),
		lamp("lamp_off", False),
		lamp("lamp_on", True),
		track("vtrack", 8, 24),
		track("htrack", 24, 8),
		knob("vknob", 12, 28, (92, 106, 138), (64, 76, 104), (150, 166, 200)),
		knob("vknob_hover", 12, 28, (104, 138, 180), (70, 98, 140), ACCENT),
		knob("vknob_active", 12, 28, (70, 180, 250), (40, 120, 190), (200, 236, 255)),
		knob("hknob", 14, 22, (92, 106, 138), (64, 76, 104), (150, 166, 200)),
		knob("hknob_hover", 14, 22, (104, 138, 180), (70, 98, 140), ACCENT),
		knob("hknob_active", 14, 22, (70, 180, 250), (40, 120, 190), (200, 236, 255)),
		arrow("arrow_down"),
		rule("rule"),
		line("line"),
		stripes("stripes_10", 10),
		backdrop("backdrop"),
	]


def main():
	if not os.path.isdir("tools") or not os.path.isdir("data"):
		sys.exit("run from the repository root")
	items = graphics()
	width = 256
	pos, used = atlas.pack([g.image.size for g in items], width, GAP)
	height = atlas.power_of_two(used)
	picture = Image.new("RGBA", (width, height), (0, 0, 0, 0))
	for i, g in enumerate(items):
		picture.paste(g.image, pos[i])
	os.makedirs(os.path.join(OUT_DIR, os.path.dirname(TEXTURE)), exist_ok=True)
	picture.save(os.path.join(OUT_DIR, TEXTURE), optimize=True)

	with open(os.path.join(OUT_DIR, "10_skin.data"), "w") as out:
		out.write("/* The user interface's skin, drawn by tools/gen_skin.py. Generated: do not edit. */\n")
		out.write("ui_resources\n{\n")
		for i, g in enumerate(items):
			x, y = pos[i]
			w, h = g.image.size
			out.write("\tgraphic \"%s%s\"\n\t{\n" % (PREFIX, g.name))
			out.write("\t\ttexture \"%s\";\n" % TEXTURE)
			# Slices count their rows from the bottom of the picture.
			out.write("\t\tslice %d %d %d %d;\n" % (x, height-y-h, w, h))
			for word, sides in (("border", g.border), ("shadow", g.shadow)):
				if any(sides):
					out.write("\t\t%s { top %d; right %d; bottom %d; left %d; };\n" % ((word,)+sides))
			out.write("\t};\n")
		out.write("};\n")


if __name__ == "__main__":
	main()
