#!/usr/bin/env python3
"""Writes the shipped standard shape file (GenerateStandard6.txt) and the sample values of its
shapes (GenerateStandard6.samples.txt).

Every shape is described here once: its title, structure-type codes and category keyword, its
picture, its parameters and gradations with their ranges and sample values, and its primitives.
Coordinates are in inches: X along the span, Y up, Z across.

    python3 data/tools/make_standard_shapes.py --out data
"""
import argparse
from fractions import Fraction as F
from pathlib import Path

SHAPES = []

TRUSS2D = "PT PF ST SF TRUSS"
FRAME2D = "PF SF FRAME"
ROOF2D = "PF SF ROOF"
FLOOR2D = "PF SF FLOOR"
FLOOR3D = "SF FLOOR"
WALL = "SF WALL"
FOOTING = "SF FOOTING"
TANKS = "SF TANKS"


def shape(title, codes, picture, params, grads, prims, note="Dimensions"):
    """params, grads: (letter, description, range line after the letter, sample value)."""
    SHAPES.append(dict(title=title, codes=codes, picture=picture, params=params, grads=grads,
                       prims=prims, note=note))


def frac(f, letter):
    f = F(f)
    if f == 0:
        return "0"
    if f == 1:
        return letter
    if f.denominator == 1:
        return f"{letter}*{f.numerator}"
    return f"{letter}*{f.numerator}/{f.denominator}"


def mem(x1, y1, x2, y2, prefix, ends="PIN", z1="0", z2="0"):
    return f"MEM 0 0 0 0 0 0 {x1} {y1} {z1} {x2} {y2} {z2} {prefix} {ends}"


class Topo:
    """A truss of fixed layout: nodes at fractions of L (x) and H (y), members between them."""

    def __init__(self):
        self.nodes = {}
        self.edges = []

    def node(self, name, fx, fy):
        self.nodes[name] = (F(fx), F(fy))

    def chain(self, names, prefix):
        for a, b in zip(names, names[1:]):
            self.edges.append((a, b, prefix))

    def web(self, pairs, prefix="W"):
        for a, b in pairs:
            self.edges.append((a, b, prefix))

    def prims(self, ends="PIN"):
        out = []
        for a, b, prefix in self.edges:
            (xa, ya), (xb, yb) = self.nodes[a], self.nodes[b]
            out.append(mem(frac(xa, "L"), frac(ya, "H"), frac(xb, "L"), frac(yb, "H"), prefix, ends))
        return out


def gable_y(fx):
    return 1 - abs(2 * F(fx) - 1)


SPAN = ("L", "Span length", "=4800 0", 480)
RISE = ("H", "Height at mid-span", "=L 0", 96)


def fixed_truss(title, picture, build, codes=TRUSS2D):
    t = Topo()
    build(t)
    shape(title, codes, picture, [SPAN, RISE], [], t.prims())


def gable_truss(title, picture, bottom, top, webs):
    """A pitched truss: bottom chord nodes at the fractions bottom (ends included), top chord
    nodes at the fractions top (between the supports), webs as (bottom index, top index)."""

    def build(t):
        for i, f in enumerate(bottom):
            t.node(f"b{i}", f, 0)
        for i, f in enumerate(top):
            t.node(f"t{i}", f, gable_y(f))
        t.chain([f"b{i}" for i in range(len(bottom))], "BC")
        t.chain(["b0"] + [f"t{i}" for i in range(len(top))] + [f"b{len(bottom) - 1}"], "TC")
        t.web([(f"b{b}", f"t{k}") for b, k in webs])

    fixed_truss(title, picture, build)


# --- Panelled trusses: N panels of L/N, members as series over the panel number # ---------------

def panel_y(profile, t):
    """The top chord's height at panel point t (an expression of #)."""
    if profile == "flat":
        return "H"
    if profile == "gable":
        return f"H*(1-SQRT((2*({t})/N-1)^2))"
    if profile == "heel":  # a pitched chord on a heel of depth D
        return f"D+(H-D)*(1-SQRT((2*({t})/N-1)^2))"
    if profile == "mono":
        return f"D+(H-D)*({t})/N"
    if profile == "arc":  # a curved top chord
        return f"D+(H-D)*4*({t})*(N-({t}))/N^2"
    raise ValueError(profile)


def panelled(profile, webs, verticals=True):
    y = lambda t: panel_y(profile, t)
    prims = [
        "BEM N (#-1)*L/N 0 0 #*L/N 0 0 BC PIN",
        f"BEM N (#-1)*L/N {y('#-1')} 0 #*L/N {y('#')} 0 TC PIN",
    ]
    if verticals:
        prims.append(f"BEM N+1 (#-1)*L/N 0 0 (#-1)*L/N {y('#-1')} 0 V PIN")
    start = "1" if profile == "gable" else "0"  # no web along the chord of a pitched end panel
    n_half = "N/2-1" if profile == "gable" else "N/2"
    if webs == "howe":  # up toward mid-span
        prims += [f"BEM {n_half} (#-1+{start})*L/N 0 0 (#+{start})*L/N {y(f'#+{start}')} 0 D PIN",
                  f"BEM {n_half} (N-#+1-{start})*L/N 0 0 (N-#-{start})*L/N {y(f'N-#-{start}')} 0 D PIN"]
    elif webs == "pratt":  # down toward mid-span
        prims += [f"BEM {n_half} (#-1+{start})*L/N {y(f'#-1+{start}')} 0 (#+{start})*L/N 0 0 D PIN",
                  f"BEM {n_half} (N-#+1-{start})*L/N {y(f'N-#+1-{start}')} 0 (N-#-{start})*L/N 0 0 D PIN"]
    elif webs == "warren":  # alternating, bottom to top in even panels
        prims.append(f"BEM N (#-1)*L/N ({y('#-1')})*(1-(-1)^(#-1))/2 0 #*L/N ({y('#')})*(1+(-1)^(#-1))/2 0 D PIN")
    elif webs == "none":
        pass
    else:
        raise ValueError(webs)
    return prims


PANELS_EVEN = ("N", "Number of panels (even)", "=40 =2", 8)
HEEL = ("D", "Depth at the supports", "H 0", 24)

shape("Howe Truss", TRUSS2D, "Howe.bmp", [SPAN, RISE], [PANELS_EVEN], panelled("gable", "howe"))
shape("Pratt Truss", TRUSS2D, "Truss_Pratt.bmp", [SPAN, ("H", "Depth", "=L 0", 60)], [PANELS_EVEN],
      panelled("flat", "pratt"))
shape("Flat Howe Truss", TRUSS2D, "Truss_A.bmp", [SPAN, ("H", "Depth", "=L 0", 60)], [PANELS_EVEN],
      panelled("flat", "howe"))
shape("Warren Truss", TRUSS2D, "Truss_B.bmp", [SPAN, ("H", "Depth", "=L 0", 60)], [PANELS_EVEN],
      panelled("flat", "warren"))
shape("Pitched Warren Truss", TRUSS2D, "Truss_Pitched_Warren.bmp", [SPAN, RISE, HEEL], [PANELS_EVEN],
      panelled("heel", "warren"))
shape("Pitched Pratt Truss", TRUSS2D, "Truss_I.bmp", [SPAN, RISE], [PANELS_EVEN], panelled("gable", "pratt"))
shape("Cambered Truss", TRUSS2D, "Truss_Cambered.bmp", [SPAN, RISE, HEEL], [PANELS_EVEN],
      panelled("arc", "pratt"))
shape("Vaulted Truss", TRUSS2D, "Truss_Vaulted.bmp", [SPAN, RISE, HEEL], [PANELS_EVEN],
      panelled("arc", "warren"))
shape("Dual Slope Truss", TRUSS2D, "Truss_Dual_Slope.bmp", [SPAN, RISE, HEEL], [PANELS_EVEN],
      panelled("heel", "howe"))
shape("Mono Truss", TRUSS2D, "Truss_S.bmp", [SPAN, ("H", "Height at the high end", "=L D", 96), HEEL],
      [("N", "Number of panels", "=40 =1", 6)], panelled("mono", "warren"))
shape("Gable End Frame", TRUSS2D, "Truss_Gable_End.bmp", [SPAN, RISE], [PANELS_EVEN],
      panelled("gable", "none"))
shape("Hip Girder Truss", TRUSS2D, "Truss_Hip.bmp", [SPAN, ("H", "Depth", "=L 0", 48)], [PANELS_EVEN],
      panelled("flat", "pratt"))
shape("Wood Truss", TRUSS2D, "WTruss_A.bmp", [SPAN, RISE, HEEL], [PANELS_EVEN], panelled("heel", "pratt"))

# --- Trusses of fixed layout ----------------------------------------------------------------------


def kingpost(t):
    t.node("a", 0, 0), t.node("m", F(1, 2), 0), t.node("b", 1, 0), t.node("top", F(1, 2), 1)
    t.chain(["a", "m", "b"], "BC"), t.chain(["a", "top", "b"], "TC"), t.web([("m", "top")], "V")


fixed_truss("King Post Truss", "KingPost.bmp", kingpost)
gable_truss("Queen Post Truss", "Truss_Queen_Post.bmp", [0, F(1, 3), F(2, 3), 1], [F(1, 3), F(1, 2), F(2, 3)],
            [(1, 0), (1, 1), (2, 1), (2, 2)])
gable_truss("Modified Queen Post Truss", "Truss_Modified_Queen_Post.bmp", [0, F(1, 4), F(1, 2), F(3, 4), 1],
            [F(1, 4), F(1, 2), F(3, 4)], [(1, 0), (2, 0), (2, 1), (2, 2), (3, 2)])
gable_truss("Fink Truss", "Truss_Simple_Fink.bmp", [0, F(1, 3), F(2, 3), 1], [F(1, 4), F(1, 2), F(3, 4)],
            [(1, 0), (1, 1), (2, 1), (2, 2)])
gable_truss("Double Fink Truss", "Truss_Double_Fink.bmp", [0, F(1, 5), F(2, 5), F(3, 5), F(4, 5), 1],
            [F(1, 6), F(1, 3), F(1, 2), F(2, 3), F(5, 6)],
            [(1, 0), (1, 1), (2, 1), (2, 2), (3, 2), (3, 3), (4, 3), (4, 4)])
gable_truss("Triple Fink Truss", "Truss_Triple_Fink.bmp", [0, F(1, 7), F(2, 7), F(3, 7), F(4, 7), F(5, 7), F(6, 7), 1],
            [F(1, 8), F(1, 4), F(3, 8), F(1, 2), F(5, 8), F(3, 4), F(7, 8)],
            [(1, 0), (1, 1), (2, 1), (2, 2), (3, 2), (3, 3), (4, 3), (4, 4), (5, 4), (5, 5), (6, 5), (6, 6)])
gable_truss("Fan Truss", "Truss_Double_Fan.bmp", [0, F(1, 3), F(2, 3), 1],
            [F(1, 6), F(1, 3), F(1, 2), F(2, 3), F(5, 6)], [(1, 0), (1, 1), (1, 2), (2, 2), (2, 3), (2, 4)])
gable_truss("Modified Fan Truss", "Truss_Modified_Fan.bmp", [0, F(1, 4), F(1, 2), F(3, 4), 1],
            [F(1, 6), F(1, 3), F(1, 2), F(2, 3), F(5, 6)],
            [(1, 0), (1, 1), (2, 1), (2, 2), (2, 3), (3, 3), (3, 4)])
gable_truss("Polynesian Truss", "Truss_Polynesian.bmp", [0, F(1, 4), F(1, 2), F(3, 4), 1],
            [F(1, 4), F(1, 2), F(3, 4)], [(1, 0), (2, 1), (3, 2), (1, 1), (3, 1)])


def scissors(t, right=True):
    # the bottom chord rises to half the height at mid-span
    t.node("a", 0, 0), t.node("b", 1, 0), t.node("top", F(1, 2), 1), t.node("low", F(1, 2), F(1, 2))
    t.node("tl", F(1, 4), F(1, 2)), t.node("tr", F(3, 4), F(1, 2))
    t.node("bl", F(1, 4), F(1, 4)), t.node("br", F(3, 4), F(1, 4))
    t.chain(["a", "tl", "top", "tr", "b"], "TC"), t.chain(["a", "bl", "low", "br", "b"], "BC")
    t.web([("bl", "tl"), ("bl", "top"), ("br", "tr"), ("br", "top"), ("low", "top")])


def scissors_howe(t):
    # the scissors with a second web in each end panel
    t.node("a", 0, 0), t.node("b", 1, 0), t.node("top", F(1, 2), 1), t.node("low", F(1, 2), F(1, 2))
    t.node("tl", F(1, 4), F(1, 2)), t.node("tr", F(3, 4), F(1, 2))
    t.node("bl", F(1, 4), F(1, 4)), t.node("br", F(3, 4), F(1, 4))
    t.node("q1", F(1, 8), F(1, 4)), t.node("q2", F(7, 8), F(1, 4))
    t.chain(["a", "q1", "tl", "top", "tr", "q2", "b"], "TC"), t.chain(["a", "bl", "low", "br", "b"], "BC")
    t.web([("bl", "tl"), ("bl", "top"), ("br", "tr"), ("br", "top"), ("low", "top"), ("bl", "q1"), ("br", "q2")])


def scissors_mono(t):
    t.node("a", 0, 0), t.node("b", 1, 0), t.node("hi", 1, 1)
    t.node("t1", F(1, 3), F(1, 3)), t.node("t2", F(2, 3), F(2, 3))
    t.node("b1", F(1, 3), F(1, 6)), t.node("b2", F(2, 3), F(1, 3))
    t.chain(["a", "t1", "t2", "hi"], "TC"), t.chain(["a", "b1", "b2", "b"], "BC"), t.web([("b", "hi")], "V")
    t.web([("b1", "t1"), ("b1", "t2"), ("b2", "t2"), ("b2", "hi")])


fixed_truss("Scissors Truss", "Truss_Scissored_Howe.bmp", scissors)
fixed_truss("Double Howe Scissors Truss", "Truss_Double_Howe_Scissors.bmp", scissors_howe)
fixed_truss("Mono Scissors Truss", "Truss_Scissors_Mono.bmp", scissors_mono)


def mansard(t):
    # steep lower slopes to the sixth points, a flat top between them
    t.node("a", 0, 0), t.node("b", 1, 0), t.node("m1", F(1, 6), 1), t.node("m2", F(5, 6), 1)
    t.node("c", F(1, 2), 1), t.node("b1", F(1, 6), 0), t.node("b2", F(1, 2), 0), t.node("b3", F(5, 6), 0)
    t.chain(["a", "m1", "c", "m2", "b"], "TC"), t.chain(["a", "b1", "b2", "b3", "b"], "BC")
    t.web([("b1", "m1"), ("b3", "m2"), ("b2", "c"), ("b1", "c"), ("b3", "c")])


def gambrel(t):
    t.node("a", 0, 0), t.node("b", 1, 0), t.node("k1", F(1, 5), F(2, 3)), t.node("k2", F(4, 5), F(2, 3))
    t.node("top", F(1, 2), 1), t.node("b1", F(1, 5), 0), t.node("b2", F(1, 2), 0), t.node("b3", F(4, 5), 0)
    t.chain(["a", "k1", "top", "k2", "b"], "TC"), t.chain(["a", "b1", "b2", "b3", "b"], "BC")
    t.web([("b1", "k1"), ("b3", "k2"), ("b2", "top"), ("b1", "top"), ("b3", "top")])


def attic(t):
    # a room between two posts under a ceiling tie
    t.node("a", 0, 0), t.node("b", 1, 0), t.node("top", F(1, 2), 1)
    t.node("p1", F(1, 4), 0), t.node("p2", F(3, 4), 0), t.node("r1", F(1, 4), F(1, 2)), t.node("r2", F(3, 4), F(1, 2))
    t.node("c1", F(3, 8), F(3, 4)), t.node("c2", F(5, 8), F(3, 4))
    t.chain(["a", "r1", "c1", "top", "c2", "r2", "b"], "TC"), t.chain(["a", "p1", "p2", "b"], "BC")
    t.web([("p1", "r1"), ("p2", "r2")], "V"), t.web([("c1", "c2")], "TIE")


fixed_truss("Mansard Truss", "Truss_Mansard.bmp", mansard)
fixed_truss("Gambrel Truss", "Truss_Gambrel.bmp", gambrel)
fixed_truss("Room-in-Attic Truss", "Truss_Room_In_Attic.bmp", attic)

# A space truss: a square-on-square grid of two layers, the top layer offset by half a bay.
shape("Space Truss", "ST SF TRUSS", "SP_Truss.bmp",
      [("A", "Bay size", "=1200 0", 120), ("H", "Depth", "=A*2 0", 60)],
      [("N", "Bays along X", "=20 =2", 4), ("M", "Bays along Z", "=20 =2", 3)],
      ["MEM N-1 0 M A 0 A 0 0 0 A 0 0 BC PIN",
       "MEM N 0 M-1 A 0 A 0 0 0 0 0 A BC PIN",
       "MEM N-2 0 M-1 A 0 A A/2 H A/2 A*3/2 H A/2 TC PIN",
       "MEM N-1 0 M-2 A 0 A A/2 H A/2 A/2 H A*3/2 TC PIN",
       "MEM N-1 0 M-1 A 0 A 0 0 0 A/2 H A/2 D PIN",
       "MEM N-1 0 M-1 A 0 A A 0 0 A/2 H A/2 D PIN",
       "MEM N-1 0 M-1 A 0 A 0 0 A A/2 H A/2 D PIN",
       "MEM N-1 0 M-1 A 0 A A 0 A A/2 H A/2 D PIN"])

# Roof trusses in a row, tied by purlins at the ridge and eaves.
shape("Roof Truss System", "ST SF ROOF", "RoofTruss.bmp",
      [SPAN, RISE, ("S", "Truss spacing", "=480 0", 96)],
      [("T", "Number of trusses", "=30 =2", 4)],
      ["MEM 0 0 T-1 0 0 S 0 0 0 L/2 0 0 BC PIN",
       "MEM 0 0 T-1 0 0 S L/2 0 0 L 0 0 BC PIN",
       "MEM 0 0 T-1 0 0 S 0 0 0 L/4 H/2 0 TC PIN",
       "MEM 0 0 T-1 0 0 S L/4 H/2 0 L/2 H 0 TC PIN",
       "MEM 0 0 T-1 0 0 S L/2 H 0 L*3/4 H/2 0 TC PIN",
       "MEM 0 0 T-1 0 0 S L*3/4 H/2 0 L 0 0 TC PIN",
       "MEM 0 0 T-1 0 0 S L/2 0 0 L/2 H 0 V PIN",
       "MEM 0 0 T-1 0 0 S L/2 0 0 L/4 H/2 0 W PIN",
       "MEM 0 0 T-1 0 0 S L/2 0 0 L*3/4 H/2 0 W PIN",
       "MEM 2 0 T-2 L/2 0 S 0 0 0 0 0 S P PIN",
       "MEM 0 0 T-2 0 0 S L/2 H 0 L/2 H S P PIN"])

# --- Arches ---------------------------------------------------------------------------------------

ARCH_Y = "4*H*({t})*(N-({t}))/N^2"
shape("Parabolic Arch", "PF SF", "Arch.bmp", [SPAN, ("H", "Rise", "=L 0", 120)],
      [("N", "Number of segments", "=100 =2", 12)],
      [f"BEM N (#-1)*L/N {ARCH_Y.format(t='#-1')} 0 #*L/N {ARCH_Y.format(t='#')} 0 A FIX"])

def arch_y(x):
    return f"4*H*({x})*(L-({x}))/L^2"


HALF_X0, HALF_X1 = "(#-1)*L/2/N", "#*L/2/N"
RIGHT_X0, RIGHT_X1 = "L/2+(#-1)*L/2/N", "L/2+#*L/2/N"
shape("Three-Hinged Arch", "PF SF", "3_Hinge_Arch.bmp", [SPAN, ("H", "Rise", "=L 0", 120)],
      [("N", "Segments per half", "=50 =2", 6)],
      [f"BEM N-1 {HALF_X0} {arch_y(HALF_X0)} 0 {HALF_X1} {arch_y(HALF_X1)} 0 A FIX",
       f"MEM 0 0 0 0 0 0 L/2-L/2/N {arch_y('L/2-L/2/N')} 0 L/2 H 0 AH PIN",
       f"MEM 0 0 0 0 0 0 L/2 H 0 L/2+L/2/N {arch_y('L/2+L/2/N')} 0 AH PIN",
       f"BEM N-1 L/2/N+{RIGHT_X0} {arch_y('L/2/N+' + RIGHT_X0)} 0 L/2/N+{RIGHT_X1} {arch_y('L/2/N+' + RIGHT_X1)} 0 A FIX"])

# --- Frames ---------------------------------------------------------------------------------------

BAY = ("B", "Bay width", "=1200 0", 240)
STOREY = ("H", "Storey height", "=600 0", 144)
BAYS = ("N", "Number of bays", "=20 =1", 3)
STOREYS = ("M", "Number of storeys", "=50 =1", 4)


def frame(extra):
    return ["MEM N M-1 0 B H 0 0 0 0 0 H 0 C FIX",
            "MEM N-1 M-1 0 B H 0 0 H 0 B H 0 G FIX"] + extra


shape("Unbraced Frame", FRAME2D, "Frame_NB.bmp", [BAY, STOREY], [BAYS, STOREYS], frame([]))
shape("Braced Frame", FRAME2D, "Frame_BR.bmp", [BAY, STOREY], [BAYS, STOREYS],
      frame(["MEM 0 M-1 0 0 H 0 0 0 0 B H 0 X PIN", "MEM 0 M-1 0 0 H 0 B 0 0 0 H 0 X PIN"]))
shape("Frame with Diagonals", FRAME2D, "Frame_Dia.bmp", [BAY, STOREY], [BAYS, STOREYS],
      frame(["MEM N-1 M-1 0 B H 0 0 0 0 B H 0 D PIN"]))
shape("Space Frame Building", "SF FRAME", "Frame_UB.bmp", [BAY, STOREY, ("W", "Bay depth along Z", "=1200 0", 240)],
      [BAYS, STOREYS, ("K", "Bays along Z", "=20 =1", 2)],
      ["MEM N M-1 K B H W 0 0 0 0 H 0 C FIX",
       "MEM N-1 M-1 K B H W 0 H 0 B H 0 GX FIX",
       "MEM N M-1 K-1 B H W 0 H 0 0 H W GZ FIX"])


def shear_frame(title, picture, walls, braces=""):
    """Walls: the bays (numbers from 0) that hold a wall panel on every storey; braces: the bays
    with X bracing."""
    prims = ["MEM 3 M-1 0 B H 0 0 0 0 0 H 0 C FIX", "MEM 2 M-1 0 B H 0 0 H 0 B H 0 G FIX"]
    for bay in walls:
        prims.append(f"PLN B*{bay} 0 0 B*{bay + 1} 0 0 B*{bay + 1} H 0 B*{bay} H 0 P P SW M-1 0 H 0")
    for bay in braces:
        prims.append(f"MEM 0 M-1 0 0 H 0 B*{bay} 0 0 B*{bay + 1} H 0 X PIN")
        prims.append(f"MEM 0 M-1 0 0 H 0 B*{bay + 1} 0 0 B*{bay} H 0 X PIN")
    shape(title, "SF WALL", picture, [BAY, STOREY],
          [("M", "Number of storeys", "=50 =1", 4), ("P", "Wall elements across a panel", "=20 =1", 2)],
          prims)


shear_frame("Shear Wall, Left Bay", "Shear_Lft.bmp", [0])
shear_frame("Shear Wall, Right Bay", "Shear_Rt.bmp", [2])
shear_frame("Shear Wall, Centre Bay", "Shear_Center.bmp", [1])
shear_frame("Shear Walls, End Bays", "Shear_Ends.bmp", [0, 2])
shear_frame("Shear Walls, All Bays", "Shear_Both.bmp", [0, 1, 2])
shear_frame("Centre Wall, Braced Ends", "Shear_Center_Dia.bmp", [1], braces=[0, 2])
shear_frame("End Walls, Braced Centre", "Shear_Ends_Dia.bmp", [0, 2], braces=[1])
shear_frame("Left Wall, Braced Bays", "Shear_Both_Dia.bmp", [0], braces=[1, 2])

# --- Roof frames ----------------------------------------------------------------------------------

EAVE = ("E", "Eave height", "=1200 0", 180)
shape("Gable Frame", ROOF2D, "Gabel.bmp", [SPAN, EAVE, ("H", "Rise of the roof", "=L 0", 60)], [],
      ["MEM 1 0 0 L 0 0 0 0 0 0 E 0 C FIX", "MEM 0 0 0 0 0 0 0 E 0 L/2 E+H 0 R FIX",
       "MEM 0 0 0 0 0 0 L/2 E+H 0 L E 0 R FIX"])
shape("Gable Frame with Tie", ROOF2D, "Gabet.bmp", [SPAN, EAVE, ("H", "Rise of the roof", "=L 0", 60)], [],
      ["MEM 1 0 0 L 0 0 0 0 0 0 E 0 C FIX", "MEM 0 0 0 0 0 0 0 E 0 L/2 E+H 0 R FIX",
       "MEM 0 0 0 0 0 0 L/2 E+H 0 L E 0 R FIX", "MEM 0 0 0 0 0 0 0 E 0 L E 0 T PIN"])
shape("Mono-Pitch Frame", ROOF2D, "Mono-Pitch.bmp",
      [SPAN, EAVE, ("H", "Height of the high side above the eave", "=L 0", 48)], [],
      ["MEM 0 0 0 0 0 0 0 0 0 0 E 0 C FIX", "MEM 0 0 0 0 0 0 L 0 0 L E+H 0 C FIX",
       "MEM 0 0 0 0 0 0 0 E 0 L E+H 0 R FIX"])
shape("Clerestory Frame", ROOF2D, "Clerestory.bmp",
      [SPAN, EAVE, ("H", "Height of the clerestory", "=E 0", 72)], [],
      ["MEM 1 0 0 L 0 0 0 0 0 0 E 0 C FIX", "MEM 0 0 0 0 0 0 0 E 0 L/3 E 0 R FIX",
       "MEM 0 0 0 0 0 0 L*2/3 E 0 L E 0 R FIX", "MEM 1 0 0 L/3 0 0 L/3 E 0 L/3 E+H 0 CL FIX",
       "MEM 0 0 0 0 0 0 L/3 E+H 0 L*2/3 E+H 0 R FIX", "MEM 0 0 0 0 0 0 L/3 E 0 L*2/3 E 0 T FIX"])
shape("Hip Roof", "SF ROOF", "Hip.bmp",
      [("L", "Length along X", "=4800 0", 480), ("W", "Width along Z", "=L 0", 240),
       ("E", "Eave height", "=1200 0", 120), ("H", "Rise of the roof", "=W 0", 60)], [],
      ["MEM 1 0 1 L 0 W 0 0 0 0 E 0 C FIX",
       "MEM 0 0 1 0 0 W 0 E 0 L E 0 EX FIX", "MEM 1 0 0 L 0 0 0 E 0 0 E W EZ FIX",
       "MEM 0 0 0 0 0 0 W/2 E+H W/2 L-W/2 E+H W/2 RG FIX",
       "MEM 0 0 0 0 0 0 0 E 0 W/2 E+H W/2 HP FIX", "MEM 0 0 0 0 0 0 0 E W W/2 E+H W/2 HP FIX",
       "MEM 0 0 0 0 0 0 L E 0 L-W/2 E+H W/2 HP FIX", "MEM 0 0 0 0 0 0 L E W L-W/2 E+H W/2 HP FIX"])

# --- Beams and floors -----------------------------------------------------------------------------

shape("Continuous Beam", FLOOR2D, "Cont_Beam.bmp", [("S", "Span length", "=2400 0", 240)],
      [("N", "Number of spans", "=50 =1", 4), ("P", "Members per span", "=20 =1", 2)],
      ["BEM N*P (#-1)*S/P 0 0 #*S/P 0 0 B FIX"])
shape("Continuous Beam, Varied Spans", FLOOR2D, "Cont_Beam_Varied.bmp",
      [("A", "First span", "=2400 0", 240), ("B", "Second span", "=2400 0", 300), ("C", "Third span", "=2400 0", 240)],
      [], ["MEM 0 0 0 0 0 0 0 0 0 A 0 0 B FIX", "MEM 0 0 0 0 0 0 A 0 0 A+B 0 0 B FIX",
           "MEM 0 0 0 0 0 0 A+B 0 0 A+B+C 0 0 B FIX"])
shape("Beam with Slab", FLOOR3D, "Beam_Comp.bmp",
      [("L", "Span length", "=2400 0", 360), ("W", "Slab width", "=L 0", 96)],
      [("N", "Elements along the span", "=100 =1", 6), ("M", "Elements across the slab", "=20 =2", 2)],
      ["BEM N (#-1)*L/N 0 0 #*L/N 0 0 B FIX", "PLN 0 0 0-W/2 L 0 0-W/2 L 0 W/2 0 0 W/2 N M S"])
shape("Floor Girders", FLOOR3D, "Floor_Girders.bmp",
      [("A", "Bay along X", "=1200 0", 300), ("B", "Bay along Z", "=1200 0", 300)],
      [("N", "Bays along X", "=20 =1", 3), ("M", "Bays along Z", "=20 =1", 3)],
      ["MEM N-1 0 M A 0 B 0 0 0 A 0 0 GX FIX", "MEM N 0 M-1 A 0 B 0 0 0 0 0 B GZ FIX"])
shape("Floor Girders, Beams along X", FLOOR3D, "Floor_Girders_Beams_In_X.bmp",
      [("A", "Bay along X", "=1200 0", 300), ("B", "Bay along Z", "=1200 0", 300)],
      [("N", "Bays along X", "=20 =1", 3), ("M", "Bays along Z", "=20 =1", 2), ("K", "Beams per bay", "=10 =1", 3)],
      ["MEM N 0 M-1 A 0 B 0 0 0 0 0 B GZ FIX", "MEM N-1 0 M*K A 0 B/K 0 0 0 A 0 0 BX FIX"])
shape("Floor Girders, Beams along Z", FLOOR3D, "Floor_Girders_Beams_In_Z.bmp",
      [("A", "Bay along X", "=1200 0", 300), ("B", "Bay along Z", "=1200 0", 300)],
      [("N", "Bays along X", "=20 =1", 2), ("M", "Bays along Z", "=20 =1", 3), ("K", "Beams per bay", "=10 =1", 3)],
      ["MEM N-1 0 M A 0 B 0 0 0 A 0 0 GX FIX", "MEM N*K 0 M-1 A/K 0 B 0 0 0 0 0 B BZ FIX"])

# --- Walls ----------------------------------------------------------------------------------------

WL = ("L", "Wall length", "=4800 0", 240)
WH = ("H", "Wall height", "=1200 0", 120)
WN = ("N", "Elements along the wall", "=100 =1", 6)
WM = ("M", "Elements up the wall", "=100 =1", 4)

shape("L-Shaped Wall", WALL, "Wall_L.bmp", [WL, ("W", "Return length", "=4800 0", 120), WH], [WN, WM],
      ["PLN 0 0 0 L 0 0 L H 0 0 H 0 N M W", "PLN 0 0 0 0 0 W 0 H W 0 H 0 N/2 M W"])
shape("T-Shaped Wall", WALL, "Wall_T.bmp", [WL, ("W", "Stem length", "=4800 0", 120), WH], [WN, WM],
      ["PLN 0 0 0 L/2 0 0 L/2 H 0 0 H 0 N/2 M W", "PLN L/2 0 0 L 0 0 L H 0 L/2 H 0 N/2 M W",
       "PLN L/2 0 0 L/2 0 W L/2 H W L/2 H 0 N/2 M W"])
shape("Tilt-Up Panel", WALL, "Wall_TAB.bmp", [WL, WH], [WN, WM], ["PLN 0 0 0 L 0 0 L H 0 0 H 0 N M W"])
shape("Wall with a Door", WALL, "Wall_TAH.bmp",
      [WL, WH, ("D", "Door width", "L 0", 48), ("E", "Door height", "H 0", 84)], [WN, WM],
      ["PLN 0 0 0 (L-D)/2 0 0 (L-D)/2 H 0 0 H 0 N/2 M W", "PLN (L+D)/2 0 0 L 0 0 L H 0 (L+D)/2 H 0 N/2 M W",
       "PLN (L-D)/2 E 0 (L+D)/2 E 0 (L+D)/2 H 0 (L-D)/2 H 0 2 1 W"])
shape("Wall with a Window", WALL, "Wall_TAM.bmp",
      [WL, WH, ("D", "Window width", "L 0", 48), ("E", "Window height", "H-S 0", 36), ("S", "Sill height", "H 0", 36)],
      [WN, WM],
      ["PLN 0 0 0 (L-D)/2 0 0 (L-D)/2 H 0 0 H 0 N/2 M W", "PLN (L+D)/2 0 0 L 0 0 L H 0 (L+D)/2 H 0 N/2 M W",
       "PLN (L-D)/2 0 0 (L+D)/2 0 0 (L+D)/2 S 0 (L-D)/2 S 0 2 1 W",
       "PLN (L-D)/2 S+E 0 (L+D)/2 S+E 0 (L+D)/2 H 0 (L-D)/2 H 0 2 1 W"])
shape("Wall with Pilasters", WALL, "Wall_TAP.bmp", [WL, WH, ("P", "Pilaster depth", "=L 0", 16)],
      [("N", "Panels between pilasters", "=20 =1", 3), WM],
      ["PLN 0 0 0 L/N 0 0 L/N H 0 0 H 0 2 M W N-1 L/N 0 0", "PLN 0 0 0 0 0 P 0 H P 0 H 0 1 M PL N L/N 0 0"])

# --- Footings -------------------------------------------------------------------------------------

FL = ("L", "Length along X", "=2400 0", 120)
FW = ("W", "Width along Z", "=2400 0", 96)
FN = ("N", "Elements along X", "=50 =1", 6)
FM = ("M", "Elements along Z", "=50 =1", 4)
shape("Rectangular Footing", FOOTING, "Footing_Rectangular.bmp", [FL, FW], [FN, FM],
      ["PLN 0 0 0 L 0 0 L 0 W 0 0 W N M F"])
shape("L-Shaped Footing", FOOTING, "Footing_L.bmp", [FL, FW, ("T", "Leg width", "W 0", 36)], [FN, FM],
      ["PLN 0 0 0 L 0 0 L 0 T 0 0 T N 2 F", "PLN 0 0 T T 0 T T 0 W 0 0 W 2 M F"])
shape("T-Shaped Footing", FOOTING, "Footing_T.bmp", [FL, FW, ("T", "Stem width", "L 0", 36)], [FN, FM],
      ["PLN 0 0 0 L 0 0 L 0 T 0 0 T N 2 F", "PLN (L-T)/2 0 T (L+T)/2 0 T (L+T)/2 0 W (L-T)/2 0 W 2 M F"])
shape("Stepped Footing", FOOTING, "Footing_Step.bmp", [FL, FW, ("S", "Step height", "=240 0", 24)], [FN, FM],
      ["PLN 0 0 0 L/2 0 0 L/2 0 W 0 0 W N/2 M F", "PLN L/2 0-S 0 L 0-S 0 L 0-S W L/2 0-S W N/2 M F",
       "PLN L/2 0-S 0 L/2 0 0 L/2 0 W L/2 0-S W 1 M F"])
shape("Circular Footing", FOOTING, "Footing_Circular.bmp", [("R", "Radius", "=1200 0", 60)],
      [("N", "Elements around", "=72 =4", 16), ("M", "Elements across the radius", "=20 =1", 4)],
      ["DSK 0 R 0 0 0 0 1 0 0 1 0 0 N M F"])

# --- Tanks ----------------------------------------------------------------------------------------

TR = ("R", "Radius", "=2400 0", 120)
TH = ("H", "Height", "=2400 0", 180)
TN = ("N", "Elements around", "=72 =4", 16)
TM = ("M", "Elements up the wall", "=50 =1", 6)
TK = ("K", "Elements across the radius", "=20 =1", 4)
shape("Cylindrical Tank, Open Top", TANKS, "Cylnd_WO.bmp", [TR, TH], [TN, TM, TK],
      ["CYL R H 0 0 0 0 1 0 0 1 0 0 N M T", "DSK 0 R 0 0 0 0 1 0 0 1 0 0 N K B"])
shape("Cylindrical Tank with Roof", TANKS, "Cylnd_WT.bmp", [TR, TH], [TN, TM, TK],
      ["CYL R H 0 0 0 0 1 0 0 1 0 0 N M T", "DSK 0 R 0 0 0 0 1 0 0 1 0 0 N K B",
       "DSK 0 R 0 H 0 0 1 0 0 1 0 0 N K RF"])
shape("Cylindrical Tank with Inner Ring", TANKS, "Cylnd_IL.bmp",
      [TR, TH, ("E", "Height of the ring", "H 0", 90), ("W", "Ring width", "R 0", 36)], [TN, TM, TK],
      ["CYL R E 0 0 0 0 1 0 0 1 0 0 N M/2 T", "CYL R H-E 0 E 0 0 1 0 0 1 0 0 N M/2 T",
       "DSK 0 R 0 0 0 0 1 0 0 1 0 0 N K B", "DSK R-W R 0 E 0 0 1 0 0 1 0 0 N 2 RG"])
RL = ("L", "Length along X", "=2400 0", 240)
RW = ("W", "Width along Z", "=2400 0", 144)
RH = ("H", "Height", "=1200 0", 96)
RN = ("N", "Elements along X", "=50 =1", 6)
RM = ("M", "Elements along Z", "=50 =1", 4)
RK = ("K", "Elements up the walls", "=50 =1", 3)
RECT_WALLS = ["PLN 0 0 0 L 0 0 L H 0 0 H 0 N K T", "PLN 0 0 W L 0 W L H W 0 H W N K T",
              "PLN 0 0 0 0 0 W 0 H W 0 H 0 M K T", "PLN L 0 0 L 0 W L H W L H 0 M K T",
              "PLN 0 0 0 L 0 0 L 0 W 0 0 W N M B"]
shape("Rectangular Tank, Open Top", TANKS, "RTank_WO.bmp", [RL, RW, RH], [RN, RM, RK], RECT_WALLS)
shape("Rectangular Tank with Roof", TANKS, "RTank_WT.bmp", [RL, RW, RH], [RN, RM, RK],
      RECT_WALLS + ["PLN 0 H 0 L H 0 L H W 0 H W N M RF"])

# --- Other ----------------------------------------------------------------------------------------

shape("Member Grid", "PF SF", "Mesh.bmp",
      [("A", "Spacing along X", "=1200 0", 120), ("B", "Spacing along Z", "=1200 0", 120)],
      [("N", "Cells along X", "=100 =1", 5), ("M", "Cells along Z", "=100 =1", 5)],
      ["MEM N-1 0 M A 0 B 0 0 0 A 0 0 G FIX", "MEM N 0 M-1 A 0 B 0 0 0 0 0 B G FIX"])


def write(out):
    lines = ["Standard shapes of Brevant: the shapes of the Create tab's standard structures.",
             "The format is described in data/README.md.",
             "~Version 3", ""]
    samples = ["# Sample values of the shapes of GenerateStandard6.txt, one shape a line:",
               "# the title, a tab, then letter=value pairs (lengths in inches)."]
    for s in SHAPES:
        assert len(s["params"]) <= 9 and len(s["grads"]) <= 9
        lines.append(f"[{s['title']}] {{{s['codes']}}}")
        lines.append(s["picture"])
        lines.append(s["note"])
        lines.append("".join(p[0] for p in s["params"]) + ";")
        lines.append("".join(g[0] for g in s["grads"]) + ";")
        lines.append("Descriptions, then ranges: upper bound, lower bound (\"=\" includes the bound)")
        lines.append("-" * 40)
        lines += [p[1] for p in s["params"]] + [g[1] for g in s["grads"]]
        lines += [f"{p[0]} {p[2]}" for p in s["params"]] + [f"{g[0]} {g[2]}" for g in s["grads"]]
        lines.append("PRIMITIVES")
        lines.append(str(len(s["prims"])))
        lines += s["prims"]
        lines.append("")
        for line in lines:
            assert len(line.encode()) <= 254, line
        values = " ".join(f"{p[0]}={p[3]}" for p in s["params"] + s["grads"])
        samples.append(f"{s['title']}\t{values}")
    Path(out, "GenerateStandard6.txt").write_bytes(("\r\n".join(lines) + "\r\n").encode("ascii"))
    Path(out, "GenerateStandard6.samples.txt").write_text("\n".join(samples) + "\n", encoding="ascii")
    print(f"{len(SHAPES)} shapes")


if __name__ == "__main__":
    a = argparse.ArgumentParser()
    a.add_argument("--out", default="data")
    write(a.parse_args().out)
