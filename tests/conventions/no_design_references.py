#!/usr/bin/env python3
"""No tracked source, test, script or CMake file names a part of the design documents or the
documents themselves: code and comments speak as this system's own. The design word
"specification" in texts the program shows stays allowed.

usage: no_design_references.py <source root>
Prints every mention and exits 1 when there is one."""
import os
import re
import subprocess
import sys

# Built from pieces, so that this file does not name what it looks for.
PATTERNS = [
    re.compile(r"\b" + "Pa" + r"rt\s+\d+\.\d+"),
    re.compile("pie" + r"ce-0\d"),
    re.compile(r"\bthe\s+" + "sp" + r"ec\b", re.IGNORECASE),
    re.compile(r"\bthe\s+" + "specifi" + r"cation\s+says\b", re.IGNORECASE),
]
CODE = (".cpp", ".h", ".hpp", ".c", ".cmake", ".sh", ".py", ".in")


def checked(path):
    name = os.path.basename(path)
    return (path.endswith(CODE) or name == "CMakeLists.txt" or path.startswith(("scripts/", ".ci/")))


def tracked_files(root):
    try:
        out = subprocess.run(["git", "-C", root, "ls-files", "-z"], capture_output=True, check=True).stdout
        return [p for p in out.decode("utf-8", "replace").split("\0") if p]
    except (OSError, subprocess.CalledProcessError):
        files = []
        for dirpath, dirs, names in os.walk(root):
            dirs[:] = [d for d in dirs if not d.startswith((".git", "build"))]
            files += [os.path.relpath(os.path.join(dirpath, n), root) for n in names]
        return files


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    root = sys.argv[1]
    found = []
    for rel in tracked_files(root):
        if not checked(rel):
            continue
        path = os.path.join(root, rel)
        if not os.path.isfile(path):
            continue
        with open(path, encoding="utf-8", errors="replace") as f:
            for number, text in enumerate(f, 1):
                for pattern in PATTERNS:
                    m = pattern.search(text)
                    if m:
                        found.append(f"{rel}:{number}: \"{m.group(0)}\": {text.strip()[:120]}")
    for line in found:
        print(line)
    if found:
        print(f"{len(found)} mention(s) of the design documents in code")
        return 1
    print("no mentions of the design documents in code")
    return 0


if __name__ == "__main__":
    sys.exit(main())
