"""The levels of the data pack, drawn as character maps and written as
"level" items to data/data/60_levels.data.

A map row is a string of cells 1.05 units wide, centred on the field; rows
are 1.2 units apart, the first one near the far wall.  A run of one brick
letter makes bricks two cells wide (a lone cell makes a cube):
  r o y g c b v p   normal bricks: red, orange, gold, green, cyan, blue,
                    violet, pearl
  R O Y G C B V P   tough bricks (three hits) in those colours
  #                 steel: a run of four is a bar, two a brick, one a cube
  *                 explosive bricks
  ^                 a bumper (a cube that kicks the ball away)
  . or space        nothing
Bricks placed by hand (tilted, on a second layer, carrying a bonus) follow
the map as extra entries."""

import os

from common import DATA, num

COLOURS = dict(r='red', o='orange', y='gold', g='green', c='cyan', b='blue', v='violet', p='pearl')
CELL = 1.05
ROW = 1.2


class Brick:
    def __init__(self, kind, colour, x, y, layer=0.0, angle=0.0, bonus=None):
        self.kind, self.colour, self.x, self.y = kind, colour, x, y
        self.layer, self.angle, self.bonus = layer, angle, bonus

    def text(self):
        lines = ['\tbrick "%s"' % self.kind, '\t{', '\t\tcolor "%s";' % self.colour,
                 '\t\tposition %s %s;' % (num(self.x), num(self.y))]
        if self.layer:
            lines.append('\t\tlayer %s;' % num(self.layer))
        if self.angle:
            lines.append('\t\tangle %s;' % num(self.angle))
        if self.bonus:
            lines.append('\t\tbonus "%s";' % self.bonus)
        lines.append('\t};')
        return '\n'.join(lines)


def runs(row):
    i = 0
    while i < len(row):
        j = i
        while j < len(row) and row[j] == row[i]:
            j += 1
        yield row[i], i, j - i
        i = j


def pieces(ch, length):
    """Splits a run into brick widths in cells."""
    if ch == '#':
        out = []
        while length >= 4:
            out.append(4)
            length -= 4
        while length >= 2:
            out.append(2)
            length -= 2
        return out + [1] * length
    if ch == '^':
        return [1] * length
    return [2] * (length // 2) + [1] * (length % 2)


def kind_of(ch, width):
    if ch == '#':
        return {4: 'steel bar', 2: 'steel', 1: 'steel cube'}[width], 'steel'
    if ch == '*':
        return 'explosive', 'ember'
    if ch == '^':
        return 'bumper', 'bumper'
    colour = COLOURS[ch.lower()]
    if ch.isupper():
        return ('tough' if width == 2 else 'tough cube'), colour
    return ('normal' if width == 2 else 'cube'), colour


def from_map(rows, height, top_gap=1.6, bonuses=None):
    """Bricks of a map; bonuses maps (row, first cell) to a bonus type."""
    bonuses = bonuses or {}
    bricks = []
    flame = False
    for r, row in enumerate(rows):
        y = height - top_gap - r * ROW
        centre = (len(row) - 1) / 2
        for ch, start, length in runs(row):
            if ch in '. ':
                continue
            cell = start
            for width in pieces(ch, length):
                kind, colour = kind_of(ch, width)
                if ch == '*':
                    colour = 'flame' if flame else 'ember'
                    flame = not flame
                x = (cell + (width - 1) / 2 - centre) * CELL
                bricks.append(Brick(kind, colour, x, y, bonus=bonuses.get((r, cell))))
                cell += width
    return bricks


def ring(kind, colour, count, radius, cx, cy, layer=0.0, turn=0.0):
    """Bricks on a circle, each turned along it."""
    import math
    out = []
    for k in range(count):
        a = 2 * math.pi * k / count
        out.append(Brick(kind, colour, cx + radius * math.cos(a), cy + radius * math.sin(a), layer,
                         math.degrees(a) + 90 + turn))
    return out


class Level:
    def __init__(self, name, title, bricks, size=(20.0, 15.0), gravity=8.0, bonus_chance=0.3):
        self.name, self.title, self.bricks = name, title, bricks
        self.size, self.gravity, self.bonus_chance = size, gravity, bonus_chance

    def text(self):
        head = ['level "%s"' % self.name, '{', '\ttitle "%s";' % self.title,
                '\tsize %s %s;' % (num(self.size[0]), num(self.size[1])),
                '\tgravity %s;' % num(self.gravity), '\tbonus_chance %s;' % num(self.bonus_chance)]
        return '\n'.join(head + [b.text() for b in self.bricks] + ['};'])


# The pull down the table of the first series' opening levels.  A ball is
# launched by tilting the paddle so that it rolls to the low end and then
# swinging that end forward; under a light pull the ball rolls there slowly
# and comes back slowly to be caught, so the first level teaches that with
# room to spare (and its rows span the field, so that a launch rarely misses
# them all), and the next ones rise to the pack's usual 8.
OPENING_GRAVITY = [3.0, 4.0, 5.5, 7.0]


def levels():
    out = []
    add = out.append

    add(Level('first_light', '01 First Light', from_map([
        '',
        '',
        '.bbbbbbbbbbbbbbbb.',
        '.cccccccccccccccc.',
        '.gggggggggggggggg.',
    ], 15), gravity=OPENING_GRAVITY[0], bonus_chance=0.15))

    add(Level('rainbow_arch', '02 Rainbow', from_map([
        '',
        '......rrrrrr......',
        '....oooooooooo....',
        '..yyyyyyyyyyyyyy..',
        'gggggg......gggggg',
        'cccc..........cccc',
        'bb..............bb',
    ], 15), gravity=OPENING_GRAVITY[1], bonus_chance=0.2))

    add(Level('hard_shell', '03 Hard Shell', from_map([
        '',
        '',
        '....RRRRRRRRRR....',
        '....RRyyyyyyRR....',
        '....RRyyyyyyRR....',
        '....RRRRRRRRRR....',
        '',
        'bb..bb......bb..bb',
    ], 15), gravity=OPENING_GRAVITY[2], bonus_chance=0.25))

    add(Level('steel_gates', '04 Steel Gates', from_map([
        'vvvvvvvvvvvvvvvvvv',
        'bbbbbbbbbbbbbbbbbb',
        'cccccccccccccccccc',
        '',
        '####....##....####',
        '',
        '....gg..gg..gg....',
    ], 15), gravity=OPENING_GRAVITY[3], bonus_chance=0.25))

    add(Level('lucky_draw', '05 Lucky Draw', from_map([
        '',
        '........pp........',
        '......vvppvv......',
        '....vvppYYppvv....',
        '..vvppYYooYYppvv..',
        '....vvppYYppvv....',
        '......vvppvv......',
        '........pp........',
    ], 15, bonuses={(4, 8): 'more balls', (1, 8): 'jackpot', (7, 8): 'points', (4, 2): 'magnet', (4, 14): 'extra life'}),
        bonus_chance=0.7))

    add(Level('chain_reaction', '06 Chain Reaction', from_map([
        '',
        'bbbbbbbbbbbbbbbbbb',
        'cc**cccc**cccc**cc',
        'bbbbbbbbbbbbbbbbbb',
        'cccc**cccccc**cccc',
        'bbbbbbbbbbbbbbbbbb',
    ], 15), bonus_chance=0.3))

    add(Level('lightning_pair', '07 Lightning Pair', from_map([
        '',
        'vv..vv..vv..vv..vv',
        '..bb..bb..bb..bb..',
        'vv..vv..vv..vv..vv',
        '..bb..bb..bb..bb..',
        '',
        '#......****......#',
        '#................#',
    ], 15, bonuses={(1, 8): 'link balls', (3, 0): 'more balls', (3, 16): 'link balls'}), bonus_chance=0.35))

    pinwheel = [Brick('steel cube', 'steel', 0.0, 8.6)]
    for k, (colour, angle) in enumerate([('red', 0), ('gold', 90), ('green', 180), ('cyan', 270)]):
        import math
        a = math.radians(angle)
        for d in (1.9, 4.1):
            x = math.cos(a) * d - math.sin(a) * 1.1
            y = 8.6 + math.sin(a) * d + math.cos(a) * 1.1
            pinwheel.append(Brick('normal', colour, x, y, angle=angle))
    pinwheel += ring('cube', 'violet', 12, 5.8, 0.0, 8.6)
    add(Level('pinwheel', '08 Pinwheel', pinwheel, bonus_chance=0.35))

    storeys = from_map([
        '',
        '..GGGGGGGGGGGGGG..',
        '..gggggggggggggg..',
        '..gggggggggggggg..',
        '',
        '..cc..cc..cc..cc..',
    ], 15)
    storeys += [Brick('normal', 'pearl', b.x, b.y, layer=1.0) for b in storeys if b.kind == 'normal' and b.colour == 'green']
    add(Level('two_storeys', '09 Two Storeys', storeys, bonus_chance=0.35))

    add(Level('moonwalk', '10 Moonwalk', from_map([
        '',
        'c.c.c.c.c.c.c.c.c.c',
        '.b.b.b.b.b.b.b.b.b.',
        'c.c.c.c.c.c.c.c.c.c',
        '.b.B.b.b.B.b.b.B.b.',
        'c.c.c.c.c.c.c.c.c.c',
        '',
        '##.......^.......##',
    ], 15, bonuses={(2, 9): 'low gravity', (4, 3): 'ice'}), gravity=5.0, bonus_chance=0.4))

    add(Level('heavy_weather', '11 Heavy Weather', from_map([
        '',
        'RRRRRRRRRRRRRRRRRR',
        'gggggggggggggggggg',
        '..^....^...^....^..',
        'vvvvvvvvvvvvvvvvvv',
        '...**...**...**...',
        'gggggggggggggggggg',
    ], 15, bonuses={(2, 8): 'quake', (6, 0): 'power'}), gravity=11.0, bonus_chance=0.4))

    add(Level('fortress', '12 Fortress', from_map([
        '##################',
        '#.BBBBBBBBBBBBBB.#',
        '#.BB**vvvvvv**BB.#',
        '#.BBvvPPPPPPvvBB.#',
        '#.BB**vvvvvv**BB.#',
        '#.BBBBBBBBBBBBBB.#',
        '####..........####',
    ], 15, bonuses={(3, 8): 'free balls'}), bonus_chance=0.4))

    cathedral = from_map([
        '',
        '..........pppp..........',
        '........PPppppPP........',
        '......vvVVppppVVvv......',
        '....bbbbvvvvvvvvbbbb....',
        '..####bbbb....bbbb####..',
        '..#....cc......cc....#..',
        '',
        '....^..............^....',
    ], 18)
    cathedral += [Brick('normal', 'violet', b.x, b.y, layer=1.0) for b in cathedral if b.kind == 'tough' and b.colour == 'violet']
    cathedral += ring('normal', 'gold', 8, 3.0, 0.0, 5.9)
    add(Level('cathedral', '13 Cathedral', cathedral, size=(24.0, 18.0), gravity=9.0, bonus_chance=0.45))

    finale = from_map([
        '##....##....##....##....',
        'RROOYYGGCCBBVVRROOYYGGCC',
        'rroo**ggccbbvv**ooyyggcc',
        'rrooyyGGccbbvvrrOOyyggcc',
        '....^......**......^....',
        '..pppp..########..pppp..',
        '..P..P............P..P..',
    ], 18, bonuses={(2, 6): 'bonus rain', (3, 12): 'more balls', (6, 2): 'mystery', (6, 18): 'extra life'})
    finale += [Brick('normal', COLOURS['rgbv'[k % 4]], -6.3 + 4.2 * k, 7.0, angle=15 * (k - 1.5))
               for k in range(4)]
    finale += [Brick('cube', 'pearl', b.x, b.y, layer=1.0) for b in finale if b.kind == 'tough' and b.colour == 'gold']
    add(Level('grand_finale', '14 Grand Finale', finale, size=(26.0, 18.0), gravity=10.0, bonus_chance=0.5))
    return out


# The menu's series buttons start these by name.
SERIES = [
    ('first steps', range(0, 7)),
    ('the long night', range(7, 14)),
]


SIZES = {'normal': (2, 1), 'tough': (2, 1), 'explosive': (2, 1), 'steel': (2, 1), 'steel bar': (4, 1)}


def footprint(brick):
    """The corners of a brick on the floor."""
    import math
    w, d = SIZES.get(brick.kind, (1, 1))
    a = math.radians(brick.angle)
    c, s = math.cos(a), math.sin(a)
    return [(brick.x + c * u - s * v, brick.y + s * u + c * v)
            for u, v in ((-w / 2, -d / 2), (w / 2, -d / 2), (w / 2, d / 2), (-w / 2, d / 2))]


def overlap(p, q):
    """Separating-axis test of two convex quads, with a little slack."""
    for poly in (p, q):
        for i in range(4):
            (x1, y1), (x2, y2) = poly[i], poly[(i + 1) % 4]
            nx, ny = y2 - y1, x1 - x2
            a = [nx * x + ny * y for x, y in p]
            b = [nx * x + ny * y for x, y in q]
            length = (nx * nx + ny * ny) ** 0.5
            if max(a) < min(b) + 0.02 * length or max(b) < min(a) + 0.02 * length:
                return False
    return True


def check(level):
    """Bricks must lie inside the field, beyond the barrier in front of the
    paddle, and apart from each other on the same layer."""
    width, height = level.size
    feet = [footprint(b) for b in level.bricks]
    for b, f in zip(level.bricks, feet):
        for x, y in f:
            assert abs(x) < width / 2 and 2.0 < y < height, (level.name, b.kind, b.x, b.y)
    for i in range(len(feet)):
        for j in range(i):
            same_layer = level.bricks[i].layer == level.bricks[j].layer
            assert not (same_layer and overlap(feet[i], feet[j])), (level.name, vars(level.bricks[i]), vars(level.bricks[j]))


def generate():
    all_levels = levels()
    for level in all_levels:
        check(level)
    text = ['// Generated by tools/pack/make_pack.py from the maps in tools/pack/levels.py; do not edit.',
            '// Levels in rising difficulty: each brings in one new thing, the last ones mix them.', '']
    text += [level.text() + '\n' for level in all_levels]
    with open(os.path.join(DATA, '60_levels.data'), 'w') as f:
        f.write('\n'.join(text))
    series = ['// Generated by tools/pack/make_pack.py; do not edit.', '']
    for name, indices in SERIES:
        series.append('series "%s"\n{\n%s\n};\n' % (name, '\n'.join('\tlevel "%s";' % all_levels[i].name for i in indices)))
    with open(os.path.join(DATA, '70_series.data'), 'w') as f:
        f.write('\n'.join(series))
