#!/usr/bin/env python3
"""Kinds as data: code that does something different for each kind of model object asks the
object's kind (KindOf) and reads its row of the kind table (both in QMTData/DataKind.h), or
switches on the kind; it does not try one model class after another with dynamic_cast.

The rule, as checked: a ladder is two or more dynamic_casts to model classes applied to the same
object in one function. A model class is a class of the data library that derives from CData (read
from the library's headers: "class CX : public CY" chains that end at CData), or CData itself. The
object is the cast's argument as written, without "&", "*" and blanks. A function is the text
between a line "{" and the next line "}" in the first column (the tree's layout puts a function's
braces there); lambdas belong to the function they are written in. Every tracked C++ source of
the tree is read, tests and benchmarks included. Only the functions listed below may hold a ladder,
each at most as many casts as listed; a listed function that no longer holds one fails too, so
that the list only shrinks.

A single dynamic_cast that asks whether an object is of a class, or one that checks a pointer
handed in from outside, is no ladder.

usage: kind_ladders.py <source root> [--count]
Prints every ladder not allowed (and every allowance no longer needed) and exits 1 when there is
one. With --count, prints the number of dynamic_casts to model classes in the tree and in each
file that holds any, and the ladders, and exits 0."""
import os
import re
import subprocess
import sys

# (file, function) -> the most casts to model classes the function's ladders may hold. The
# function is named by the text of its signature line up to the first "(".
ALLOWED = {
    # The model's own lists, and what it asks of the objects it holds.
    ("platform/QMTData/Model.cpp", "CModel::index"): 6,
    ("platform/QMTData/Model.cpp", "CModel::insert"): 6,
    ("platform/QMTData/Model.cpp", "CModel::take"): 6,
    ("platform/QMTData/ModelSpatialIndex.cpp", "enter"): 2,
    ("platform/QMTData/Layer.cpp", "CLayer::contains"): 11,
    # A test that tells the load case dialogs' cases apart.
    ("tests/dialogs/loads/LoadCaseDialogsTest.cpp", "LoadCaseDialogs"): 6,
}

DATA_LIBRARY = "platform/QMTData"
CLASS_DECL = re.compile(r"^class\s+(?:[A-Z_]+\s+)?(C\w+)(?:\s+final)?\s*:\s*(?:public|protected|private)\s+(\w+)",
                        re.MULTILINE)
CAST = re.compile(r"dynamic_cast\s*<\s*(?:const\s+)?(\w+)\s*(?:const\s*)?[*&]\s*>\s*\(")


def tracked_sources(root):
    try:
        out = subprocess.run(["git", "-C", root, "ls-files", "-z"], capture_output=True, check=True).stdout
        files = [p for p in out.decode("utf-8", "replace").split("\0") if p]
    except (OSError, subprocess.CalledProcessError):
        files = []
        for dirpath, dirs, names in os.walk(root):
            dirs[:] = [d for d in dirs if not d.startswith((".git", "build"))]
            files += [os.path.relpath(os.path.join(dirpath, n), root) for n in names]
    return sorted(p for p in files if p.endswith((".cpp", ".h")))


def read(root, path):
    with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
        return f.read()


def model_classes(root, files):
    """CData and the data library's classes that derive from it."""
    base = {}
    for path in files:
        if path.startswith(DATA_LIBRARY + "/") and path.endswith(".h"):
            for name, parent in CLASS_DECL.findall(read(root, path)):
                base[name] = parent
    classes = {"CData"}
    for name in base:
        seen = set()
        c = name
        while c in base and c not in seen:
            seen.add(c)
            c = base[c]
        if c == "CData":
            classes.add(name)
    return classes


def argument(text, start):
    """The text of the parenthesised argument that opens just before start."""
    depth = 1
    i = start
    while i < len(text) and depth:
        if text[i] == "(":
            depth += 1
        elif text[i] == ")":
            depth -= 1
        i += 1
    return text[start:i - 1]


def functions(text):
    """(name, body) of each function: a line "{" to the next line "}" in the first column. Text
    outside them is one more scope, named by the file."""
    lines = text.split("\n")
    out = []
    outside = []
    i = 0
    while i < len(lines):
        if lines[i] == "{":
            j = i - 1
            while j >= 0 and not lines[j].strip():
                j -= 1
            signature = lines[j] if j >= 0 else ""
            # A signature broken over lines: go back to the line that opens its parenthesis.
            k = j
            while k > 0 and signature.count("(") < signature.count(")"):
                k -= 1
                signature = lines[k] + signature
            head = signature.strip()
            if head.startswith("TEST"):
                name = head.split(")")[0] + ")"  # a test: TEST_F(Suite, Case)
            elif head.startswith(("class ", "struct ")):
                name = head.split(":")[0].split()[-1]  # a class defined in a source
            else:
                words = head.split("(")[0].split()
                name = words[-1] if words else "?"
            body = []
            i += 1
            while i < len(lines) and lines[i] != "}":
                body.append(lines[i])
                i += 1
            out.append((name, "\n".join(body)))
        else:
            outside.append(lines[i])
        i += 1
    out.append(("", "\n".join(outside)))
    return out


def casts(body, classes):
    """(class, object) of each dynamic_cast to a model class in body."""
    found = []
    for m in CAST.finditer(body):
        if m.group(1) in classes:
            obj = re.sub(r"[\s&*]", "", argument(body, m.end()))
            found.append((m.group(1), obj))
    return found


def main():
    args = [a for a in sys.argv[1:] if not a.startswith("--")]
    counting = "--count" in sys.argv[1:]
    if len(args) != 1:
        print(__doc__)
        return 2
    root = args[0]
    files = tracked_sources(root)
    classes = model_classes(root, files)
    total = 0
    per_file = {}
    ladders = {}
    for path in files:
        text = read(root, path)
        for name, body in functions(text):
            found = casts(body, classes)
            if not found:
                continue
            total += len(found)
            per_file[path] = per_file.get(path, 0) + len(found)
            by_object = {}
            for _, obj in found:
                by_object[obj] = by_object.get(obj, 0) + 1
            in_ladders = sum(n for n in by_object.values() if n >= 2)
            if in_ladders:
                key = (path, name)
                ladders[key] = ladders.get(key, 0) + in_ladders
    if counting:
        print(f"dynamic_casts to model classes: {total}")
        for path in sorted(per_file):
            print(f"  {per_file[path]:4d}  {path}")
        print(f"ladders: {len(ladders)}")
        for (path, name), n in sorted(ladders.items()):
            print(f"  {n:4d}  {path}: {name or '(outside functions)'}")
        return 0
    failures = []
    for key, n in sorted(ladders.items()):
        allowed = ALLOWED.get(key, 0)
        if n > allowed:
            path, name = key
            failures.append(f"{path}: {name or '(outside functions)'}: a ladder of {n} dynamic_casts to model "
                            f"classes on one object (allowed: {allowed}); switch on the object's kind "
                            f"(KindOf) or read its row of the kind table (QMTData/DataKind.h)")
    for key, n in sorted(ALLOWED.items()):
        if ladders.get(key, 0) == 0:
            failures.append(f"{key[0]}: {key[1]}: listed as allowed but holds no ladder any more: take it off "
                            f"the list in {os.path.basename(__file__)}")
        elif ladders[key] < n:
            failures.append(f"{key[0]}: {key[1]}: holds {ladders[key]} casts in ladders, fewer than the {n} listed: "
                            f"lower the list in {os.path.basename(__file__)}")
    for f in failures:
        print(f)
    if failures:
        print(f"{len(failures)} problem(s)")
        return 1
    print(f"no dynamic_cast ladder over model classes outside the {len(ALLOWED)} allowed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
