#!/usr/bin/env python3
"""Generates hostile inputs for the program's readers by mutating seed files.

Kinds:
  staad    STAAD input files (seeds: tests/fuzz/seeds/staad, the example input)
  dxf      DXF drawings (seeds: tests/fuzz/seeds/dxf)
  project  project files (seeds: the example projects the build writes, bin/Examples/*.bvp)
  data     start-up data files (seeds: data/LoadCombinations.txt, MaterialDatabase.txt, ...)

Each generated input is a pure function of (kind, seed number, index): the same call makes the
same bytes, so a failure found by a long run is reproduced by its name alone.

    python3 tests/fuzz/fuzz_corpus.py --kind staad --count 50 --seed 7 --out /tmp/corpus
"""
import argparse
import os
import random
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))

# Numbers that break careless arithmetic: the ends of 32-bit integers, values past them, huge,
# tiny and non-finite reals.
HOSTILE_INTEGERS = [b"2147483647", b"-2147483648", b"2147483648", b"4294967295", b"-1", b"0",
                    b"99999999999999999999", b"1073741824", b"65536", b"-2147483647"]
HOSTILE_REALS = [b"1e308", b"-1e308", b"1e309", b"nan", b"inf", b"-inf", b"1e-320", b"0.0", b"-0",
                 b"1.#INF", b"3.40282e+38"]

# STAAD fragments that stress list expansion, generation and REPEAT numbering.
STAAD_LISTS = [b"-2147483648 TO 2147483647", b"2147483647 TO 5", b"1 TO 2147483647 BY 2147483000",
               b"1 TO 2147483647", b"2147483640 TO 2147483647", b"5 TO 1", b"1 TO 9 BY 0", b"1 TO 9 BY -3",
               b"0 TO 0", b"ALL", b"1 TO 4 BY 2147483647"]
STAAD_LINES = [
    b"REPEAT 2147483647 0 1 0",
    b"REPEAT 1000001 0 1 0",
    b"REPEAT ALL 2147483647 0 0 1",
    b"2147483000 0 0 0",
    b"2147483647 0 0 0",
    b"1 0 0 0 2147483647 100 0 0",
    b"1 0 0 0 1000000001 1 0 0",
    b"99 1 2 2147483647",
    b"1 1 2 2147483000 1",
    b"LOAD 2147483647",
    b"LOAD -2147483648",
    b"LOAD COMBINATION 2147483647",
    b"UNIT MMS NEWTON",
]
STAAD_LIST_COMMANDS = [b"SUPPORTS\n%s FIXED", b"JOINT LOAD\n%s FY -1", b"MEMBER LOAD\n%s UNI GY -1",
                       b"MEMBER PROPERTY\n%s PRISMATIC AX 1", b"CONSTANTS\nE 29000 MEMBER %s",
                       b"ELEMENT LOAD\n%s PR GY -1", b"MEMBER RELEASE\n%s START MZ", b"MEMBER TRUSS\n%s"]

# DXF group codes that size what a reader allocates: LWPOLYLINE vertices (90), LEADER vertices
# (76), SPLINE knots, control and fit points (72, 73, 74), HATCH loops and edges (91, 93), MESH
# vertex counts (92), polyline mesh sizes (71, 72, 73, 74).
DXF_COUNT_CODES = [b"90", b"76", b"72", b"73", b"74", b"91", b"92", b"93", b"71", b"95", b"96", b"97"]
DXF_ENTITIES = [b"LEADER", b"LWPOLYLINE", b"SPLINE", b"HATCH", b"MTEXT", b"POLYLINE", b"INSERT", b"DIMENSION"]


def seed_files(kind, build):
    """The seed files of a kind, as (name, bytes)."""
    if kind == "staad":
        folders = [os.path.join(HERE, "seeds", "staad"), os.path.join(ROOT, "examples")]
        suffixes = (".std",)
    elif kind == "dxf":
        folders = [os.path.join(HERE, "seeds", "dxf")]
        suffixes = (".dxf",)
    elif kind == "project":
        folders = [os.path.join(build, "bin", "Examples")] if build else []
        suffixes = (".bvp",)
    else:
        names = ["LoadCombinations.txt", "MaterialDatabase.txt", "ShapeDatabase.txt", "Spectrum.txt",
                 "GenerateStandard6.txt"]
        return [(n, read(os.path.join(ROOT, "data", n))) for n in names if os.path.isfile(os.path.join(ROOT, "data", n))]
    seeds = []
    for folder in folders:
        if not os.path.isdir(folder):
            continue
        for name in sorted(os.listdir(folder)):
            if name.lower().endswith(suffixes):
                seeds.append((name, read(os.path.join(folder, name))))
    return seeds


def read(path):
    with open(path, "rb") as f:
        return f.read()


# --- mutations of any text -------------------------------------------------------------------

def lines_of(data):
    return data.split(b"\n")


def cut(rng, data):
    return data[:rng.randrange(len(data) + 1)]


def flip_byte(rng, data):
    if not data:
        return data
    b = bytearray(data)
    i = rng.randrange(len(b))
    b[i] = rng.choice([0, 0xFF, 0x80, ord("\r"), ord("\n"), ord(";"), ord("-"), rng.randrange(256)])
    return bytes(b)


def drop_line(rng, data):
    lines = lines_of(data)
    del lines[rng.randrange(len(lines))]
    return b"\n".join(lines)


def double_line(rng, data):
    lines = lines_of(data)
    i = rng.randrange(len(lines))
    lines.insert(i, lines[i])
    return b"\n".join(lines)


def swap_lines(rng, data):
    lines = lines_of(data)
    i, j = rng.randrange(len(lines)), rng.randrange(len(lines))
    lines[i], lines[j] = lines[j], lines[i]
    return b"\n".join(lines)


NUMBER = re.compile(rb"-?\d+(?:\.\d*)?(?:[eE][-+]?\d+)?")


def hostile_number(rng, data):
    found = list(NUMBER.finditer(data))
    if not found:
        return data
    m = rng.choice(found)
    value = rng.choice(HOSTILE_INTEGERS + HOSTILE_REALS)
    return data[:m.start()] + value + data[m.end():]


def long_line(rng, data):
    # A line far longer than any reader's line buffer.
    lines = lines_of(data)
    i = rng.randrange(len(lines))
    filler = rng.choice([b"A", b"9", b" ", b"\t", b"x1"]) * rng.choice([300, 1100, 5000, 70000])
    lines[i] = lines[i] + filler
    return b"\n".join(lines)


def many_lines(rng, data):
    # One line repeated many times (bounded: an input stays under a few MB).
    lines = lines_of(data)
    i = rng.randrange(len(lines))
    times = rng.choice([100, 1000, 20000])
    times = min(times, max(1, 2000000 // (len(lines[i]) + 1)))
    lines[i:i + 1] = [lines[i]] * times
    return b"\n".join(lines)


def encoding(rng, data):
    choice = rng.randrange(4)
    if choice == 0:
        return b"\xef\xbb\xbf" + data  # a byte-order mark
    if choice == 1:
        return data.replace(b"\n", b"\r\n")
    if choice == 2:
        return data.replace(b"\n", b"\r")
    return data.decode("latin-1").encode("utf-16-le")


TEXT_MUTATIONS = [cut, flip_byte, drop_line, double_line, swap_lines, hostile_number, hostile_number, long_line,
                  many_lines, encoding]


# --- STAAD ------------------------------------------------------------------------------------

def staad_list(rng, data):
    cmd = rng.choice(STAAD_LIST_COMMANDS) % rng.choice(STAAD_LISTS)
    lines = lines_of(data)
    finish = next((i for i, l in enumerate(lines) if l.strip().upper().startswith(b"FINISH")), len(lines))
    at = rng.randrange(1, max(2, finish))
    lines[at:at] = cmd.split(b"\n")
    return b"\n".join(lines)


def staad_line(rng, data):
    lines = lines_of(data)
    at = rng.randrange(1, max(2, len(lines)))
    lines.insert(at, rng.choice(STAAD_LINES))
    return b"\n".join(lines)


def staad_separators(rng, data):
    # Commands run together with ";" or split across lines with "-".
    if rng.randrange(2):
        return data.replace(b"\n", b";", rng.randrange(1, 20))
    return data.replace(b" ", b" -\n", rng.randrange(1, 5))


STAAD_MUTATIONS = TEXT_MUTATIONS + [staad_list, staad_list, staad_line, staad_line, staad_separators]


# --- DXF --------------------------------------------------------------------------------------

def dxf_pairs(data):
    lines = data.replace(b"\r\n", b"\n").split(b"\n")
    return [(lines[i], lines[i + 1]) for i in range(0, len(lines) - 1, 2)]


def dxf_join(pairs):
    return b"".join(c + b"\n" + v + b"\n" for c, v in pairs)


def dxf_count(rng, data):
    pairs = dxf_pairs(data)
    where = [i for i, (c, _) in enumerate(pairs) if c.strip() in DXF_COUNT_CODES]
    if not where:
        return data
    i = rng.choice(where)
    pairs[i] = (pairs[i][0], rng.choice(HOSTILE_INTEGERS))
    return dxf_join(pairs)


def dxf_value(rng, data):
    pairs = dxf_pairs(data)
    if not pairs:
        return data
    i = rng.randrange(len(pairs))
    code = pairs[i][0]
    choice = rng.randrange(4)
    if choice == 0:
        value = rng.choice(HOSTILE_REALS + HOSTILE_INTEGERS)
    elif choice == 1:
        value = b"L" * rng.choice([256, 1024, 1025, 5000, 100000])
    elif choice == 2:
        value = b""
    else:
        value = bytes(rng.randrange(32, 127) for _ in range(rng.randrange(1, 40)))
    pairs[i] = (code, value)
    return dxf_join(pairs)


def dxf_entity(rng, data):
    # A whole entity of a kind whose counts size the reader's buffers, with a hostile count.
    kind = rng.choice(DXF_ENTITIES)
    count = rng.choice(HOSTILE_INTEGERS + [b"3"])
    code = {b"LEADER": b"76", b"LWPOLYLINE": b"90", b"SPLINE": rng.choice([b"72", b"73", b"74"]),
            b"HATCH": rng.choice([b"91", b"93"])}.get(kind, b"70")
    entity = [(b"  0", kind), (b"  8", b"0"), (code, count)]
    entity += [(b" 10", b"1.0"), (b" 20", b"2.0"), (b" 30", b"0.0")] * rng.randrange(0, 4)
    if kind == b"MTEXT":
        entity.append((b"  1", b"M" * rng.choice([100, 2000, 2000000])))
    pairs = dxf_pairs(data)
    where = [i for i, (c, v) in enumerate(pairs) if c.strip() == b"0" and v.strip() == b"ENDSEC"]
    at = rng.choice(where) if where else len(pairs)
    pairs[at:at] = entity
    return dxf_join(pairs)


def dxf_repeat(rng, data):
    # An entity repeated many times.
    pairs = dxf_pairs(data)
    starts = [i for i, (c, v) in enumerate(pairs) if c.strip() == b"0" and v.strip() in (b"LINE", b"POINT", b"3DFACE")]
    if not starts:
        return data
    i = rng.choice(starts)
    j = i + 1
    while j < len(pairs) and pairs[j][0].strip() != b"0":
        j += 1
    pairs[i:i] = pairs[i:j] * rng.choice([10, 500, 3000])
    return dxf_join(pairs)


def dxf_drop_pair(rng, data):
    pairs = dxf_pairs(data)
    if pairs:
        del pairs[rng.randrange(len(pairs))]
    return dxf_join(pairs)


DXF_MUTATIONS = TEXT_MUTATIONS + [dxf_count, dxf_count, dxf_value, dxf_value, dxf_entity, dxf_entity, dxf_repeat,
                                  dxf_drop_pair]


# --- project files (binary) -------------------------------------------------------------------

def overwrite_integer(rng, data):
    if len(data) < 4:
        return data
    i = rng.randrange(len(data) - 3)
    value = rng.choice([0x7FFFFFFF, 0xFFFFFFFF, 0x80000000, 0, 1, 0x10000, 0x40000000, 0xFFFF])
    return data[:i] + value.to_bytes(4, rng.choice(["little", "big"])) + data[i + 4:]


def overwrite_double(rng, data):
    import struct
    if len(data) < 8:
        return data
    i = rng.randrange(len(data) - 7)
    value = rng.choice([float("nan"), float("inf"), -float("inf"), 1e308, -1e308, 0.0, 5e-324])
    return data[:i] + struct.pack("<d", value) + data[i + 8:]


def splice(rng, data):
    # A block of the file removed, repeated or moved.
    if len(data) < 2:
        return data
    a = rng.randrange(len(data))
    b = min(len(data), a + rng.choice([1, 4, 16, 256, 4096]))
    choice = rng.randrange(3)
    if choice == 0:
        return data[:a] + data[b:]
    if choice == 1:
        return data[:b] + data[a:b] * rng.choice([2, 10, 100]) + data[b:]
    c = rng.randrange(len(data))
    return data[:c] + data[a:b] + data[c:]


def foreign_text(rng, data):
    # Text of another kind under a project's name: a drawing, a STAAD input, nothing at all.
    choice = rng.randrange(4)
    if choice == 0:
        return read(os.path.join(HERE, "seeds", "dxf", "lines.dxf"))
    if choice == 1:
        return read(os.path.join(HERE, "seeds", "staad", "truss.std"))
    if choice == 2:
        return b""
    return data[:rng.randrange(1, 64)] if data else data


PROJECT_MUTATIONS = [cut, flip_byte, flip_byte, overwrite_integer, overwrite_integer, overwrite_integer,
                     overwrite_double, splice, splice, foreign_text]


# --- large inputs -------------------------------------------------------------------------------
# Reproducers too large to keep in the repository, made here the same every time.

def _pairs(*kv):
    return b"".join(b"%3s\n%s\n" % (str(kv[i]).encode(), kv[i + 1] if isinstance(kv[i + 1], bytes)
                                      else str(kv[i + 1]).encode()) for i in range(0, len(kv), 2))


def _drawing(entities, tables=b""):
    return (tables + _pairs(0, "SECTION", 2, "ENTITIES") + entities
            + _pairs(0, "LINE", 8, "0", 10, 0, 20, 0, 30, 0, 11, 10, 21, 0, 31, 0, 0, "ENDSEC", 0, "EOF"))


def large_inputs(kind):
    """Yields (name, bytes) of the large reproducers of a kind."""
    if kind == "dxf":
        yield "large-mtext-2mb.dxf", _drawing(_pairs(0, "MTEXT", 8, "0", 10, 0, 20, 0, 30, 0, 40, 1, 1, b"M" * 2000000))
        yield "large-line-5mb.dxf", _drawing(_pairs(0, "TEXT", 8, "0", 10, 0, 20, 0, 30, 0, 40, 1, 1, b"x" * 5000000))
        yield "large-code-line-5mb.dxf", _drawing(b" " * 5000000 + b"\n")
        yield "large-polylines-claiming-much.dxf", _drawing(
            _pairs(0, "LWPOLYLINE", 8, "0", 90, 400000, 10, 0, 20, 0) * 20000)
        lines = b"".join(_pairs(0, "LINE", 8, "0", 10, i * 12, 20, 0, 30, 0, 11, i * 12, 21, 120, 31, 0)
                         for i in range(5000))
        yield "large-5000-separate-lines.dxf", _drawing(lines)
    elif kind == "staad":
        head = b"STAAD SPACE\nUNIT FEET KIP\nJOINT COORDINATES\n"
        yield "large-repeat-5000.std", head + b"1 0 0 0; 2 10 0 0\nREPEAT 5000 0 0 10\nFINISH\n"
        yield "large-generation-100000.std", head + b"1 0 0 0 100000 1000 0 0\nFINISH\n"


# --- generation ---------------------------------------------------------------------------

MUTATIONS = {"staad": STAAD_MUTATIONS, "dxf": DXF_MUTATIONS, "project": PROJECT_MUTATIONS, "data": TEXT_MUTATIONS}
SUFFIX = {"staad": ".std", "dxf": ".dxf", "project": ".bvp"}


def mutate(kind, seed_bytes, rng):
    data = seed_bytes
    for _ in range(rng.choice([1, 1, 2, 3, 5])):
        mutation = rng.choice(MUTATIONS[kind])
        data = mutation(rng, data) if data else data
    return data


def generate(kind, count, seed, build=None):
    """Yields (name, bytes) for count inputs of the kind; a data file's name ends in "--" and the
    name of the data file it stands for."""
    seeds = seed_files(kind, build)
    if not seeds:
        return
    for index in range(count):
        rng = random.Random(f"{kind}:{seed}:{index}")
        seed_name, seed_bytes = seeds[rng.randrange(len(seeds))]
        data = mutate(kind, seed_bytes, rng)
        if kind == "data":
            name = f"gen-{seed}-{index:05d}--{seed_name}"
        else:
            base = os.path.splitext(seed_name)[0].replace(" ", "-")
            name = f"gen-{seed}-{index:05d}-{base}{SUFFIX[kind]}"
        yield name, data


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--kind", choices=sorted(MUTATIONS), required=True)
    parser.add_argument("--count", type=int, default=100)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--build", default=os.path.join(ROOT, "build"), help="build folder (project seeds)")
    parser.add_argument("--out", required=True)
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    n = 0
    for name, data in generate(args.kind, args.count, args.seed, args.build):
        with open(os.path.join(args.out, name), "wb") as f:
            f.write(data)
        n += 1
    print(f"{n} {args.kind} inputs written to {args.out}")
    return 0 if n else 1


if __name__ == "__main__":
    sys.exit(main())
