#!/usr/bin/env python3
"""Builds the program's shape database (data/ShapeDatabase.txt) from the AISC Shapes Database
v15.0 figures (Shapes-US.csv, US customary units) and from the standard sizes of sawn lumber,
glued-laminated timber and structural strand, which this script generates itself.

    make_shape_database.py --csv Shapes-US.csv --out data/ShapeDatabase.txt

The format is described in data/README.md. The steel figures are copied as published (the same
text of every number); empty cells stay empty. The output is deterministic, so the committed file
can be checked against a fresh conversion.
"""
import argparse
import csv
import math
import re
import sys

VERSION = 2

# AISC type -> (family key, shape type, category path, property sets)
#   shape types: I (doubly symmetric I), C (channel), L (angle), 2L (double angle), T (tee),
#   HSSR (rectangular tube), HSSC (round tube), RECT (solid rectangle), CABLE (strand)
#   property sets: 1 steel design figures, 2 analysis properties, 3 I-shape, 4 channel, 5 angle,
#   6 double angle, 7 tee, 8 rectangular HSS, 9 round HSS and pipe, 11 cable, 13 glued-laminated
#   timber, 14 sawn lumber
STEEL_FAMILIES = [
    ("W", "I", r"Steel\AISC\W Shapes", "1,2,3"),
    ("M", "I", r"Steel\AISC\M Shapes", "1,2,3"),
    ("S", "I", r"Steel\AISC\S Shapes", "1,2,3"),
    ("HP", "I", r"Steel\AISC\HP Shapes", "1,2,3"),
    ("C", "C", r"Steel\AISC\C Channels", "1,2,4"),
    ("MC", "C", r"Steel\AISC\MC Channels", "1,2,4"),
    ("L", "L", r"Steel\AISC\Angles", "1,2,5"),
    ("2L", "2L", r"Steel\AISC\Double Angles", "1,2,6"),
    ("WT", "T", r"Steel\AISC\WT Tees", "1,2,7"),
    ("MT", "T", r"Steel\AISC\MT Tees", "1,2,7"),
    ("ST", "T", r"Steel\AISC\ST Tees", "1,2,7"),
    ("HSSR", "HSSR", r"Steel\AISC\HSS Rectangular", "1,2,8"),
    ("HSSC", "HSSC", r"Steel\AISC\HSS Round", "1,2,9"),
    ("PIPE", "HSSC", r"Steel\AISC\Pipe", "1,2,9"),
]

IDENTIFICATION = {"EDI_Std_Nomenclature", "AISC_Manual_Label", "Type", "T_F"}


def fraction(text):
    """'1-1/2' -> 1.5, '3/4' -> 0.75, '2' -> 2.0"""
    whole, _, frac = text.partition("-") if "/" in text and "-" in text else ("", "", text)
    value = float(whole) if whole else 0.0
    if "/" in frac:
        num, den = frac.split("/")
        value += float(num) / float(den)
    else:
        value += float(frac)
    return value


DOUBLE_ANGLE = re.compile(r"^2L([\d./-]+)X([\d./-]+)X([\d./-]+)(?:X([\d./-]+))?(LLBB|SLBB)?$")


def family_key(row):
    kind = row["Type"]
    if kind == "HSS":
        return "HSSC" if row["OD"] else "HSSR"
    return kind


def number(value):
    return "%.6g" % value


def rectangle_properties(b, d):
    """Solid rectangle b wide, d deep: the columns of the wood families."""
    a = b * d
    ix = b * d ** 3 / 12.0
    iy = d * b ** 3 / 12.0
    short, long_ = min(b, d), max(b, d)
    ratio = short / long_
    j = short ** 3 * long_ * (1.0 / 3.0 - 0.21 * ratio * (1.0 - ratio ** 4 / 12.0))
    return {
        "b": b, "d": d, "A": a, "Ix": ix, "Sx": ix / (d / 2.0), "Zx": b * d * d / 4.0,
        "rx": math.sqrt(ix / a), "Iy": iy, "Sy": iy / (b / 2.0), "Zy": d * b * b / 4.0,
        "ry": math.sqrt(iy / a), "J": j,
    }


def wood_families():
    families = []
    columns = ["b", "d", "A", "Ix", "Sx", "Zx", "rx", "Iy", "Sy", "Zy", "ry", "J", "nominal_b", "nominal_d"]
    # Dimension lumber: 2 to 4 in thick.
    rows = []
    for t in (2, 3, 4):
        for w in (2, 3, 4, 5, 6, 8, 10, 12, 14, 16):
            if w < t:
                continue
            b = t - 0.5
            d = w - 0.5 if w <= 6 else w - 0.75  # dressed (dry) size
            p = rectangle_properties(b, d)
            p["nominal_b"], p["nominal_d"] = t, w
            rows.append(("%dX%d" % (t, w), p))
    families.append(("SAWN", "RECT", r"Wood\Sawn Lumber\Dimension", "2,14", columns, rows))
    # Timbers: 5 in and thicker, dressed 1/2 in under nominal.
    rows = []
    for t in (6, 8, 10, 12):
        for w in (6, 8, 10, 12, 14, 16):
            if w < t:
                continue
            p = rectangle_properties(t - 0.5, w - 0.5)
            p["nominal_b"], p["nominal_d"] = t, w
            rows.append(("%dX%d" % (t, w), p))
    families.append(("TIMBER", "RECT", r"Wood\Sawn Lumber\Timbers", "2,14", columns, rows))
    # Glued-laminated timber: standard widths, depths in whole laminations.
    glulam = [
        ("GLDF", r"Wood\Glulam\Western Species", ("3-1/8", "5-1/8", "6-3/4", "8-3/4", "10-3/4"), 1.5, range(4, 33)),
        ("GLSP", r"Wood\Glulam\Southern Pine", ("3", "5", "6-3/4", "8-1/2", "10-1/2"), 1.375, range(5, 36)),
    ]
    gl_columns = columns[:-2]
    for key, path, widths, lamination, laminations in glulam:
        rows = []
        for w in widths:
            b = fraction(w)
            for n in laminations:
                d = n * lamination
                rows.append(("%s%sX%s" % (key, w, ("%g" % d)), rectangle_properties(b, d)))
        families.append((key, "RECT", path, "2,13", gl_columns, rows))
    return families


STRAND_DIAMETERS = ("1/2", "9/16", "5/8", "11/16", "3/4", "13/16", "7/8", "15/16", "1", "1-1/8", "1-1/4",
                    "1-3/8", "1-1/2", "1-5/8", "1-3/4", "1-7/8", "2", "2-1/4", "2-1/2", "2-3/4", "3")


def cable_family():
    # Metallic area of zinc-coated structural strand: 0.6 d^2 (to three figures, as tabulated).
    rows = []
    for text in STRAND_DIAMETERS:
        d = fraction(text)
        rows.append(("STRAND%s" % text, {"OD": d, "A": float("%.3g" % (0.6 * d * d))}))
    return ("STRAND", "CABLE", r"Cable\Structural Strand", "11", ["OD", "A"], rows)


def read_steel(csv_path):
    with open(csv_path, newline="", encoding="utf-8-sig") as f:
        reader = csv.DictReader(f)
        header = reader.fieldnames
        rows = list(reader)
    if not rows:
        raise ValueError("%s holds no shapes" % csv_path)
    names = {r["AISC_Manual_Label"] for r in rows}
    if len(names) != len(rows):
        raise ValueError("duplicate shape labels in %s" % csv_path)
    by_family = {key: [] for key, *_ in STEEL_FAMILIES}
    for r in rows:
        key = family_key(r)
        if key not in by_family:
            raise ValueError("unknown shape type %r of %s" % (r["Type"], r["AISC_Manual_Label"]))
        by_family[key].append(r)
    families = []
    aliases_seen = set(names)
    for key, shape_type, path, sets in STEEL_FAMILIES:
        members = by_family[key]
        columns = [c for c in header if c not in IDENTIFICATION and any(m[c].strip() for m in members)]
        extra = ["s"] if shape_type == "2L" else []
        out_rows = []
        for m in members:
            label = m["AISC_Manual_Label"]
            alias = m["EDI_Std_Nomenclature"]
            # An alias that names another shape, or repeats one, would make look-ups ambiguous.
            if alias == label or alias in aliases_seen:
                alias = ""
            else:
                aliases_seen.add(alias)
            values = [m[c].strip() for c in columns]
            for v in values:
                if v:
                    float(v)  # every figure must be a number
            if extra:
                match = DOUBLE_ANGLE.match(label)
                if not match:
                    raise ValueError("cannot read the spacing of %s" % label)
                values.append(number(fraction(match.group(4))) if match.group(4) else "0")
            out_rows.append((label, alias, values))
        families.append((key, shape_type, path, sets, columns + extra, out_rows))
    return families, len(rows)


def write_database(csv_path, out):
    steel, steel_count = read_steel(csv_path)
    lines = ["BVSHAPEDB\t%d" % VERSION,
             "# Brevant shape database, made by data/tools/make_shape_database.py; do not edit by hand.",
             "# Steel: AISC Shapes Database v15.0 (%d shapes), figures as published (in, in^2, in^3, in^4, in^6, lb/ft)." % steel_count,
             "# Wood and cable sizes: standard sizes generated by the script (inches)."]
    count = 0
    for key, shape_type, path, sets, columns, rows in steel:
        lines.append("\t".join(["F", key, shape_type, path, sets] + columns))
        for label, alias, values in rows:
            lines.append("\t".join([label, alias] + values))
            count += 1
    generated = wood_families() + [cable_family()]
    for key, shape_type, path, sets, columns, rows in generated:
        lines.append("\t".join(["F", key, shape_type, path, sets] + columns))
        for name, props in rows:
            lines.append("\t".join([name, ""] + [number(props[c]) for c in columns]))
            count += 1
    lines.append("END\t%d" % count)
    out.write("\n".join(lines) + "\n")
    return count


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--csv", required=True, help="AISC Shapes-US.csv")
    parser.add_argument("--out", required=True, help="the shape database to write")
    args = parser.parse_args()
    try:
        with open(args.out, "w", encoding="utf-8", newline="\n") as out:
            count = write_database(args.csv, out)
    except (OSError, ValueError, KeyError) as e:
        print("make_shape_database: %s" % e, file=sys.stderr)
        return 1
    print("make_shape_database: %d shapes written to %s" % (count, args.out))
    return 0


if __name__ == "__main__":
    sys.exit(main())
