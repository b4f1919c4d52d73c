#!/usr/bin/env python3
"""Writes cmake/UnityNames.txt: for each source that defines a name at file scope (in an anonymous
namespace, static, constexpr or a #define) that another source of its folder also defines, the
source and those names; "using:N" stands for a using-directive of one of our namespaces N. A unity build (cmake/Brevant.cmake) never puts two sources that share such
a name in one batch. Sources marked "*" in the file as it stands (clashes this scan cannot see)
stay marked: they are compiled on their own.

Run from the tree's top after adding a source that clashes with a neighbour in a unity batch:
    python3 scripts/unity-names.py
"""
import collections
import os
import re

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
OUT = os.path.join(ROOT, "cmake", "UnityNames.txt")
FOLDERS = ["platform", "shell", "dialogs", "tools", "graphics", "results", "tests", "bench"]

FN = re.compile(r"^(?:template <[^>]*> )?(?:static |inline |constexpr |const |\[\[[a-z_]+\]\] )*"
                r"[\w:<>,\*& ]+?[\s\*&](\w+)\s*\(")
VAR = re.compile(r"^(?:static |inline |constexpr |const |thread_local )*[\w:<>,\*& ]+?[\s\*&](\w+)\s*(?:=|\{|;|\[)")
TYPE = re.compile(r"^(?:struct|class|enum class|enum|union) (\w+)")
USING = re.compile(r"^using (\w+) =")
DEFINE = re.compile(r"^#define (\w+)")
KEYWORDS = {"operator", "return", "if", "for", "while", "switch"}


def group(rel):
    """Sources that can share a target share a group."""
    parts = rel.split("/")
    if parts[0] == "tests":
        return "/".join(parts[:3]) if parts[1] == "platform" else "/".join(parts[:2])
    return "/".join(parts[:2]) if parts[0] == "platform" else parts[0]


def code_of(line):
    """The line without its comment and the contents of its literals (braces in them do not count)."""
    line = re.sub(r"'(?:\\.|[^'\\])'", "''", line)
    line = re.sub(r'"(?:\\.|[^"\\])*"', '""', line)
    return line.split("//")[0]


def file_scope_names(path):
    """Names a source defines where only it sees them: in an anonymous namespace (at its own level,
    not inside a function or class of it), or static or constexpr at the top level."""
    names = set()
    depth = 0
    anon_levels = []  # brace depths just inside each open anonymous namespace
    in_comment = False
    for raw in open(path, errors="replace"):
        line = raw.rstrip("\n")
        if in_comment:
            if "*/" not in line:
                continue
            line = line.split("*/", 1)[1]
            in_comment = False
        if "/*" in line and "*/" not in line.split("/*", 1)[1]:
            in_comment = True
            line = line.split("/*", 1)[0]
        code = code_of(line)
        at_anon_level = bool(anon_levels) and depth == anon_levels[-1]
        m = DEFINE.match(line)
        u = re.match(r"^using namespace (\w+);", line) if depth == 0 else None
        if m:
            names.add(m.group(1))
        elif u and u.group(1) != "std":
            names.add("using:" + u.group(1))
        elif re.match(r"^\s*namespace \{", code):
            anon_levels.append(depth + 1)
        elif (at_anon_level or (depth == 0 and line.startswith(("static ", "constexpr ")))) and \
                line and not line.startswith((" ", "\t", "#", "}", "{")):
            for rx in (TYPE, USING, FN, VAR):
                m = rx.match(line)
                if m:
                    if m.group(1) not in KEYWORDS:
                        names.add(m.group(1))
                    break
        if not line.startswith("#"):
            depth += code.count("{") - code.count("}")
        while anon_levels and depth < anon_levels[-1]:
            anon_levels.pop()
    return names


def main():
    alone = set()
    if os.path.exists(OUT):
        for line in open(OUT):
            parts = line.split()
            if len(parts) == 2 and parts[1] == "*" and not line.startswith("#"):
                alone.add(parts[0])
    defined = collections.defaultdict(lambda: collections.defaultdict(set))
    for folder in FOLDERS:
        for dirpath, _, files in os.walk(os.path.join(ROOT, folder)):
            for f in files:
                if f.endswith(".cpp"):
                    rel = os.path.relpath(os.path.join(dirpath, f), ROOT)
                    for n in file_scope_names(os.path.join(ROOT, rel)):
                        defined[group(rel)][n].add(rel)
    shared = collections.defaultdict(set)
    for names in defined.values():
        for n, files in names.items():
            # Two of our namespaces brought in whole may define the same names: a batch takes the
            # sources of one such directive only (cmake/Brevant.cmake).
            if len(files) > 1 or n.startswith("using:"):
                for f in files:
                    shared[f].add(n)
    with open(OUT, "w") as out:
        out.write(__doc__.split("\n\nRun")[0].replace("\n", "\n# ").join(["# ", "\n"]))
        out.write("# Made by scripts/unity-names.py; lines marked * are kept by hand.\n")
        for rel in sorted(set(shared) | alone):
            if not os.path.exists(os.path.join(ROOT, rel)):
                continue
            out.write(f"{rel} {'*' if rel in alone else ' '.join(sorted(shared[rel]))}\n")


if __name__ == "__main__":
    main()
