#!/usr/bin/env python3
"""The layers of the platform libraries, checked on what the build links and what the code
includes: the model (QMTData), the controller (BVUser), the engine (QMTEngineering) and the
libraries below them link and include Qt Core only, never Qt GUI or widgets, and no library of
ours that stands at their level or above them.

usage: layering.py <source root> <build folder> <Qt Core include folder>...
Prints every violation and exits 1 when there is one."""
import os
import re
import sys

# Our libraries by layer (a library may use only those of a lower layer); GUI and deliverables
# stand above every checked one.
RANK = {
    "ToolkitCore": 0, "Pgmr120": 0,
    "QMTCore": 1,
    "BVFile": 2, "QMTData": 2,
    "BVUser": 3,
    "QMTEngineering": 4,
}
ABOVE = 100
GUI_LIBS = {"Toolkit", "RichText", "QMTCoreGui", "QMTDataGui", "BVDialog", "Kitwell", "Brevant10Core", "Brevant10"}
# Sources of each checked library, relative to the source root (a folder and what it leaves out).
SOURCES = {
    "ToolkitCore": ("platform/toolkit/core", []),
    "Pgmr120": ("platform/Pgmr120", []),
    "QMTCore": ("platform/QMTCore", ["platform/QMTCore/gui"]),
    "BVFile": ("platform/BVFile", []),
    "QMTData": ("platform/QMTData", ["platform/QMTData/gui"]),
    "BVUser": ("platform/BVUser", []),
    "QMTEngineering": ("platform/QMTEngineering", []),
}
# Libraries of the system that only windows need.
GUI_SYSTEM = re.compile(r"libQt6(Gui|Widgets|OpenGL|OpenGLWidgets|PrintSupport|Charts|Svg|Network|Test)\b|"
                        r"lib(GL|GLU|OpenGL|GLX|X11|xcb)\.so")


def rank(lib):
    if lib in RANK:
        return RANK[lib]
    return ABOVE if lib in GUI_LIBS else None


def library_of_include(path):
    """The library of ours that an include of the form "folder/..." belongs to, or None."""
    if path.startswith("toolkit/core/"):
        return "ToolkitCore"
    if path.startswith("toolkit/"):
        return "Toolkit"
    if path.startswith("QMTCore/gui/"):
        return "QMTCoreGui"
    if path.startswith("QMTData/gui/"):
        return "QMTDataGui"
    if path.startswith("RichText/"):
        return "RichText"
    top = path.split("/", 1)[0]
    if top in RANK:
        return top
    if top in ("dialogs", "tools", "shell", "graphics", "results", "resources"):
        return "Brevant10"
    return None


def link_lines(build):
    """Every shared library target's link libraries, from the Ninja build file."""
    lines = {}
    current = None
    with open(os.path.join(build, "build.ninja"), encoding="utf-8") as f:
        for line in f:
            m = re.match(r"build bin/lib(\w+)\.so: ", line)
            if m:
                current = m.group(1)
                continue
            if current and line.startswith("  LINK_LIBRARIES = "):
                lines[current] = line.split("=", 1)[1]
                current = None
            elif not line.startswith("  "):
                current = None
    return lines


def main():
    if len(sys.argv) < 4:
        print(__doc__)
        return 2
    root, build, qt_dirs = sys.argv[1], sys.argv[2], sys.argv[3:]
    core_dirs = [d for d in qt_dirs if os.path.basename(os.path.normpath(d)) == "QtCore"]
    problems = []

    lines = link_lines(build)
    for lib in SOURCES:
        if lib not in lines:
            problems.append(f"{lib}: no link line in {build}/build.ninja")
            continue
        for token in lines[lib].split():
            if GUI_SYSTEM.search(token):
                problems.append(f"{lib} links {token}, a library of windows")
            m = re.match(r"(?:.*/)?lib(\w+)\.so$", token)
            if m and token.startswith("bin/"):
                other = m.group(1)
                r = rank(other)
                if r is not None and r >= RANK[lib]:
                    problems.append(f"{lib} links {other}, which is not below it")

    include = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
    for lib, (folder, excluded) in SOURCES.items():
        for dirpath, _, files in os.walk(os.path.join(root, folder)):
            rel_dir = os.path.relpath(dirpath, root)
            if any(rel_dir == e or rel_dir.startswith(e + "/") for e in excluded):
                continue
            for name in files:
                if not name.endswith((".h", ".cpp", ".hpp")):
                    continue
                path = os.path.join(dirpath, name)
                rel = os.path.relpath(path, root)
                with open(path, encoding="utf-8", errors="replace") as f:
                    for number, text in enumerate(f, 1):
                        m = include.match(text)
                        if not m:
                            continue
                        kind, header = m.groups()
                        if kind == "<" and re.match(r"Q", header):
                            if header.startswith("Qt") and "/" in header:
                                if not header.startswith("QtCore/"):
                                    problems.append(f"{rel}:{number}: includes <{header}>, which is not Qt Core")
                            elif not any(os.path.exists(os.path.join(d, header)) for d in core_dirs):
                                problems.append(f"{rel}:{number}: includes <{header}>, which is not Qt Core")
                        elif kind == '"':
                            other = library_of_include(header)
                            if other is None or other == lib:
                                continue
                            r = rank(other)
                            if r is not None and r >= RANK[lib]:
                                problems.append(f"{rel}:{number}: {lib} includes \"{header}\" of {other}, which is not below it")

    for p in problems:
        print(p)
    if problems:
        print(f"{len(problems)} layering violation(s)")
        return 1
    print("layers kept: " + ", ".join(SOURCES))
    return 0


if __name__ == "__main__":
    sys.exit(main())
