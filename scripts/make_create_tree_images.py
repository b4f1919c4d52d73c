#!/usr/bin/env python3
"""Draws the images of the Create tab's tree and the cursors of dragging one of its items out.

The tree's image list "IDB_CREATE_TREE" holds 16 images (resources/Brevant10/bitmaps/
IDB_CREATE_TREE/<index>.svg): 0 a standard structure, 1 to 8 the shape categories (trusses,
frames, plates and tanks, floors and beams, walls, footings, roof systems, other), 9 model
objects, 10 to 13 report parts (page, table, summary, graph), 14 a report style, 15 a folder.
The drag cursors (resources/Brevant10/cursors/<NAME>.svg, 32 x 32, hot spot at the arrow's tip
in the top left corner) are an arrow carrying the picture of what is dragged. They are drawn with
the parts of the toolbar images, so that both look alike. Run it from the top of the tree:

    python3 scripts/make_create_tree_images.py
"""
import os

from make_toolbar_icons import (DIAPHRAGM, GOOD, INK, MEMBER, PAPER, PLATE, TURN,
                                cable_shape, circle, frame_portal, line, node, page, path, plate_shape,
                                poly, rect, svg)

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources", "Brevant10")
CONCRETE = "#bdbdbd"
ROOF = "#a1887f"
STAR = "#ffd600"


def truss():
    return [line(2, 18, 22, 18, MEMBER, 1.8), line(2, 18, 12, 5, MEMBER, 1.8), line(22, 18, 12, 5, MEMBER, 1.8),
            line(7, 18, 7, 11.5, MEMBER, 1.1), line(12, 18, 12, 5, MEMBER, 1.1), line(17, 18, 17, 11.5, MEMBER, 1.1),
            line(7, 18, 12, 11.5, MEMBER, 1.1), line(17, 18, 12, 11.5, MEMBER, 1.1), node(2, 18, 1.8), node(22, 18, 1.8)]


def frame():
    return [frame_portal(4, 20, 5, 21), line(4, 13, 20, 13, MEMBER, 2), line(12, 5, 12, 21, MEMBER, 1.2)]


def plates():
    return [plate_shape(), line(5.5, 12, 18.5, 12, MEMBER, 0.9), line(14.5, 7, 9.5, 17, MEMBER, 0.9)]


def floor():
    return [poly([(2, 16), (8, 8), (22, 8), (16, 16)], stroke=MEMBER, fill=PLATE, width=1.2),
            line(2, 16, 16, 16, MEMBER, 2.2), line(8, 8, 22, 8, MEMBER, 2.2), line(5, 12, 19, 12, MEMBER, 1.4),
            line(2, 16, 2, 21, MEMBER, 1.6), line(16, 16, 16, 21, MEMBER, 1.6)]


def wall():
    return [rect(4, 3, 16, 18, stroke=MEMBER, fill=CONCRETE, width=1.3),
            line(4, 9, 20, 9, INK, 0.8), line(4, 15, 20, 15, INK, 0.8), line(12, 3, 12, 9, INK, 0.8),
            line(8, 9, 8, 15, INK, 0.8), line(16, 9, 16, 15, INK, 0.8), line(12, 15, 12, 21, INK, 0.8)]


def footing():
    return [rect(9, 2, 6, 12, stroke=MEMBER, fill=CONCRETE, width=1.3),
            poly([(3, 14), (21, 14), (21, 20), (3, 20)], stroke=MEMBER, fill=CONCRETE, width=1.3),
            path("M2,22 L22,22", stroke="#795548", width=1.6)]


def roof():
    return [poly([(2, 14), (12, 4), (22, 14)], stroke="#5d4037", fill=ROOF, width=1.4),
            line(4, 14, 4, 21, MEMBER, 1.8), line(20, 14, 20, 21, MEMBER, 1.8), line(2, 14, 22, 14, MEMBER, 1.6)]


def other():
    return [rect(5, 8, 11, 11, stroke=MEMBER, fill=PLATE, width=1.3),
            poly([(5, 8), (9, 4), (20, 4), (16, 8)], stroke=MEMBER, fill="#c6dbef", width=1.3),
            poly([(16, 8), (20, 4), (20, 15), (16, 19)], stroke=MEMBER, fill="#6baed6", width=1.3)]


def generate():
    return [line(4, 20, 15, 9, "#5d4037", 2.4),
            poly([(17.5, 2), (18.7, 5.6), (22.5, 5.7), (19.5, 8), (20.6, 11.6), (17.5, 9.5), (14.4, 11.6),
                  (15.5, 8), (12.5, 5.7), (16.3, 5.6)], stroke="#f57f17", fill=STAR, width=1)]


def model_objects():
    return [line(4, 19, 19, 5, MEMBER, 2.2), node(4, 19, 2.6), node(19, 5, 2.6), circle(19, 19, 2.6, fill=GOOD)]


def report_page():
    return [page(4, 2, 15, 20, 4), line(7, 9, 16, 9, INK, 1.2), line(7, 12, 16, 12, INK, 1.2),
            line(7, 15, 16, 15, INK, 1.2), line(7, 18, 12, 18, INK, 1.2)]


def table():
    return [rect(3, 4, 18, 16, stroke=INK, fill=PAPER, width=1.3), rect(3, 4, 18, 4, stroke=INK, fill="#90caf9", width=1.3),
            line(3, 12, 21, 12, INK, 0.9), line(3, 16, 21, 16, INK, 0.9), line(9, 4, 9, 20, INK, 0.9),
            line(15, 4, 15, 20, INK, 0.9)]


def summary():
    return [page(4, 2, 15, 20, 4), circle(8, 10, 1.2, fill=INK), line(10.5, 10, 16, 10, INK, 1.2),
            circle(8, 14, 1.2, fill=INK), line(10.5, 14, 16, 14, INK, 1.2), circle(8, 18, 1.2, fill=INK),
            line(10.5, 18, 14, 18, INK, 1.2)]


def graph():
    return [path("M4,3 L4,20 L21,20", stroke=INK, width=1.4),
            path("M5,16 C9,4 13,4 15,11 S19,17 21,8", stroke=TURN, width=1.8)]


def report_style():
    return [page(3, 2, 14, 19, 4), line(6, 9, 14, 9, INK, 1.2), line(6, 12, 14, 12, INK, 1.2),
            line(6, 15, 11, 15, INK, 1.2),
            poly([(15, 22), (16, 18), (22, 12), (24, 14), (18, 20)], stroke="#5d4037", fill="#ec407a", width=1),
            poly([(15, 22), (16, 18), (18, 20)], stroke="#5d4037", fill="#ffe0b2", width=1)]


def folder():
    return [path("M2,6 L2,20 L19,20 L22,10 L7,10 L4,20", stroke="#8d6e00", fill="#ffe082", width=1.3),
            path("M2,6 L2,4 L8,4 L10,6 L18,6 L18,10", stroke="#8d6e00", fill="#ffe082", width=1.3)]


def member():
    return [line(3, 20, 20, 4, MEMBER, 2.4), node(3, 20, 2.8), node(20, 4, 2.8)]


def single_node():
    return [node(12, 12, 4.5)]


def cable():
    return [cable_shape()]


def diaphragm():
    return [poly([(2, 16), (7, 6), (22, 6), (17, 16)], stroke=DIAPHRAGM, fill="#ffe0b2", width=1.4, dash="2,1.5"),
            node(2, 16), node(7, 6), node(22, 6), node(17, 16)]


IMAGES = [generate, truss, frame, plates, floor, wall, footing, roof, other, model_objects,
          report_page, table, summary, graph, report_style, folder]

CURSORS = {
    "GENERATE_CURSOR": generate, "TRUSS_CURSOR": truss, "MESH_CURSOR": plates, "FLOOR_CURSOR": floor,
    "WALL_CURSOR": wall, "FOOTING_CURSOR": footing, "ROOF_CURSOR": roof, "NODE_CURSOR": single_node,
    "MEMBER_CURSOR": member, "ELEMENT_CURSOR": plates, "CABLE_CURSOR": cable, "AREA_CURSOR": diaphragm,
    "REPORT_CURSOR": report_style,
}


def cursor(parts):
    """A 32 x 32 arrow pointer (tip at 1, 1) carrying the picture at its lower right."""
    arrow = ('<path d="M1,1 L1,17 L5,13 L8,20 L11,19 L8,12 L13,12 Z" fill="#000000" stroke="#ffffff"'
             ' stroke-width="1" stroke-linejoin="round"/>')
    body = "\n    ".join(parts)
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="32" height="32" viewBox="0 0 32 32">\n  ' + arrow
            + '\n  <rect x="12.5" y="12.5" width="19" height="19" fill="#ffffff" fill-opacity="0.85" stroke="#9e9e9e"'
            ' stroke-width="0.8"/>\n  <g transform="translate(13,13) scale(0.75)">\n    ' + body + "\n  </g>\n</svg>\n")


def main():
    images = os.path.join(ROOT, "bitmaps", "IDB_CREATE_TREE")
    cursors = os.path.join(ROOT, "cursors")
    os.makedirs(images, exist_ok=True)
    os.makedirs(cursors, exist_ok=True)
    for index, draw in enumerate(IMAGES):
        with open(os.path.join(images, f"{index}.svg"), "w") as f:
            f.write(svg(*draw()))
    for name, draw in CURSORS.items():
        with open(os.path.join(cursors, f"{name}.svg"), "w") as f:
            f.write(cursor(draw()))
    print(f"{len(IMAGES)} tree images and {len(CURSORS)} cursors in {os.path.normpath(ROOT)}")


if __name__ == "__main__":
    main()
