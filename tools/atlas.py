"""Shelf packing of images into one atlas, shared by the generators of the
user interface's fonts and skin."""


def pack(sizes, width, gap):
	"""Places rectangles of the given (w, h) sizes in rows of the given width,
	tallest first, with gap texels between them.  Returns the positions (top
	left, by index) and the height used."""
	order = sorted(range(len(sizes)), key=lambda i: (-sizes[i][1], i))
	pos = {}
	x = y = shelf = 0
	for i in order:
		w, h = sizes[i]
		if x+w > width:
			x = 0
			y += shelf+gap
			shelf = 0
		pos[i] = (x, y)
		x += w+gap
		shelf = max(shelf, h)
	return pos, y+shelf


def power_of_two(n):
	p = 1
	while p < n:
		p *= 2
	return p
