#!/usr/bin/python3
"""Writes the viewer's built-in images, res/map.bmp and res/redx.bmp.

Both are uncompressed 4-bit Windows bitmaps on the 16-colour palette below.
The map is the plan of the first floor; its room numbers use the system
font's glyph table (src/platform/raster/system_font_glyphs.inc), so they look like
the viewer's own text. Plain Python, no packages:

    /usr/bin/python3 tools/make_images.py [output folder, default res/]
"""

import math
import os
import re
import struct
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

PALETTE = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0),
    (0, 0, 128), (128, 0, 128), (0, 128, 128), (128, 128, 128),
    (192, 192, 192), (255, 0, 0), (0, 255, 0), (255, 255, 0),
    (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
]
BLACK, DARK_GREY, LIGHT_GREY, RED, WHITE = 0, 7, 8, 9, 15


# --- 4-bit BMP -------------------------------------------------------------

def write_bmp(path, width, height, pixels):
    """pixels: palette indices, row by row from the top."""
    row_bytes = ((width * 4 + 31) // 32) * 4
    data = bytearray()
    for y in range(height - 1, -1, -1):  # BMP rows go bottom up
        row = bytearray(row_bytes)
        for x in range(width):
            index = pixels[y * width + x]
            if x % 2 == 0:
                row[x // 2] |= index << 4
            else:
                row[x // 2] |= index
        data += row
    palette = b"".join(struct.pack("<BBBB", b, g, r, 0) for (r, g, b) in PALETTE)
    offset = 14 + 40 + len(palette)
    file_header = struct.pack("<2sIHHI", b"BM", offset + len(data), 0, 0, offset)
    info_header = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 4, 0, len(data),
                              2835, 2835, 16, 16)
    with open(path, "wb") as f:
        f.write(file_header + info_header + palette + bytes(data))


# --- the system font ---------------------------------------------------------

def load_font():
    """The glyph table as {code: (advance, rows)}; None holds the fallback."""
    path = os.path.join(ROOT, "src", "platform", "raster", "system_font_glyphs.inc")
    with open(path) as f:
        entries = re.findall(r"^\{(\d+), \{([^}]*)\}\},", f.read(), re.M)
    if len(entries) != 96:
        sys.exit("make_images: unexpected glyph table in " + path)
    font = {}
    for i, (advance, rows) in enumerate(entries):
        code = 32 + i if i < 95 else None
        font[code] = (int(advance), [int(v, 16) for v in rows.split(",")])
    return font


# --- drawing -----------------------------------------------------------------

class Canvas:
    def __init__(self, width, height, colour):
        self.width = width
        self.height = height
        self.pixels = bytearray([colour]) * (width * height)

    def set(self, x, y, colour):
        if 0 <= x < self.width and 0 <= y < self.height:
            self.pixels[y * self.width + x] = colour

    def get(self, x, y):
        return self.pixels[y * self.width + x]

    def fill(self, x0, y0, x1, y1, colour):
        """Right and bottom exclusive."""
        for y in range(max(y0, 0), min(y1, self.height)):
            base = y * self.width
            for x in range(max(x0, 0), min(x1, self.width)):
                self.pixels[base + x] = colour

    def line(self, x0, y0, x1, y1, colour=BLACK):
        """Both ends drawn."""
        dx, dy = abs(x1 - x0), -abs(y1 - y0)
        sx, sy = (1 if x1 > x0 else -1), (1 if y1 > y0 else -1)
        err = dx + dy
        while True:
            self.set(x0, y0, colour)
            if x0 == x1 and y0 == y1:
                return
            e2 = 2 * err
            if e2 >= dy:
                err += dy
                x0 += sx
            if e2 <= dx:
                err += dx
                y0 += sy

    def arc(self, cx, cy, r, a0, a1, colour=BLACK):
        """Degrees, y down, a0 to a1."""
        steps = max(8, int(abs(a1 - a0) / 90 * r * 3))
        for i in range(steps + 1):
            a = math.radians(a0 + (a1 - a0) * i / steps)
            self.set(cx + round(r * math.cos(a)), cy + round(r * math.sin(a)), colour)

    def text(self, font, x, y, s):
        """Like the viewer: black on an opaque white box, (x, y) its top left."""
        for ch in s:
            advance, rows = font.get(ord(ch), font[None])
            for row in range(16):
                for col in range(advance):
                    ink = (rows[row] >> (15 - col)) & 1
                    self.set(x + col, y + row, BLACK if ink else WHITE)
            x += advance


def text_width(font, s):
    return sum(font.get(ord(ch), font[None])[0] for ch in s)


# --- the floor plan ------------------------------------------------------------

MAP_W, MAP_H = 521, 696
EXT = 5          # exterior wall: two lines with the wall's core between
DOOR = 14        # door leaf


class Plan:
    """Walls are kept as a mask and inked at the end: a wall pixel is black where
    it meets open floor, so thick walls come out as outlines with their core
    shaded, thin ones solid, and door gaps get clean jambs."""

    def __init__(self):
        self.canvas = Canvas(MAP_W, MAP_H, LIGHT_GREY)
        self.inside = bytearray(MAP_W * MAP_H)
        self.wall = bytearray(MAP_W * MAP_H)
        self.windows = []
        self.marks = []  # drawn after the walls: (function, args)

    def _rect(self, mask, x0, y0, x1, y1, value):
        for y in range(max(y0, 0), min(y1, MAP_H)):
            for x in range(max(x0, 0), min(x1, MAP_W)):
                mask[y * MAP_W + x] = value

    def building(self, x0, y0, x1, y1):
        self._rect(self.inside, x0, y0, x1, y1, 1)

    def wall_rect(self, x0, y0, x1, y1):
        self._rect(self.wall, x0, y0, x1, y1, 1)

    def clear(self, x0, y0, x1, y1):
        self._rect(self.wall, x0, y0, x1, y1, 0)

    def exterior_walls(self):
        """Every building pixel within EXT of the outside becomes wall."""
        reach = EXT
        outside = [0 if v else 1 for v in self.inside]
        # an outside pixel within reach along the row, then along the column
        near_row = bytearray(MAP_W * MAP_H)
        for y in range(MAP_H):
            base = y * MAP_W
            for x in range(MAP_W):
                lo, hi = x - reach, x + reach
                if lo < 0 or hi >= MAP_W or any(outside[base + lo:base + hi + 1]):
                    near_row[base + x] = 1
        for y in range(MAP_H):
            for x in range(MAP_W):
                i = y * MAP_W + x
                if not self.inside[i]:
                    continue
                lo, hi = y - reach, y + reach
                if lo < 0 or hi >= MAP_H or any(near_row[yy * MAP_W + x] for yy in range(lo, hi + 1)):
                    self.wall[i] = 1

    def window(self, x0, y0, x1, y1):
        """A window over that stretch of the exterior wall (a box the wall's depth)."""
        self.windows.append((x0, y0, x1, y1))

    # A door: the gap through a wall, the leaf open at right angles to the
    # wall, and its swing. (hx, hy) is the hinge, the first floor pixel by
    # the wall on the side the door opens to; (ax, ay) runs along the wall to
    # the other jamb, (sx, sy) away from the wall into the room.
    def door(self, hx, hy, ax, ay, sx, sy, thickness, width=DOOR):
        xs = [hx + ax * width, hx]
        ys = [hy + ay * width, hy]
        if ax == 0:   # vertical wall: cut across its thickness
            xs += [hx - sx * (thickness + 1)]
        else:
            ys += [hy - sy * (thickness + 1)]
        self.clear(min(xs), min(ys), max(xs) + 1, max(ys) + 1)
        self.marks.append(("leaf", (hx, hy, ax, ay, sx, sy, width)))

    def label(self, font, cx, cy, s):
        self.marks.append(("text", (font, cx, cy, s)))

    def mark(self, kind, *args):
        self.marks.append((kind, args))

    def render(self):
        c = self.canvas
        for y in range(MAP_H):
            for x in range(MAP_W):
                i = y * MAP_W + x
                if not self.inside[i]:
                    continue
                if not self.wall[i]:
                    c.pixels[i] = WHITE
                    continue
                edge = False
                for nx, ny in ((x - 1, y), (x + 1, y), (x, y - 1), (x, y + 1)):
                    if not (0 <= nx < MAP_W and 0 <= ny < MAP_H):
                        edge = True
                    else:
                        j = ny * MAP_W + nx
                        if not self.inside[j] or not self.wall[j]:
                            edge = True
                c.pixels[i] = BLACK if edge else DARK_GREY
        for (x0, y0, x1, y1) in self.windows:
            # glazing: the wall's core opened up, a pane line down its middle
            for y in range(y0, y1):
                for x in range(x0, x1):
                    if c.get(x, y) == DARK_GREY:
                        c.set(x, y, WHITE)
            if x1 - x0 > y1 - y0:
                mid = (y0 + y1) // 2
                c.line(x0, mid, x1 - 1, mid)
                c.line(x0, y0, x0, y1 - 1)
                c.line(x1 - 1, y0, x1 - 1, y1 - 1)
            else:
                mid = (x0 + x1) // 2
                c.line(mid, y0, mid, y1 - 1)
                c.line(x0, y0, x1 - 1, y0)
                c.line(x0, y1 - 1, x1 - 1, y1 - 1)
        for kind, args in self.marks:
            if kind == "leaf":
                hx, hy, ax, ay, sx, sy, width = args
                c.line(hx, hy, hx + sx * width, hy + sy * width)
                a_swing = math.degrees(math.atan2(sy, sx))
                a_wall = math.degrees(math.atan2(ay, ax))
                if a_wall - a_swing > 180:
                    a_wall -= 360
                if a_swing - a_wall > 180:
                    a_wall += 360
                c.arc(hx, hy, width, a_swing, a_wall)
            elif kind == "text":
                font, cx, cy, s = args
                w = text_width(font, s)
                c.text(font, cx - w // 2, cy - 8, s)
            elif kind == "line":
                c.line(*args)
            elif kind == "rect":
                x0, y0, x1, y1 = args
                c.line(x0, y0, x1, y0)
                c.line(x1, y0, x1, y1)
                c.line(x1, y1, x0, y1)
                c.line(x0, y1, x0, y0)
            elif kind == "arc":
                c.arc(*args)
        return c


def side_rooms(p, font, walls, first, span, label_x, door, window):
    """A row of rooms between the west or east exterior wall and its corridor,
    numbered from `first` from the north. `walls`: the y of the walls between
    them from the north, both ends included; `span`: the x the walls between
    them reach across; `door`: the x of the doors' hinges on the corridor wall
    and the side their leaves swing to (-1 west, 1 east); `window`: the x the
    windows in the exterior wall cover. The first room's door is at its south
    end, the others' at their north end, each hinged low, opening into the
    room."""
    for y in walls[1:-1]:
        p.wall_rect(span[0], y, span[1], y + 1)
    for i in range(len(walls) - 1):
        top, bottom = walls[i] + (0 if i == 0 else 1), walls[i + 1]
        p.label(font, label_x, (top + bottom) // 2, str(first + i))
        door_top = bottom - 8 - DOOR if i == 0 else top + 8
        p.door(door[0], door_top + DOOR, 0, -1, door[1], 0, 2)
        p.window(window[0], top + 16, window[1], bottom - 16)


def stair_treads(p, start, end, flights, vertical):
    """The treads of a stair's two flights, either side of the wall between
    them from `start` to `end`: one every 7 px from `start` across each flight
    (`flights`: where each reaches, from and to), and one across both at
    `end`. Vertical lines for a stair that runs east-west."""
    def tread(at, low, high):
        if vertical:
            p.mark("line", at, low, at, high)
        else:
            p.mark("line", low, at, high, at)
    for at in range(start, end + 1, 7):
        for low, high in flights:
            tread(at, low, high)
    tread(end, flights[0][0], flights[-1][1])


def walking_line(p, points):
    """A stair's walking line through the points, up to an arrowhead at the
    last; its last leg runs straight north, south, east or west."""
    for (x0, y0), (x1, y1) in zip(points, points[1:]):
        p.mark("line", x0, y0, x1, y1)
    (x0, y0), (x, y) = points[-2], points[-1]
    back_x, back_y = (x0 > x) - (x0 < x), (y0 > y) - (y0 < y)   # one step back along it
    for side in (-1, 1):
        p.mark("line", x, y, x + 4 * (back_x or side), y + 4 * (back_y or side))


def make_map(font):
    p = Plan()

    # Outline: the main block and the entrance wing on its south side.
    p.building(16, 20, 505, 604)
    p.building(137, 600, 385, 676)
    p.exterior_walls()
    p.clear(142, 596, 380, 610)  # the lobby runs on into the wing

    # Corridor walls (2 px): a ring round the core.
    p.wall_rect(140, 130, 142, 599)      # west corridor, room side
    p.wall_rect(379, 130, 381, 599)      # east corridor, room side
    p.wall_rect(140, 130, 381, 132)      # north corridor, room side
    p.wall_rect(141, 25, 142, 130)       # 101 | 108
    p.wall_rect(379, 25, 380, 130)       # 110 | 111
    p.wall_rect(178, 168, 343, 170)      # core
    p.wall_rect(178, 168, 180, 502)
    p.wall_rect(341, 168, 343, 502)
    p.wall_rect(178, 500, 343, 502)

    # West rooms, 101-107 from the north. The corner rooms reach down past
    # the north corridor, so that they too have their door on a corridor.
    side_rooms(p, font, walls=[25, 168, 240, 312, 384, 456, 528, 599], first=101, span=(21, 140), label_x=80,
               door=(139, -1), window=(16, 21))
    # North rooms, 108-110 from the west.
    north = [142, 221, 300, 379]
    for x in north[1:-1]:
        p.wall_rect(x, 25, x + 1, 130)
    for i in range(3):
        left, right = north[i] + (0 if i == 0 else 1), north[i + 1]
        p.label(font, (left + right) // 2, 72, str(108 + i))
        p.door(right - 8 - DOOR, 129, 1, 0, 0, -1, 2)
        p.window(left + 14, 20, right - 14, 25)
    p.window(30, 20, 126, 25)      # 101 has windows on two sides
    p.window(395, 20, 491, 25)     # and so has 111
    # East rooms, 111-116 from the north, then the east stair.
    side_rooms(p, font, walls=[25, 168, 238, 308, 378, 448, 517], first=111, span=(381, 500), label_x=441,
               door=(381, 1), window=(500, 505))
    p.window(30, 599, 126, 604)    # 107, south side
    p.window(395, 599, 491, 604)   # east stair

    # East stair: floor landing by the door, two flights, half landing.
    p.wall_rect(381, 517, 500, 519)
    p.door(381, 524 + DOOR, 0, -1, 1, 0, 2)
    p.wall_rect(414, 557, 476, 559)           # between the flights
    stair_treads(p, 414, 476, [(519, 556), (559, 598)], vertical=True)
    walking_line(p, [(398, 578), (487, 578), (487, 538), (420, 538)])

    # Core: stair, server room, toilets, meeting room, lifts.
    p.wall_rect(260, 170, 262, 290)           # stair | server room
    p.wall_rect(180, 290, 341, 292)
    p.door(223, 170, 1, 0, 0, 1, 2)           # stair door from the north corridor
    p.wall_rect(219, 204, 221, 266)           # between the flights
    stair_treads(p, 204, 266, [(182, 218), (222, 259)], vertical=False)
    walking_line(p, [(200, 186), (200, 278), (240, 278), (240, 212)])
    p.label(font, 301, 230, "117")
    p.door(340, 250, 0, -1, -1, 0, 2)         # server room from the east corridor
    for y in range(186, 276, 14):             # racks
        p.mark("rect", 266, y, 284, y + 9)

    # Toilets, each with three cubicles along the core's middle wall and a
    # counter of basins.
    p.wall_rect(260, 292, 262, 380)
    p.wall_rect(180, 380, 341, 382)
    for x0, x1, hinge_x, sx in ((180, 260, 180, 1), (262, 341, 340, -1)):
        if sx > 0:
            front, back = x1 - 40, x1 - 1
        else:
            front, back = x0 + 39, x0
        for y in (321, 350):
            p.mark("line", front, y, back, y)
        for top, bottom in ((292, 320), (322, 349), (351, 379)):
            p.mark("line", front, top, front, top + 4)
            p.mark("line", front, bottom - 9, front, bottom)
            bowl = back - 11 * sx
            mid = (top + bottom) // 2
            p.mark("rect", min(bowl, bowl + 6 * sx), mid - 4, max(bowl, bowl + 6 * sx), mid + 4)
        p.door(hinge_x, 300 + DOOR, 0, -1, sx, 0, 2)
        counter = x0 + 4 if sx > 0 else x1 - 13
        p.mark("rect", counter, 348, counter + 8, 376)
        p.label(font, (x0 + x1) // 2 - sx * 20, 332, "WC")
    # Meeting room 118 with its table.
    p.wall_rect(180, 456, 341, 458)
    p.door(180, 392 + DOOR, 0, -1, 1, 0, 2)
    p.door(340, 392 + DOOR, 0, -1, -1, 0, 2)
    p.mark("rect", 214, 396, 306, 426)
    p.label(font, 260, 441, "118")

    # Lifts and a riser off the lobby.
    p.wall_rect(220, 458, 222, 500)
    p.wall_rect(259, 458, 261, 500)
    p.wall_rect(298, 458, 300, 500)
    for x0, x1 in ((222, 259), (261, 298)):
        p.clear(x0 + 9, 500, x1 - 9, 502)
        p.mark("line", x0 + 4, 462, x1 - 5, 496)
        p.mark("line", x1 - 5, 462, x0 + 4, 496)
    p.door(180, 498, 0, -1, 1, 0, 2)
    p.label(font, 200, 470, "119")
    p.door(340, 498, 0, -1, -1, 0, 2)
    p.label(font, 320, 470, "120")

    # Lobby and entrance: reception desk, double doors.
    p.mark("rect", 212, 560, 308, 572)
    p.mark("line", 212, 572, 212, 586)
    p.mark("line", 218, 572, 218, 586)
    p.mark("line", 212, 586, 218, 586)
    p.label(font, 260, 540, "LOBBY")
    p.door(239, 670, 1, 0, 0, -1, EXT, 21)
    p.door(282, 670, -1, 0, 0, -1, EXT, 21)
    p.wall_rect(222, 636, 223, 671)           # draught lobby, inner doors
    p.wall_rect(299, 636, 300, 671)
    p.wall_rect(222, 636, 300, 637)
    p.door(243, 635, 1, 0, 0, -1, 1, 17)
    p.door(278, 635, -1, 0, 0, -1, 1, 17)
    p.window(137, 616, 142, 660)
    p.window(380, 616, 385, 660)
    for x0 in (150, 330):
        p.window(x0, 671, x0 + 40, 676)

    return p.render()


def make_mark():
    rows = ["RRWRR", "RRWRR", "WRRRW", "WRRRW", "RRWRR", "RRWRR"]
    return [RED if ch == "R" else WHITE for row in rows for ch in row]


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "res")
    canvas = make_map(load_font())
    write_bmp(os.path.join(out, "map.bmp"), canvas.width, canvas.height, canvas.pixels)
    write_bmp(os.path.join(out, "redx.bmp"), 5, 6, make_mark())


if __name__ == "__main__":
    main()
