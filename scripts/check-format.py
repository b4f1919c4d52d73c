#!/usr/bin/env python3
"""Checks that the lines of C++ code changed lately are laid out as .clang-format says, so that a
change is formatted when it lands without the old code around it being reformatted.

usage: check-format.py [base commit]

The lines checked are those added or changed between a base commit and the work tree:
  - the base given as the argument or in BREVANT_FORMAT_BASE;
  - else, on a branch that has left main (or origin/main), the merge base with it: the branch's
    own change, as before it lands;
  - else (main itself, as CI checks it) the last commit more than BREVANT_FORMAT_HOURS (6) hours
    older than HEAD: the change of the sessions that submitted it. Lines of earlier commits were
    checked when those landed.
Never older than the one-time format of the whole tree (the last commit named in
.git-blame-ignore-revs). Prints, for each file, the layout clang-format wants, and exits 1 when a
line differs: `git clang-format <base>` then formats them. Exits 77 (skipped) where there is
nothing to compare: no git work tree, or no clang-format."""
import concurrent.futures
import difflib
import os
import re
import shutil
import subprocess
import sys

SUFFIXES = (".cpp", ".h", ".hpp", ".cc")
SKIPPED = 77


def git(*args):
    """git's output, or None when the command fails."""
    r = subprocess.run(["git", *args], capture_output=True, text=True)
    return r.stdout.strip() if r.returncode == 0 else None


def is_ancestor(a, b):
    return subprocess.run(["git", "merge-base", "--is-ancestor", a, b], capture_output=True).returncode == 0


def formatted_tree_commit():
    """The commit of the one-time format of the whole tree, or None."""
    try:
        with open(".git-blame-ignore-revs", encoding="utf-8") as f:
            revs = [l.strip() for l in f if re.fullmatch(r"[0-9a-f]{7,40}", l.strip())]
    except OSError:
        return None
    return git("rev-parse", "--verify", "-q", revs[-1] + "^{commit}") if revs else None


def base_commit():
    """The base commit and why it was taken."""
    given = sys.argv[1] if len(sys.argv) > 1 else os.environ.get("BREVANT_FORMAT_BASE", "")
    if given:
        commit = git("rev-parse", "--verify", "-q", given + "^{commit}")
        if not commit:
            raise SystemExit(f"check-format: no commit {given}")
        return commit, "the base given"
    head = git("rev-parse", "HEAD")
    base, why = None, ""
    for ref in ("main", "origin/main"):
        if git("rev-parse", "--verify", "-q", ref) is None:
            continue
        merge_base = git("merge-base", "HEAD", ref)
        if merge_base and merge_base != head:
            base, why = merge_base, f"the merge base with {ref}"
            break
    if base is None:
        hours = float(os.environ.get("BREVANT_FORMAT_HOURS", "6"))
        since = int(git("log", "-1", "--format=%ct", "HEAD")) - int(hours * 3600)
        base = git("rev-list", "--first-parent", "-1", f"--before={since}", "HEAD")
        why = f"the commits of the {hours:g} hours up to HEAD"
    formatted = formatted_tree_commit()
    if formatted and (not base or not is_ancestor(formatted, base)):
        base, why = formatted, "the format of the whole tree"
    if not base:
        base, why = git("rev-list", "--max-parents=0", "HEAD").splitlines()[0], "the first commit"
    return base, why


def changed_lines(base):
    """{file: [(first, last), ...]}: the lines of the work tree added or changed since base."""
    out = subprocess.run(["git", "diff", "-U0", "--no-color", "--no-ext-diff", "--diff-filter=AMR", base, "--"]
                         + [f"*{s}" for s in SUFFIXES], capture_output=True, text=True, check=True).stdout
    ranges = {}
    current = None
    for line in out.splitlines():
        if line.startswith("+++ "):
            current = line[6:] if line.startswith("+++ b/") else None
            continue
        m = re.match(r"@@ -\S+ \+(\d+)(?:,(\d+))? @@", line)
        if m and current:
            first, count = int(m.group(1)), int(m.group(2) or 1)
            if count:
                ranges.setdefault(current, []).append((first, first + count - 1))
    return ranges


def layout_difference(path, spans):
    """The unified diff from the file to the layout clang-format wants for the spans ("" if none)."""
    with open(path, encoding="utf-8", errors="surrogateescape") as f:
        before = f.read()
    args = ["clang-format", "--style=file", f"--assume-filename={path}"] + [f"--lines={a}:{b}" for a, b in spans]
    after = subprocess.run(args, input=before, capture_output=True, text=True, check=True,
                           errors="surrogateescape").stdout
    if after == before:
        return ""
    return "".join(difflib.unified_diff(before.splitlines(True), after.splitlines(True), f"a/{path}", f"b/{path}"))


def main():
    root = git("rev-parse", "--show-toplevel")
    if not root:
        print("check-format: not a git work tree; nothing to compare")
        return SKIPPED
    if not shutil.which("clang-format"):
        print("check-format: clang-format is not installed (scripts/install-deps.sh installs it)")
        return SKIPPED
    os.chdir(root)
    checked = os.environ.get("BREVANT_FORMAT_CHECKED", "")
    if checked and checked == git("rev-parse", "HEAD") and not git("status", "--porcelain", "--untracked-files=no"):
        # CI checks the layout before it builds; the suite it runs then need not check it again.
        print(f"check-format: {checked[:10]} was checked already in this run")
        return SKIPPED
    base, why = base_commit()
    ranges = changed_lines(base)
    with concurrent.futures.ThreadPoolExecutor(max_workers=os.cpu_count() or 2) as pool:
        diffs = [d for d in pool.map(lambda item: layout_difference(*item), sorted(ranges.items())) if d]
    short = git("rev-parse", "--short", base)
    for d in diffs:
        sys.stdout.write(d)
    if diffs:
        print(f"{len(diffs)} file(s) with lines changed since {short} ({why}) that clang-format lays out "
              f"otherwise; `git clang-format {short}` formats them")
        return 1
    print(f"format kept: the changed lines of {len(ranges)} file(s) since {short} ({why})")
    return 0


if __name__ == "__main__":
    sys.exit(main())
