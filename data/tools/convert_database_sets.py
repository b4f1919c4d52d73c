#!/usr/bin/env python3
"""Converts a shape or material database file of table version 1 to version 2, which renumbered
the property sets: shapes 13 lumber plies -> 15 and 15 glulam -> 13; materials 1 design
strengths -> 4, 4 wood -> 1 and 6 cold-formed steel -> 5 (cold-formed steels share the steel set).

    convert_database_sets.py old.txt new.txt     (new.txt may be old.txt itself)

Only the first line and the sets field of the family records change; every other line is copied
as it stands. A file that is not a version 1 table of either kind is refused and nothing is written.
"""
import sys

SHAPE_SETS = {13: 15, 15: 13}
MATERIAL_SETS = {1: 4, 4: 1, 6: 5}
TABLES = {"BVSHAPEDB": SHAPE_SETS, "BVMATDB": MATERIAL_SETS}


def convert(text):
    """The version 2 text of a version 1 table; ValueError names the line when it is not one."""
    lines = text.split("\n")
    header_at = next((i for i, line in enumerate(lines) if line.rstrip("\r") and not line.startswith("#")), None)
    if header_at is None:
        raise ValueError("the file is empty")
    fields = lines[header_at].rstrip("\r").split("\t")
    if len(fields) != 2 or fields[0] not in TABLES:
        raise ValueError("line %d: not a shape or material database" % (header_at + 1))
    if fields[1] != "1":
        raise ValueError("line %d: the file has version %s; only version 1 is converted" % (header_at + 1, fields[1]))
    mapping = TABLES[fields[0]]
    out = list(lines)
    end = "\r" if lines[header_at].endswith("\r") else ""
    out[header_at] = fields[0] + "\t2" + end
    for i in range(header_at + 1, len(lines)):
        line = lines[i]
        if not line.startswith("F\t"):
            continue
        end = "\r" if line.endswith("\r") else ""
        parts = line.rstrip("\r").split("\t")
        if len(parts) < 6:
            raise ValueError("line %d: a family record without columns" % (i + 1))
        sets = []
        for s in parts[4].split(","):
            if not s:
                continue
            if not s.isdigit() or int(s) > 31:
                raise ValueError("line %d: property set %r" % (i + 1, s))
            mapped = mapping.get(int(s), int(s))
            if mapped not in sets:
                sets.append(mapped)
        parts[4] = ",".join(str(s) for s in sorted(sets))
        out[i] = "\t".join(parts) + end
    return "\n".join(out)


def main(argv):
    if len(argv) != 3:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    try:
        with open(argv[1], encoding="utf-8", newline="") as f:
            text = convert(f.read())
        with open(argv[2], "w", encoding="utf-8", newline="") as f:
            f.write(text)
    except (OSError, UnicodeDecodeError, ValueError) as e:
        print("convert_database_sets: %s: %s" % (argv[1], e), file=sys.stderr)
        return 1
    print("convert_database_sets: %s written" % argv[2])
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
