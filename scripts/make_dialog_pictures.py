#!/usr/bin/env python3
"""Draws the pictures of the model pages (support types, coordinate systems, one-way elements) as
SVG files in resources/BVDialog/pictures/<name>.svg, on a 120 x 120 grid, from a few shared parts.
Run it from the top of the tree after changing a drawing, then list new files in BVDialog.qrc:

    python3 scripts/make_dialog_pictures.py
"""
import math
import os

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources", "BVDialog", "pictures")

INK = "#37474f"
MEMBER = "#2f4f6f"
NODE = "#c62828"
GROUND = "#6d4c41"
AXIS = "#1565c0"
POINT = "#d32f2f"
PAPER = "#ffffff"


def svg(*parts):
    body = "\n  ".join(p for p in parts if p)
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="120" height="120" viewBox="0 0 120 120">\n  '
            f'<rect x="0" y="0" width="120" height="120" fill="{PAPER}"/>\n  ' + body + "\n</svg>\n")


def line(x1, y1, x2, y2, colour=INK, width=2.0, dash=None):
    d = f' stroke-dasharray="{dash}"' if dash else ""
    return (f'<line x1="{x1:.1f}" y1="{y1:.1f}" x2="{x2:.1f}" y2="{y2:.1f}" stroke="{colour}" '
            f'stroke-width="{width}" stroke-linecap="round"{d}/>')


def poly(points, stroke=INK, fill="none", width=2.0):
    pts = " ".join(f"{x:.1f},{y:.1f}" for x, y in points)
    return f'<polygon points="{pts}" stroke="{stroke}" fill="{fill}" stroke-width="{width}" stroke-linejoin="round"/>'


def polyline(points, stroke=INK, width=2.0):
    pts = " ".join(f"{x:.1f},{y:.1f}" for x, y in points)
    return f'<polyline points="{pts}" stroke="{stroke}" fill="none" stroke-width="{width}" stroke-linejoin="round"/>'


def circle(cx, cy, r, fill=NODE, stroke=None):
    s = f' stroke="{stroke}" stroke-width="1.5"' if stroke else ""
    return f'<circle cx="{cx:.1f}" cy="{cy:.1f}" r="{r}" fill="{fill}"{s}/>'


def text(x, y, s, size=12, colour=INK, anchor="middle", italic=False):
    style = ' font-style="italic"' if italic else ""
    return (f'<text x="{x:.1f}" y="{y:.1f}" font-family="sans-serif" font-size="{size}" fill="{colour}" '
            f'text-anchor="{anchor}"{style}>{s}</text>')


def arrow(x1, y1, x2, y2, colour=AXIS, width=2.0, head=7):
    a = math.atan2(y2 - y1, x2 - x1)
    p1 = (x2 - head * math.cos(a - 0.4), y2 - head * math.sin(a - 0.4))
    p2 = (x2 - head * math.cos(a + 0.4), y2 - head * math.sin(a + 0.4))
    return line(x1, y1, x2, y2, colour, width) + poly([(x2, y2), p1, p2], colour, colour, 1)


# --- supports: a node at (60, 50) with a member rising to the upper left

def hatch(x1, x2, y, down=True):
    parts = [line(x1, y, x2, y, GROUND, 2.5)]
    x = x1 + 4
    while x < x2:
        parts.append(line(x, y, x - 6, y + (7 if down else -7), GROUND, 1.2))
        x += 8
    return "".join(parts)


def wall(x, y1, y2):
    parts = [line(x, y1, x, y2, GROUND, 2.5)]
    y = y1 + 4
    while y < y2:
        parts.append(line(x, y, x - 7, y + 6, GROUND, 1.2))
        y += 8
    return "".join(parts)


def node(space=False):
    parts = [line(60, 50, 22, 14, MEMBER, 4)]
    if space:
        parts.append(line(60, 50, 100, 28, MEMBER, 4))
    parts.append(circle(60, 50, 5))
    return "".join(parts)


def label(s):
    return text(60, 114, s, 11)


def free(space):
    return node(space)


def pin(space):
    return node(space) + poly([(60, 55), (48, 76), (72, 76)], INK, "#eceff1") + hatch(40, 82, 78)


def fixed(space):
    return (node(space) + poly([(44, 55), (76, 55), (76, 66), (44, 66)], INK, "#b0bec5") + hatch(38, 84, 68))


def roll_x(space):
    # moves along X, held in Y
    return (node(space) + poly([(60, 55), (48, 72), (72, 72)], INK, "#eceff1") + circle(52, 76, 3.5, PAPER, INK)
            + circle(68, 76, 3.5, PAPER, INK) + hatch(40, 82, 81) + arrow(80, 88, 100, 88, AXIS, 1.5, 5)
            + arrow(40, 88, 20, 88, AXIS, 1.5, 5))


def roll_y(space):
    # moves along Y, held in X
    return (node(space) + poly([(65, 50), (82, 38), (82, 62)], INK, "#eceff1") + circle(86, 42, 3.5, PAPER, INK)
            + circle(86, 58, 3.5, PAPER, INK) + wall(96, 28, 74) + arrow(104, 70, 104, 92, AXIS, 1.5, 5)
            + arrow(104, 30, 104, 10, AXIS, 1.5, 5))


def guide_x(space):
    # slides along X without turning
    return (node(space) + poly([(50, 55), (70, 55), (70, 66), (50, 66)], INK, "#b0bec5")
            + circle(54, 70, 3.5, PAPER, INK) + circle(66, 70, 3.5, PAPER, INK) + hatch(36, 86, 75)
            + arrow(80, 84, 100, 84, AXIS, 1.5, 5))


def guide_y(space):
    return (node(space) + poly([(66, 40), (77, 40), (77, 60), (66, 60)], INK, "#b0bec5")
            + circle(81, 44, 3.5, PAPER, INK) + circle(81, 56, 3.5, PAPER, INK) + wall(90, 26, 74)
            + arrow(100, 70, 100, 92, AXIS, 1.5, 5))


def other(space):
    return node(space) + text(60, 90, "?", 30, GROUND)


SUPPORTS = {
    "2DT": [("FREE", free), ("PIN", pin), ("ROLLX", roll_x), ("ROLLY", roll_y), ("OTHER", other)],
    "2DF": [("FREE", free), ("PIN", pin), ("FIX", fixed), ("ROLLX", roll_x), ("ROLLY", roll_y),
            ("GUIDEX", guide_x), ("GUIDEY", guide_y), ("OTHER", other)],
    "3DT": [("FREE", free), ("PIN", pin), ("OTHER", other)],
    "3DF": [("FREE", free), ("PIN", pin), ("FIX", fixed), ("OTHER", other)],
}


# --- coordinate systems: origin at (30, 90)

O = (30, 90)


def axes(space):
    parts = [arrow(O[0], O[1], 110, O[1]), text(110, O[1] + 14, "X", 11, AXIS),
             arrow(O[0], O[1], O[0], 12), text(O[0] - 10, 16, "Y", 11, AXIS)]
    if space:
        parts += [arrow(O[0], O[1], 8, 112), text(14, 116, "Z", 11, AXIS, "start")]
    return "".join(parts)


def cartesian(space):
    px, py = 86, 40
    parts = [axes(space), line(px, py, px, O[1], INK, 1.2, "4,3"), line(px, py, O[0], py, INK, 1.2, "4,3")]
    if space:
        qx, qy = px - 14, py + 14
        parts += [line(px, py, qx, qy, INK, 1.2, "4,3"), circle(qx, qy, 4, POINT)]
    else:
        parts.append(circle(px, py, 4, POINT))
    parts += [text(px, O[1] + 14, "x", 11, INK, italic=True), text(O[0] - 8, py + 4, "y", 11, INK, italic=True)]
    return "".join(parts)


def polar(space):
    r, t = 62, math.radians(50)
    px, py = O[0] + r * math.cos(t), O[1] - r * math.sin(t)
    parts = [axes(space), line(O[0], O[1], px, py, INK, 1.5),
             f'<path d="M {O[0] + 24:.1f} {O[1]:.1f} A 24 24 0 0 0 {O[0] + 24 * math.cos(t):.1f} '
             f'{O[1] - 24 * math.sin(t):.1f}" stroke="{POINT}" fill="none" stroke-width="1.5"/>',
             text(O[0] + 32, O[1] - 8, "θ", 12, POINT), text((O[0] + px) / 2 - 8, (O[1] + py) / 2, "r", 12, INK, italic=True)]
    if space:
        parts += [line(px, py, px, py - 26, INK, 1.2, "4,3"), circle(px, py - 26, 4, POINT),
                  text(px + 8, py - 12, "z", 11, INK, "start", True)]
    else:
        parts.append(circle(px, py, 4, POINT))
    return "".join(parts)


def spherical(space):
    r, t = 66, math.radians(38)
    px, py = O[0] + r * math.cos(t), O[1] - r * math.sin(t) - 20
    parts = [axes(True), line(O[0], O[1], px, py, INK, 1.5), circle(px, py, 4, POINT),
             line(px, py, px, O[1] - 20, INK, 1.2, "4,3"), line(O[0], O[1], px, O[1] - 20, INK, 1.2, "4,3"),
             text(O[0] + 36, O[1] - 6, "θ", 12, POINT), text(O[0] + 10, O[1] - 34, "φ", 12, POINT),
             text((O[0] + px) / 2 - 6, (O[1] + py) / 2 - 4, "ρ", 12, INK)]
    return "".join(parts)


# --- one-way behaviour: force against elongation

def diagram(kind):
    cx, cy = 60, 58
    parts = [arrow(14, cy, 108, cy, INK, 1.2, 5), arrow(cx, 104, cx, 12, INK, 1.2, 5),
             text(106, cy + 14, "δ", 12, INK, "end"), text(cx + 6, 20, "F", 12, INK, "start", True)]
    if kind == "ELASTIC":
        parts.append(line(22, 96, 98, 20, NODE, 3))
    elif kind == "TENSION":
        parts.append(polyline([(18, cy), (cx, cy), (98, 20)], NODE, 3))
    else:
        parts.append(polyline([(22, 96), (cx, cy), (102, cy)], NODE, 3))
    return "".join(parts)


STEEL = "#b0c4de"


def end_zone(kind):
    """A beam framing into a column; the zone at the beam's end drawn by its kind."""
    parts = [poly([(14, 14), (34, 14), (34, 106), (14, 106)], INK, "#e0e0e0", 1.5),
             poly([(34, 50), (110, 50), (110, 70), (34, 70)], MEMBER, STEEL, 1.5)]
    if kind == "RIGID":
        parts.append(poly([(34, 50), (58, 50), (58, 70), (34, 70)], INK, INK, 1.5))
        parts.append(dim_h(34, 58, 86, "w"))
    elif kind == "PANEL":
        parts.append(poly([(34, 50), (58, 50), (58, 70), (34, 70)], NODE, "#ef9a9a", 1.5))
        parts.append(line(34, 50, 58, 70, NODE, 1.2))
        parts.append(line(34, 70, 58, 50, NODE, 1.2))
        parts.append(dim_h(34, 58, 86, "w"))
    elif kind == "UNKNOWN":
        parts.append(poly([(34, 50), (58, 50), (58, 70), (34, 70)], INK, PAPER, 1.5, ))
        parts.append(text(46, 65, "?", 14, NODE))
    parts.append(circle(24, 60, 3))
    return "".join(parts)


def semi_rigid(kind):
    """The moment-rotation law of a semi-rigid connection."""
    ox, oy = 18, 100
    parts = [arrow(ox, oy, 110, oy, INK, 1.2, 5), arrow(ox, oy, ox, 12, INK, 1.2, 5),
             text(108, oy + 14, "θ", 12, INK, "end"), text(ox + 6, 20, "M", 12, INK, "start", True)]
    if kind == "CONST_R":
        parts.append(line(ox, oy, 98, 24, NODE, 3))
        parts.append(text(70, 70, "R", 12, NODE, "start", True))
    elif kind == "BILIN_R":
        parts.append(polyline([(ox, oy), (48, 46), (104, 30)], NODE, 3))
        parts.append(line(ox, 46, 48, 46, INK, 1, "3,3"))
        parts.append(text(40, 78, "R1", 11, NODE, "start", True))
        parts.append(text(72, 30, "R2", 11, NODE, "start", True))
    elif kind == "3PARAM":
        pts = []
        for i in range(0, 31):
            t = i / 30 * 86
            m = 64 * t / (1 + (t / 64) ** 3) ** (1 / 3) / 64
            pts.append((ox + t, oy - m))
        parts.append(polyline(pts, NODE, 3))
        parts.append(line(ox, oy - 64, 108, oy - 64, INK, 1, "3,3"))
        parts.append(text(104, oy - 68, "Mu", 11, INK, "end", True))
    else:
        parts.append(text(64, 64, "?", 24, NODE))
    return "".join(parts)


def beta_angle():
    """The local axes turned by beta about the member's x axis, seen along x."""
    cx, cy = 60, 62
    b = math.radians(30)
    parts = [line(cx, 108, cx, 14, INK, 1, "4,3"), line(12, cy, 108, cy, INK, 1, "4,3"),
             arrow(cx, cy, cx + 44 * math.sin(b), cy - 44 * math.cos(b), AXIS),
             arrow(cx, cy, cx + 44 * math.cos(b), cy + 44 * math.sin(b), AXIS),
             text(cx + 48 * math.sin(b) + 4, cy - 48 * math.cos(b), "y", 12, AXIS, "start", True),
             text(cx + 48 * math.cos(b) + 2, cy + 48 * math.sin(b) + 10, "z", 12, AXIS, "start", True),
             f'<path d="M {cx} {cy - 26} A 26 26 0 0 1 {cx + 26 * math.sin(b):.1f} {cy - 26 * math.cos(b):.1f}" '
             f'fill="none" stroke="{NODE}" stroke-width="1.5"/>',
             text(cx + 8, cy - 30, "β", 12, NODE, "start"), circle(cx, cy, 3),
             text(cx - 6, cy + 16, "x", 12, AXIS, "end", True)]
    return "".join(parts)


def dim_h(x1, x2, y, s):
    """A horizontal dimension line from x1 to x2 at y, with its box number s above it."""
    return (line(x1, y, x2, y, AXIS, 1.2) + line(x1, y - 4, x1, y + 4, AXIS, 1.2) + line(x2, y - 4, x2, y + 4, AXIS, 1.2)
            + text((x1 + x2) / 2, y - 3, s, 11, AXIS))


def dim_v(x, y1, y2, s):
    """A vertical dimension line from y1 to y2 at x, with its box number s beside it."""
    return (line(x, y1, x, y2, AXIS, 1.2) + line(x - 4, y1, x + 4, y1, AXIS, 1.2) + line(x - 4, y2, x + 4, y2, AXIS, 1.2)
            + text(x + 8, (y1 + y2) / 2 + 4, s, 11, AXIS))


def leader(x, y, s):
    """A short pointer at (x, y) from its box number s on the right."""
    return line(x, y, x + 14, y, AXIS, 1.2) + text(x + 20, y + 4, s, 11, AXIS)


def section(points):
    return poly(points, INK, STEEL, 1.5)


def std_square():
    return section([(30, 30), (80, 30), (80, 80), (30, 80)]) + dim_h(30, 80, 96, "1")


def std_rectangle():
    return section([(35, 20), (75, 20), (75, 90), (35, 90)]) + dim_h(35, 75, 104, "1") + dim_v(88, 20, 90, "2")


def std_round():
    return circle(55, 55, 30, STEEL, INK) + dim_h(25, 85, 100, "1")


def std_pipe():
    return (circle(55, 55, 32, STEEL, INK) + circle(55, 55, 22, PAPER, INK) + dim_h(33, 77, 55, "1")
            + dim_h(23, 87, 102, "2"))


def std_angle():
    return (section([(30, 15), (42, 15), (42, 83), (90, 83), (90, 95), (30, 95)]) + dim_v(18, 15, 95, "1")
            + dim_h(30, 42, 10, "2") + dim_h(30, 90, 108, "3") + leader(92, 89, "4"))


def std_tee():
    return (section([(20, 20), (90, 20), (90, 32), (61, 32), (61, 95), (49, 95), (49, 32), (20, 32)])
            + dim_h(20, 90, 12, "1") + leader(92, 26, "2") + dim_h(49, 61, 106, "3") + dim_v(12, 20, 95, "4"))


def std_ibeam():
    return (section([(25, 15), (85, 15), (85, 26), (60, 26), (60, 84), (85, 84), (85, 95), (25, 95), (25, 84),
                     (50, 84), (50, 26), (25, 26)])
            + dim_h(25, 85, 9, "1") + leader(87, 20, "2") + dim_h(50, 60, 55, "3") + dim_v(12, 15, 95, "4"))


def std_channel():
    return (section([(30, 15), (85, 15), (85, 26), (42, 26), (42, 84), (85, 84), (85, 95), (30, 95)])
            + dim_h(30, 85, 9, "1") + leader(87, 20, "2") + dim_h(30, 42, 55, "3") + dim_v(16, 15, 95, "4"))


def std_tube():
    return (section([(30, 20), (80, 20), (80, 90), (30, 90)]) + poly([(40, 30), (70, 30), (70, 80), (40, 80)], INK, PAPER, 1.5)
            + dim_h(30, 80, 104, "1") + dim_v(92, 20, 90, "2") + leader(72, 25, "3") + dim_h(30, 40, 55, "4"))


def std_zee():
    return (section([(50, 15), (95, 15), (95, 26), (61, 26), (61, 95), (15, 95), (15, 84), (50, 84)])
            + dim_h(50, 95, 9, "1") + leader(97, 20, "2") + dim_h(50, 61, 55, "3") + dim_v(8, 15, 84, "4"))


def split_rect_plate():
    """A quadrilateral plate divided into 4 by 4 plates, corners numbered, nodes on the new lines."""
    x0, y0, x1, y1 = 20, 20, 100, 100
    body = poly([(x0, y0), (x1, y0), (x1, y1), (x0, y1)], INK, STEEL, 2.5)
    for i in range(1, 4):
        x = x0 + (x1 - x0) * i / 4
        y = y0 + (y1 - y0) * i / 4
        body += line(x, y0, x, y1, INK, 1.0, "3,2") + line(x0, y, x1, y, INK, 1.0, "3,2")
    for i in range(5):
        for j in range(5):
            body += circle(x0 + (x1 - x0) * i / 4, y0 + (y1 - y0) * j / 4, 2.2)
    return (body + text(12, 112, "1", 11) + text(108, 112, "2", 11) + text(108, 16, "3", 11) + text(12, 16, "4", 11)
            + text(60, 116, "x", 11, italic=True) + text(8, 62, "y", 11, italic=True))


def split_triangle_plate():
    """A triangular plate with three nodes on each side, divided into 16 triangles."""
    a, b, c = (15, 100), (105, 100), (60, 22)
    body = poly([a, b, c], INK, STEEL, 2.5)

    def at(p, q, t):
        return (p[0] + (q[0] - p[0]) * t, p[1] + (q[1] - p[1]) * t)

    for i in range(1, 4):
        t = i / 4
        body += line(*at(a, b, t), *at(c, b, t), INK, 1.0, "3,2")
        body += line(*at(b, a, t), *at(c, a, t), INK, 1.0, "3,2")
        body += line(*at(a, c, t), *at(b, c, t), INK, 1.0, "3,2")
    for i in range(5):
        for j in range(5 - i):
            u, v = i / 4, j / 4
            body += circle(a[0] + (b[0] - a[0]) * u + (c[0] - a[0]) * v, a[1] + (b[1] - a[1]) * u + (c[1] - a[1]) * v, 2.2)
    return body + text(8, 112, "1", 11) + text(112, 112, "2", 11) + text(60, 14, "3", 11)


def setup_wizard():
    """A frame and two copies of it along X, for the pages of the copy wizard."""
    out = ""
    for k, colour in enumerate((INK, AXIS, AXIS)):
        x = 12 + 34 * k
        dash = None if k == 0 else "4,3"
        out += (line(x, 92, x, 52, colour, 2.0, dash) + line(x + 26, 92, x + 26, 52, colour, 2.0, dash)
                + line(x, 52, x + 26, 52, colour, 2.0, dash) + circle(x, 52, 3) + circle(x + 26, 52, 3))
    out += arrow(25, 30, 59, 30) + arrow(59, 30, 93, 30)
    return out + hatch(6, 114, 92)


def exchange():
    """A frame and a sheet of rows with arrows both ways, for the pages of the clipboard exchange."""
    out = (line(10, 96, 10, 56, MEMBER) + line(42, 96, 42, 56, MEMBER) + line(10, 56, 42, 56, MEMBER)
           + circle(10, 56, 3) + circle(42, 56, 3) + hatch(4, 48, 96))
    out += poly([(70, 24), (112, 24), (112, 96), (70, 96)], INK, PAPER, 1.5)
    for k in range(1, 6):
        out += line(70, 24 + 12 * k, 112, 24 + 12 * k, INK, 0.8)
    out += line(84, 24, 84, 96, INK, 0.8) + line(98, 24, 98, 96, INK, 0.8)
    return out + arrow(46, 36, 64, 36) + arrow(64, 48, 46, 48)


def file_transfer():
    """A frame and a folded-corner file with arrows both ways, for the first page of the file transfer."""
    out = (line(10, 96, 10, 56, MEMBER) + line(42, 96, 42, 56, MEMBER) + line(10, 56, 42, 56, MEMBER)
           + line(10, 76, 42, 56, MEMBER) + circle(10, 56, 3) + circle(42, 56, 3) + hatch(4, 48, 96))
    out += poly([(70, 24), (102, 24), (112, 34), (112, 96), (70, 96)], INK, PAPER, 1.5)
    out += line(102, 24, 102, 34, INK, 0.8) + line(102, 34, 112, 34, INK, 0.8)
    for k in range(1, 5):
        out += line(76, 36 + 12 * k, 106, 36 + 12 * k, INK, 0.8)
    return out + arrow(46, 36, 64, 36) + arrow(64, 48, 46, 48)


def soil_springs():
    """A plate in perspective on springs at its corners over the soil, for the soil spring generator."""
    out = poly([(18, 40), (78, 40), (104, 60), (44, 60)], MEMBER, "#cfd8dc", 2)
    for x, y in ((18, 40), (78, 40), (104, 60), (44, 60)):
        zig = [(x, y)]
        for k in range(1, 7):
            zig.append((x + (4 if k % 2 else -4), y + 4 * k))
        zig.append((x, y + 30))
        out += polyline(zig, AXIS, 1.5) + circle(x, y, 3.5)
    return out + hatch(8, 112, 92) + text(60, 24, "k = ks A", 12, INK, italic=True)


def bill_of_materials():
    """A wide-flange section beside a priced list, for the bill of materials."""
    out = poly([(10, 24), (46, 24), (46, 30), (31, 30), (31, 74), (46, 74), (46, 80), (10, 80), (10, 74), (25, 74),
                (25, 30), (10, 30)], MEMBER, STEEL, 1.5)
    out += poly([(56, 16), (110, 16), (110, 104), (56, 104)], INK, PAPER, 1.5)
    for k in range(5):
        y = 30 + 14 * k
        out += line(62, y, 86, y, INK, 1.5) + text(100, y + 4, "$", 11, NODE)
    return out + line(62, 96, 104, 96, INK, 2) + text(28, 100, "W", 12, INK, italic=True)


def spectrum():
    """A design response spectrum: rising, plateau, falling branch, for the spectrum generator."""
    out = arrow(16, 100, 112, 100, INK, 1.5) + arrow(16, 100, 16, 12, INK, 1.5)
    pts = [(16, 70), (30, 34), (52, 34)]
    for k in range(1, 13):
        t = 52 + 5 * k
        pts.append((t, 100 - 66 * 36 / (t - 16)))
    out += polyline(pts, NODE, 2.5)
    return out + text(104, 114, "T", 12, INK, italic=True) + text(10, 20, "Sa", 11, INK, "middle", True)


STANDARD_SHAPES = {"SQUARE": std_square, "RECTANGLE": std_rectangle, "ROUND": std_round, "PIPE": std_pipe,
                   "ANGLE": std_angle, "TEE": std_tee, "IBEAM": std_ibeam, "CHANNEL": std_channel, "TUBE": std_tube,
                   "ZEE": std_zee}


def main():
    os.makedirs(OUT, exist_ok=True)
    pictures = {}
    for family, entries in SUPPORTS.items():
        for name, draw in entries:
            pictures[f"IDB_NODE_{family}_{name}"] = draw(family.startswith("3D"))
    pictures["IDB_CARTESIAN_2D"] = cartesian(False)
    pictures["IDB_CARTESIAN_3D"] = cartesian(True)
    pictures["IDB_POLAR_2D"] = polar(False)
    pictures["IDB_CYLINDRICAL_3D"] = polar(True)
    pictures["IDB_SPHERICAL_3D"] = spherical(True)
    for kind in ("ELASTIC", "TENSION", "COMPRESSION"):
        pictures[f"IDB_{kind}_ELEMENT"] = diagram(kind)
    for name, draw in STANDARD_SHAPES.items():
        pictures[f"IDB_MEMBER_STD_{name}"] = draw()
    for kind in ("NONE", "RIGID", "PANEL", "UNKNOWN"):
        pictures[f"IDB_ZONE_{kind}"] = end_zone(kind)
    pictures["IDB_THETA_ANGLE"] = beta_angle()
    pictures["IDB_SETUP_WIZ"] = setup_wizard()
    pictures["IDB_EXPORT"] = exchange()
    pictures["IDB_INTRO1"] = file_transfer()
    pictures["IDB_SOIL_SPRINGS"] = soil_springs()
    pictures["IDB_SPECTRUM"] = spectrum()
    pictures["IDB_BILL_OF_MATERIALS"] = bill_of_materials()
    for kind in ("CONST_R", "BILIN_R", "3PARAM", "VARIES"):
        pictures[f"IDB_SEMI_{kind}"] = semi_rigid(kind)
    pictures["IDB_SPLIT_RECT_PLATE"] = split_rect_plate()
    pictures["IDB_SPLIT_TRIANGLE_PLATE"] = split_triangle_plate()
    for name, body in sorted(pictures.items()):
        with open(os.path.join(OUT, name + ".svg"), "w", encoding="utf-8") as f:
            f.write(svg(body))
    print(f"{len(pictures)} pictures in {os.path.normpath(OUT)}")


if __name__ == "__main__":
    main()
