#!/usr/bin/env python3
"""Draws the toolbar and menu images of the program as small SVG files.

Each image is named by its command id (resources/Brevant10/icons/<id>.svg) and drawn on a
24 x 24 grid from a few shared parts (nodes, members, plates, load arrows, badges), so that the
images of a family look alike. Run it from the top of the tree after changing a drawing:

    python3 scripts/make_toolbar_icons.py
"""
import math
import os

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources", "Brevant10", "icons")

INK = "#37474f"        # outlines and letters
MEMBER = "#2f4f6f"     # members and nodes
PLATE = "#9ecae1"      # plate fill
AREA = "#c7e9c0"       # area fill
AREA_LINE = "#2e7d32"
CABLE = "#6d4c41"
SPRING = "#7b1fa2"
LOAD = "#d32f2f"
DIAPHRAGM = "#ef6c00"
TURN = "#1565c0"       # rotation arrows
GOOD = "#2e7d32"
BAD = "#c62828"
PAPER = "#ffffff"


def svg(*parts):
    body = "\n  ".join(p for p in parts if p)
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="24" height="24" viewBox="0 0 24 24">\n  '
            + body + "\n</svg>\n")


def line(x1, y1, x2, y2, colour=MEMBER, width=2.0, dash=None, cap="round"):
    d = f' stroke-dasharray="{dash}"' if dash else ""
    return (f'<line x1="{x1}" y1="{y1}" x2="{x2}" y2="{y2}" stroke="{colour}" stroke-width="{width}"'
            f' stroke-linecap="{cap}"{d}/>')


def path(d, stroke=INK, fill="none", width=1.5, extra=""):
    return (f'<path d="{d}" stroke="{stroke}" fill="{fill}" stroke-width="{width}" stroke-linecap="round"'
            f' stroke-linejoin="round"{extra}/>')


def poly(points, stroke=INK, fill="none", width=1.5, dash=None):
    pts = " ".join(f"{x},{y}" for x, y in points)
    d = f' stroke-dasharray="{dash}"' if dash else ""
    return (f'<polygon points="{pts}" stroke="{stroke}" fill="{fill}" stroke-width="{width}"'
            f' stroke-linejoin="round"{d}/>')


def circle(cx, cy, r, stroke=None, fill=MEMBER, width=1.5):
    s = f' stroke="{stroke}" stroke-width="{width}"' if stroke else ""
    return f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="{fill}"{s}/>'


def rect(x, y, w, h, stroke=INK, fill="none", width=1.5, rx=0, dash=None):
    d = f' stroke-dasharray="{dash}"' if dash else ""
    return (f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="{rx}" stroke="{stroke}" fill="{fill}"'
            f' stroke-width="{width}"{d}/>')


def node(x, y, r=2.2):
    return circle(x, y, r, fill=MEMBER)


def arrow(x1, y1, x2, y2, colour=LOAD, width=1.8, head=3.4):
    """A straight arrow from (x1, y1) whose head touches (x2, y2)."""
    a = math.atan2(y2 - y1, x2 - x1)
    bx, by = x2 - head * math.cos(a), y2 - head * math.sin(a)
    left = (bx + head * 0.6 * math.sin(a), by - head * 0.6 * math.cos(a))
    right = (bx - head * 0.6 * math.sin(a), by + head * 0.6 * math.cos(a))
    return (line(x1, y1, round(bx, 2), round(by, 2), colour, width) + "\n  "
            + poly([(x2, y2), (round(left[0], 2), round(left[1], 2)), (round(right[0], 2), round(right[1], 2))],
                   stroke=colour, fill=colour, width=1))


def arc_arrow(cx, cy, r, start, end, colour=TURN, width=1.8):
    """An arc from angle start to end (degrees, counter-clockwise on screen when end > start) with a
    head at its end."""
    def at(deg):
        return cx + r * math.cos(math.radians(deg)), cy - r * math.sin(math.radians(deg))
    x1, y1 = at(start)
    x2, y2 = at(end)
    sweep = 0 if end > start else 1
    large = 1 if abs(end - start) > 180 else 0
    d = f"M{x1:.2f},{y1:.2f} A{r},{r} 0 {large} {sweep} {x2:.2f},{y2:.2f}"
    # head: along the tangent at the end
    sign = 1 if end > start else -1
    tx, ty = -math.sin(math.radians(end)) * sign, -math.cos(math.radians(end)) * sign
    h = 3.6
    tip = (x2 + tx * h * 0.7, y2 + ty * h * 0.7)
    nx, ny = -ty, tx
    base = (x2 - tx * h * 0.3, y2 - ty * h * 0.3)
    p1 = (base[0] + nx * h * 0.55, base[1] + ny * h * 0.55)
    p2 = (base[0] - nx * h * 0.55, base[1] - ny * h * 0.55)
    return (path(d, stroke=colour, width=width) + "\n  "
            + poly([(round(tip[0], 2), round(tip[1], 2)), (round(p1[0], 2), round(p1[1], 2)),
                    (round(p2[0], 2), round(p2[1], 2))], stroke=colour, fill=colour, width=1))


def plus_badge(cx=18.5, cy=18.5):
    return (circle(cx, cy, 5, fill=GOOD, stroke=PAPER, width=1) + "\n  "
            + line(cx - 2.6, cy, cx + 2.6, cy, PAPER, 1.8) + "\n  " + line(cx, cy - 2.6, cx, cy + 2.6, PAPER, 1.8))


def minus_badge(cx=18.5, cy=18.5):
    return circle(cx, cy, 5, fill=BAD, stroke=PAPER, width=1) + "\n  " + line(cx - 2.6, cy, cx + 2.6, cy, PAPER, 1.8)


def check_badge(cx=18.5, cy=18.5):
    return (circle(cx, cy, 5, fill=GOOD, stroke=PAPER, width=1) + "\n  "
            + path(f"M{cx-2.6},{cy} L{cx-0.8},{cy+2} L{cx+2.7},{cy-2.2}", stroke=PAPER, width=1.8))


def pencil(x=13, y=21):
    """A pencil whose point is at (x, y), leaning up to the right."""
    return (poly([(x, y), (x + 1, y - 4), (x + 9, y - 12), (x + 12, y - 9), (x + 4, y - 1)],
                 stroke="#5d4037", fill="#f9a825", width=1) + "\n  "
            + poly([(x, y), (x + 1, y - 4), (x + 4, y - 1)], stroke="#5d4037", fill="#ffe0b2", width=1))


def letter(ch, x, y, w=6, h=7, colour=INK, width=1.6):
    if ch == "X":
        d = f"M{x},{y} L{x+w},{y+h} M{x+w},{y} L{x},{y+h}"
    elif ch == "Y":
        d = f"M{x},{y} L{x+w/2},{y+h/2} L{x+w},{y} M{x+w/2},{y+h/2} L{x+w/2},{y+h}"
    elif ch == "Z":
        d = f"M{x},{y} L{x+w},{y} L{x},{y+h} L{x+w},{y+h}"
    elif ch == "A":
        d = f"M{x},{y+h} L{x+w/2},{y} L{x+w},{y+h} M{x+w*0.22},{y+h*0.62} L{x+w*0.78},{y+h*0.62}"
    elif ch == "+":
        d = f"M{x},{y+h/2} L{x+w},{y+h/2} M{x+w/2},{y+h/2-w/2} L{x+w/2},{y+h/2+w/2}"
    elif ch == "-":
        d = f"M{x},{y+h/2} L{x+w},{y+h/2}"
    else:
        raise ValueError(ch)
    return path(d, stroke=colour, width=width)


def page(x=4, y=2, w=14, h=19, fold=5):
    return path(f"M{x},{y} L{x+w-fold},{y} L{x+w},{y+fold} L{x+w},{y+h} L{x},{y+h} Z"
                f" M{x+w-fold},{y} L{x+w-fold},{y+fold} L{x+w},{y+fold}", stroke=INK, fill=PAPER, width=1.4)


def magnifier(cx=10, cy=10, r=6.5):
    return (circle(cx, cy, r, stroke=INK, fill="#e3f2fd", width=1.8) + "\n  "
            + line(cx + r * 0.72, cy + r * 0.72, 21.5, 21.5, INK, 3))


def frame_portal(x1=4, x2=20, top=6, bottom=20, colour=MEMBER):
    return path(f"M{x1},{bottom} L{x1},{top} L{x2},{top} L{x2},{bottom}", stroke=colour, width=2.2)


def plate_shape(colour=PLATE, stroke=MEMBER, pts=((3, 17), (8, 7), (21, 7), (16, 17))):
    return poly(list(pts), stroke=stroke, fill=colour, width=1.5)


def area_shape(pts=((2.5, 15), (6, 5), (15, 3.5), (21.5, 9), (18, 19), (8, 20))):
    return poly(list(pts), stroke=AREA_LINE, fill=AREA, width=1.5)


def cable_shape(x1=3, x2=21, top=6, sag=15, posts=True):
    mid = (x1 + x2) / 2
    parts = []
    if posts:
        parts += [line(x1, top, x1, 21, MEMBER, 2.2), line(x2, top, x2, 21, MEMBER, 2.2)]
    parts.append(path(f"M{x1},{top} Q{mid},{2 * sag - top} {x2},{top}", stroke=CABLE, width=1.8))
    return "\n  ".join(parts)


def spring_shape(x=12, top=3, bottom=17, half=4):
    pts = [(x, top), (x, top + 2)]
    steps = 6
    span = (bottom - top - 4) / steps
    for i in range(steps):
        pts.append((x + (half if i % 2 == 0 else -half), round(top + 2 + span * (i + 0.5), 2)))
    pts += [(x, bottom - 2), (x, bottom)]
    d = "M" + " L".join(f"{a},{b}" for a, b in pts)
    ground = line(x - 6, bottom + 1, x + 6, bottom + 1, INK, 1.6)
    hatch = "\n  ".join(line(x - 5 + 3 * i, bottom + 4, x - 3 + 3 * i, bottom + 1.5, INK, 1) for i in range(4))
    return path(d, stroke=SPRING, width=1.6) + "\n  " + ground + "\n  " + hatch


def chart_axes():
    return path("M3,3 L3,21 L21,21", stroke=INK, width=1.6)


def rotation(axis, positive):
    """Turning about an axis: the arrow turns counter-clockwise for +, clockwise for -."""
    turn = arc_arrow(12, 12, 8.5, 200, 480, TURN) if positive else arc_arrow(12, 12, 8.5, 340, 60, TURN)
    return svg(turn, letter(axis, 8.5, 8.5, 7, 7, INK, 1.8),
               letter("+" if positive else "-", 17, 16.5, 5, 5, BAD if not positive else GOOD, 1.8))


ICONS = {}

# --- standard toolbar: files, clipboard, undo, print ---------------------------------------------
ICONS[57600] = svg(page(), plus_badge())
ICONS[57601] = svg(path("M2,6 L2,20 L19,20 L22,10 L7,10 L4,20", stroke="#8d6e00", fill="#ffe082", width=1.3),
                   path("M2,20 L2,4 L8,4 L10,6 L18,6 L18,10", stroke="#8d6e00", fill="#f2b84b", width=1.3),
                   path("M2,20 L7,10 L22,10 L19,20 Z", stroke="#8d6e00", fill="#ffe082", width=1.3))
ICONS[57603] = svg(path("M3,3 L18,3 L21,6 L21,21 L3,21 Z", stroke="#1a237e", fill="#3f51b5", width=1.3),
                   rect(7, 3.6, 9, 6, stroke="#1a237e", fill="#e8eaf6", width=1),
                   rect(13, 4.6, 2, 4, stroke="none", fill="#3f51b5", width=0),
                   rect(6, 13, 12, 8, stroke="#1a237e", fill=PAPER, width=1),
                   line(8, 16, 16, 16, "#9fa8da", 1), line(8, 18.5, 16, 18.5, "#9fa8da", 1))
ICONS[57635] = svg(circle(7, 18, 3.2, stroke=INK, fill=PAPER, width=1.8), circle(17, 18, 3.2, stroke=INK, fill=PAPER, width=1.8),
                   line(9, 15.5, 16.5, 3, "#78909c", 2), line(15, 15.5, 7.5, 3, "#78909c", 2), circle(12, 11.3, 1, fill=INK))
ICONS[57634] = svg(page(3, 2, 12, 15, 4), page(9, 7, 12, 15, 4))
ICONS[57637] = svg(rect(4, 4, 14, 18, stroke="#5d4037", fill="#bcaaa4", width=1.4, rx=1.5),
                   rect(8, 2.5, 6, 3.5, stroke="#5d4037", fill="#eeeeee", width=1.2, rx=1),
                   page(10, 9, 11, 13, 3.5))
ICONS[57643] = svg(path("M9,9 L18,9 A4.5,4.5 0 0 1 18,18 L10,18", stroke=TURN, width=2.2),
                   poly([(3, 9), (9, 4.5), (9, 13.5)], stroke=TURN, fill=TURN, width=1))
ICONS[33075] = svg(path("M15,9 L6,9 A4.5,4.5 0 0 0 6,18 L14,18", stroke=TURN, width=2.2),
                   poly([(21, 9), (15, 4.5), (15, 13.5)], stroke=TURN, fill=TURN, width=1))
ICONS[57607] = svg(rect(6, 2.5, 12, 7, stroke=INK, fill=PAPER, width=1.3),
                   rect(2.5, 9, 19, 8, stroke=INK, fill="#90a4ae", width=1.4, rx=1.5),
                   rect(6, 14, 12, 7.5, stroke=INK, fill=PAPER, width=1.3),
                   line(8, 17, 16, 17, "#90a4ae", 1), line(8, 19.3, 14, 19.3, "#90a4ae", 1), circle(18.5, 11.5, 0.9, fill=GOOD))

# --- display toggles ------------------------------------------------------------------------------
ICONS[38553] = svg(node(6, 6, 2.6), node(18, 6, 2.6), node(6, 18, 2.6), node(18, 18, 2.6),
                   line(6, 6, 18, 6, "#b0bec5", 1, "2,2"), line(6, 18, 18, 18, "#b0bec5", 1, "2,2"),
                   line(6, 6, 6, 18, "#b0bec5", 1, "2,2"), line(18, 6, 18, 18, "#b0bec5", 1, "2,2"))
ICONS[38554] = svg(frame_portal(4, 20, 5, 21), line(4, 13, 20, 13, MEMBER, 2.2), line(4, 21, 20, 5, MEMBER, 1.4))
ICONS[38555] = svg(plate_shape(), line(5.5, 12, 18.5, 12, MEMBER, 0.9), line(14.5, 7, 9.5, 17, MEMBER, 0.9))
ICONS[33058] = svg(cable_shape())
ICONS[38556] = svg(spring_shape())
ICONS[33142] = svg(area_shape(), line(6, 5, 8, 20, AREA_LINE, 0.8, "1.5,1.5"), line(15, 3.5, 18, 19, AREA_LINE, 0.8, "1.5,1.5"),
                   line(2.5, 15, 21.5, 9, AREA_LINE, 0.8, "1.5,1.5"))
ICONS[38557] = svg(line(2, 21, 22, 21, MEMBER, 2.2), arrow(5, 4, 5, 19), arrow(12, 4, 12, 19), arrow(19, 4, 19, 19),
                   line(5, 4, 19, 4, LOAD, 1.4))
ICONS[33059] = svg(poly([(2, 17), (7, 6), (22, 6), (17, 17)], stroke=DIAPHRAGM, fill="#ffe0b2", width=1.6, dash="3,2"),
                   poly([(12, 8.5), (15, 11.5), (12, 14.5), (9, 11.5)], stroke=DIAPHRAGM, fill=DIAPHRAGM, width=1),
                   node(2, 17, 1.6), node(7, 6, 1.6), node(22, 6, 1.6), node(17, 17, 1.6))

# --- zoom -----------------------------------------------------------------------------------------
ICONS[38560] = svg(magnifier(), line(6.5, 10, 13.5, 10, INK, 2), line(10, 6.5, 10, 13.5, INK, 2))
ICONS[38561] = svg(magnifier(), line(6.5, 10, 13.5, 10, INK, 2))
ICONS[38562] = svg(path("M2,7 L2,2 L7,2 M17,2 L22,2 L22,7 M22,17 L22,22 L17,22 M7,22 L2,22 L2,17", stroke=TURN, width=2),
                   frame_portal(7, 17, 8, 17, MEMBER))

# --- rotation ------------------------------------------------------------------------------------
ICONS[38565] = rotation("X", True)
ICONS[38566] = rotation("X", False)
ICONS[38567] = rotation("Y", True)
ICONS[38568] = rotation("Y", False)
ICONS[38569] = rotation("Z", True)
ICONS[38570] = rotation("Z", False)

# --- windows and help -----------------------------------------------------------------------------
ICONS[38574] = svg(rect(2, 3, 20, 18, stroke=INK, fill=PAPER, width=1.4, rx=1), rect(2, 3, 20, 4, stroke=INK, fill="#90caf9", width=1.4, rx=1),
                   arrow(8, 18, 18, 18, AREA_LINE, 1.4, 3), arrow(8, 18, 8, 9.5, BAD, 1.4, 3), arrow(8, 18, 13, 13.5, TURN, 1.4, 3))
ICONS[33073] = ICONS[38574]
ICONS[57670] = svg(circle(12, 12, 10, stroke="#0d47a1", fill="#1e88e5", width=1),
                   path("M8.6,9.2 A3.4,3.4 0 1 1 13.4,12.3 C12.4,12.8 12,13.5 12,14.8", stroke=PAPER, width=2.2),
                   circle(12, 18.2, 1.4, fill=PAPER))

# --- model bar: drawing modes ---------------------------------------------------------------------
ICONS[39151] = svg(line(3, 16, 14, 4), node(3, 16), node(14, 4), pencil())
ICONS[39152] = svg(plate_shape(pts=((2, 14), (6, 4), (17, 4), (13, 14))), pencil())
ICONS[33077] = svg(area_shape(((2, 12), (4.5, 4), (12, 2.5), (17, 6), (14, 14), (6, 15))), pencil())
ICONS[33048] = svg(line(3, 4, 3, 16, MEMBER, 2), line(17, 4, 17, 10, MEMBER, 2),
                   path("M3,4 Q10,18 17,4", stroke=CABLE, width=1.8), pencil())
ICONS[32887] = svg(poly([(6, 2), (6, 19), (10, 15), (13, 21.5), (15.5, 20.3), (12.5, 14), (18, 14)],
                        stroke=INK, fill=PAPER, width=1.5))

# --- model bar: creation and editing --------------------------------------------------------------
ICONS[39103] = svg(node(9, 9, 4), plus_badge())
ICONS[39104] = svg(line(3, 16, 15, 4), node(3, 16), node(15, 4), plus_badge())
ICONS[39106] = svg(spring_shape(9, 2, 14, 3.5), plus_badge())
ICONS[39150] = svg(rect(2, 6, 20, 12, stroke=INK, fill=PAPER, width=1.4, rx=2), letter("A", 5, 8.5, 7, 7.5, MEMBER, 1.8),
                   path("M16,8 L16,16 M14.5,8 L17.5,8 M14.5,16 L17.5,16", stroke=TURN, width=1.4))
ICONS[32882] = svg(arrow(12, 12, 12, 2, TURN, 1.8), arrow(12, 12, 12, 22, TURN, 1.8), arrow(12, 12, 2, 12, TURN, 1.8),
                   arrow(12, 12, 22, 12, TURN, 1.8), node(12, 12, 2.4))
ICONS[39153] = svg(line(2, 14, 22, 14), node(2.5, 14), node(21.5, 14), node(12, 14, 2.6),
                   line(12, 3, 12, 22, BAD, 1.3, "2,1.5"))
ICONS[32831] = svg(plate_shape(), line(5.5, 12, 18.5, 12, BAD, 1.3, "2,1.5"), line(14.5, 7, 9.5, 17, BAD, 1.3, "2,1.5"),
                   node(12, 12, 1.8))
ICONS[32853] = svg(line(2, 16, 9, 16), line(15, 16, 22, 16), node(2.5, 16), node(21.5, 16), node(9, 16, 1.8), node(15, 16, 1.8),
                   arrow(4, 8, 10.5, 8, GOOD, 1.6, 3), arrow(20, 8, 13.5, 8, GOOD, 1.6, 3))
ICONS[33082] = svg(line(2, 12, 12, 12), node(2.5, 12), line(12, 12, 18, 12, MEMBER, 1.6, "2,1.5"),
                   arrow(12, 7, 19, 7, GOOD, 1.6, 3), line(20.5, 3, 20.5, 21, INK, 2.2))
ICONS[33071] = svg(node(12, 12, 3), circle(4, 5, 2, fill="#78909c"), circle(20, 5, 2, fill="#78909c"), circle(12, 21, 2, fill="#78909c"),
                   arrow(5.3, 6.3, 9.3, 9.6, GOOD, 1.4, 2.8), arrow(18.7, 6.3, 14.7, 9.6, GOOD, 1.4, 2.8), arrow(12, 19, 12, 15.8, GOOD, 1.4, 2.8))
ICONS[32999] = svg(line(2, 12, 22, 12), node(2.5, 12), node(21.5, 12), arrow(5, 6, 19, 6, AREA_LINE, 1.6, 3.2),
                   arrow(19, 18, 5, 18, BAD, 1.6, 3.2))

# --- model bar: loads -----------------------------------------------------------------------------
ICONS[33123] = svg(rect(3, 2, 18, 20, stroke=INK, fill=PAPER, width=1.4, rx=1.5),
                   arrow(6.5, 4.5, 6.5, 9, LOAD, 1.4, 2.4), line(10, 7, 18, 7, INK, 1.4),
                   arrow(6.5, 10.5, 6.5, 15, LOAD, 1.4, 2.4), line(10, 13, 18, 13, INK, 1.4),
                   arrow(6.5, 16.5, 6.5, 21, LOAD, 1.4, 2.4), line(10, 19, 16, 19, INK, 1.4))
ICONS[39126] = svg(page(3, 2, 14, 19, 4), arrow(10, 5, 10, 14, LOAD, 1.6, 3), line(6, 16, 14, 16, MEMBER, 1.8), pencil(12, 22))
ICONS[39115] = svg(line(3, 20, 21, 20, MEMBER, 2.2), node(12, 20, 2.8), arrow(12, 2, 12, 16.5, LOAD, 2.2, 4.5))
ICONS[39116] = svg(line(2, 20, 22, 20, MEMBER, 2.4), node(2.5, 20), node(21.5, 20), line(4, 5, 20, 5, LOAD, 1.4),
                   arrow(4, 5, 4, 17.5), arrow(9.3, 5, 9.3, 17.5), arrow(14.6, 5, 14.6, 17.5), arrow(20, 5, 20, 17.5))
ICONS[39117] = svg(plate_shape(pts=((2, 22), (6, 14), (22, 14), (18, 22))), arrow(7, 2, 7, 16, LOAD, 1.6, 3),
                   arrow(12, 2, 12, 16), arrow(17, 2, 17, 16))
ICONS[60013] = svg(area_shape(((2, 21), (4, 14), (12, 13), (22, 15), (19, 22))), arrow(6, 2, 6, 15.5),
                   arrow(12, 2, 12, 15), arrow(18, 2, 18, 16))
ICONS[60015] = svg(area_shape(((11, 4), (21, 3), (22, 21), (11, 20))), line(11, 4, 11, 20, AREA_LINE, 2.6),
                   arrow(2, 6, 9.5, 6), arrow(2, 12, 9.5, 12), arrow(2, 18, 9.5, 18))
ICONS[39158] = svg(arrow(7, 2, 7, 19, LOAD, 2.2, 4.5), line(2, 21.5, 12, 21.5, MEMBER, 2),
                   letter("+", 14, 3, 7, 7, GOOD, 2), letter("-", 14, 12, 7, 7, BAD, 2))
ICONS[33163] = svg(circle(3.5, 18, 1.6, fill=INK),
                   f'<ellipse cx="9" cy="13" rx="3" ry="5.5" stroke="{INK}" fill="none" stroke-width="1.7"/>',
                   f'<ellipse cx="17" cy="13" rx="3" ry="5.5" stroke="{INK}" fill="none" stroke-width="1.7"/>',
                   arrow(21, 6, 21, 1.5, GOOD, 1.4, 2.6))

# --- result bar: graphs ---------------------------------------------------------------------------
ICONS[38578] = svg(chart_axes(), path("M5,17 Q12,1 19,17", stroke=LOAD, width=1.8), line(5, 17, 19, 17, MEMBER, 2))
ICONS[32849] = svg(chart_axes(), plate_shape(pts=((5, 18), (7, 14), (19, 14), (17, 18))),
                   path("M6,11 C9,3 13,3 18,9", stroke=LOAD, width=1.8))
ICONS[33013] = svg(chart_axes(), path("M4,12 C7,3 9,3 11,12 S15,21 18,12 S20,7 21,8", stroke=LOAD, width=1.8), node(11, 12, 2.2))
ICONS[33062] = svg(line(2, 9, 22, 9, MEMBER, 2), path("M2,14 L15,21 L22,14", stroke=TURN, fill="#bbdefb", width=1.6),
                   arrow(15, 1.5, 15, 7, LOAD, 1.8, 3), line(12, 1.5, 18, 1.5, LOAD, 1.4))

# --- result bar: design ---------------------------------------------------------------------------
def i_section(x=3, y=3, w=14, h=16, colour=MEMBER):
    return path(f"M{x},{y} L{x+w},{y} M{x+w/2},{y} L{x+w/2},{y+h} M{x},{y+h} L{x+w},{y+h}", stroke=colour, width=3)


def group(x=2, y=2, w=16, h=16, dash="2.5,1.5"):
    return (rect(x, y, w, h, stroke=TURN, fill="#e3f2fd", width=1.3, rx=2.5, dash=dash) + "\n  "
            + line(x + 3, y + h - 3, x + 8, y + 3) + "\n  " + line(x + 8, y + h - 3, x + 13, y + 3))


ICONS[33010] = svg(i_section(), check_badge())
ICONS[39304] = svg(group(), plus_badge())
ICONS[39307] = svg(group(), check_badge())
ICONS[39308] = svg(group(2, 2, 13, 16), arrow(22, 20, 13, 13, GOOD, 1.8, 3.5))
ICONS[39309] = svg(group(2, 2, 13, 16), arrow(11, 12, 21.5, 20.5, BAD, 1.8, 3.5))
ICONS[39320] = svg(arc_arrow(12, 12, 8, 20, 160, TURN, 2), arc_arrow(12, 12, 8, 200, 340, GOOD, 2))
ICONS[33067] = svg(rect(6, 3, 4, 11, stroke=MEMBER, fill="#b0bec5", width=1.3), rect(2, 14, 12, 6, stroke=MEMBER, fill="#b0bec5", width=1.3),
                   arrow(13, 8, 22.5, 8, GOOD, 2, 4))

# --- reports --------------------------------------------------------------------------------------
ICONS[38580] = svg(page(3, 2, 14, 19, 4), line(6, 9, 14, 9, INK, 1.2), line(6, 12, 14, 12, INK, 1.2), line(6, 15, 11, 15, INK, 1.2),
                   poly([(18.5, 12), (19.6, 15.2), (23, 15.3), (20.3, 17.3), (21.3, 20.6), (18.5, 18.6),
                         (15.7, 20.6), (16.7, 17.3), (14, 15.3), (17.4, 15.2)], stroke="#f57f17", fill="#ffd600", width=1))

# --- the saved-view list: one strip of eight images (image 249) ----------------------------------
# 0 to 2: a project view of a model, result or design window; 3 to 5: the same as program-wide
# styles (a globe in the corner); 6: "Quick Views..."; 7: "Save This View...".
GLOBAL = "#8a360f"


def globe(cx=18, cy=18, r=4.6):
    return (circle(cx, cy, r, stroke=GLOBAL, fill="#ffe0b2", width=1.1) + "\n  "
            + path(f"M{cx - r},{cy} L{cx + r},{cy} M{cx},{cy - r} Q{cx - 3.2},{cy} {cx},{cy + r}"
                   f" M{cx},{cy - r} Q{cx + 3.2},{cy} {cx},{cy + r}", stroke=GLOBAL, width=0.9))


def window_kind(kind):
    if kind == 0:
        return frame_portal(3, 17, 5, 19)
    if kind == 1:
        return (frame_portal(3, 17, 5, 19, "#b0bec5") + "\n  "
                + path("M3,19 Q4,11 5,6 Q11,9 17,7 Q17,13 17,19", stroke=LOAD, width=2))
    return (frame_portal(3, 17, 5, 19) + "\n  "
            + path("M5,14 L8.5,17.5 L15,9", stroke=GOOD, width=2.4))


VIEW_IMAGES = [svg(window_kind(k)) for k in range(3)]
VIEW_IMAGES += [svg(window_kind(k), globe()) for k in range(3)]
VIEW_IMAGES.append(svg(path("M2,12 Q12,2 22,12 Q12,22 2,12 Z", stroke=INK, fill=PAPER, width=1.4),
                       circle(12, 12, 4.2, stroke=INK, fill="#64b5f6", width=1.2), circle(12, 12, 1.6, fill=INK)))
VIEW_IMAGES.append(svg(path("M3,3 L17,3 L21,7 L21,21 L3,21 Z", stroke="#1a237e", fill="#3f51b5", width=1.3),
                       rect(7, 3, 9, 6, stroke="#1a237e", fill="#e8eaf6", width=1),
                       rect(6, 13, 12, 8, stroke="#1a237e", fill=PAPER, width=1)))


def strip(images):
    """Images side by side on one 24-high strip, each in its own 24 x 24 square."""
    body = "\n  ".join(f'<g transform="translate({24 * i},0)">' + text.split(">", 1)[1].rsplit("</svg>", 1)[0] + "</g>"
                       for i, text in enumerate(images))
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{24 * len(images)}" height="24"'
            f' viewBox="0 0 {24 * len(images)} 24">\n  ' + body + "\n</svg>\n")


STRIPS = {249: strip(VIEW_IMAGES)}

# --- the program -----------------------------------------------------------------------------------
PROGRAM = svg(rect(1, 1, 22, 22, stroke="#0d47a1", fill="#1e88e5", width=1, rx=4),
              path("M5,20 L5,9 L19,9 L19,20", stroke=PAPER, width=2.4), line(5, 20, 12, 9, "#bbdefb", 1.4),
              line(19, 20, 12, 9, "#bbdefb", 1.4), arrow(12, 2.5, 12, 8, "#ffca28", 2, 3.5))


def main():
    os.makedirs(OUT, exist_ok=True)
    for cid, text in ICONS.items():
        with open(os.path.join(OUT, f"{cid}.svg"), "w") as f:
            f.write(text)
    for sid, text in STRIPS.items():
        with open(os.path.join(OUT, f"{sid}.svg"), "w") as f:
            f.write(text)
    with open(os.path.join(OUT, "program.svg"), "w") as f:
        f.write(PROGRAM)
    print(f"{len(ICONS) + len(STRIPS) + 1} images in {os.path.normpath(OUT)}")


if __name__ == "__main__":
    main()
