#!/usr/bin/env python3
# Rewrites theModel's index walks and bare true/false scope arguments to the ranges and the scope
# enum (QMTData/ModelRange.h), only where the pattern is exact:
#   for (int i = 1; i <= theModel.nodes(true); ++i) { CNode* n = theModel.node(i, true); ... }
#       -> for (CNode* n : theModel.nodes(EScope::Selected)) { ... }
#   theModel.nodes(false)          -> theModel.nodes(EScope::All).size()
#   theModel.node(i, true)         -> theModel.node(i, EScope::Selected)
# A loop is rewritten only when its index is used for nothing but fetching the object of the list
# it counts, and the fetch is in the body's first statement (so the object is the one the range
# gives at that step). More than one fetch in a body is taken only over the whole list (EScope::All)
# and when the body changes no list (no add, insert, remove or delete). Every other loop is left
# and listed with the reason (--why).
#
#   python3 scripts/model-ranges.py [--dry-run] [--why] FOLDER_OR_FILE...
import os
import re
import sys

LISTS = {  # range/count name -> (getter, object class, takes a kind first)
    "nodes": ("node", "CNode", False),
    "elements": ("element", "CElement", True),
    "areas": ("area", "CArea", False),
    "areaSides": ("areaSide", "CAreaSide", False),
    "rigidDiaphragms": ("rigidDiaphragm", "CRigidDiaphragm", False),
    "foundations": ("foundation", "CFoundation", False),
}
GETTERS = {g: name for name, (g, _, _) in LISTS.items()}
NAMES = {  # loop variable names to try, per list
    "nodes": ["n", "node", "nd"],
    "elements": ["e", "element", "el"],
    "areas": ["a", "area", "ar"],
    "areaSides": ["side", "s", "areaSide"],
    "rigidDiaphragms": ["rd", "diaphragm", "d"],
    "foundations": ["f", "foundation", "footing"],
}
SCOPE = {"true": "EScope::Selected", "false": "EScope::All"}
MUTATION = re.compile(r"\b(add|insert|remove|delete|take|removeAt|OnDelete\w*|execute\w*|apply\w*)\b\s*\(|\bdelete\b")


def code_chars(text, i):
    """(index, character) of the code from text[i] on, string literals and comments passed over."""
    j = i
    while j < len(text):
        c = text[j]
        if c == '"' or c == "'":
            j = skip_literal(text, j)
            continue
        if text.startswith("//", j):
            j = text.index("\n", j)
            continue
        yield j, c
        j += 1


def match_close(text, i, open_c, close_c):
    """Index just past the bracket that closes the one at text[i]."""
    depth = 0
    for j, c in code_chars(text, i):
        if c == open_c:
            depth += 1
        elif c == close_c:
            depth -= 1
            if depth == 0:
                return j + 1
    raise ValueError("unbalanced")


def skip_literal(text, j):
    q = text[j]
    k = j + 1
    while text[k] != q:
        k += 2 if text[k] == "\\" else 1
    return k + 1


def split_args(s):
    out, depth, cur = [], 0, ""
    for c in s:
        if c in "([{":
            depth += 1
        elif c in ")]}":
            depth -= 1
        if c == "," and depth == 0:
            out.append(cur.strip())
            cur = ""
        else:
            cur += c
    out.append(cur.strip())
    return out


def statement_end(text, i):
    """End (past ';') of the single statement that starts at i: no block at its top level, no
    else after it. None when it is not that simple."""
    depth = 0
    for j, c in code_chars(text, i):
        if c in "([":
            depth += 1
        elif c in ")]":
            depth -= 1
        elif c == "{" and depth == 0:
            return None
        elif c == ";" and depth == 0:
            rest = text[j + 1 :].lstrip()
            if rest.startswith("else"):
                return None
            return j + 1
    return None


HEADER = re.compile(
    r"for \(int (\w+) = 1; \1 <= theModel\.(" + "|".join(LISTS) + r")\(((?:[^()]|\([^()]*\))*)\); (?:\+\+\1|\1\+\+)\)"
)
HEADER_FETCH = re.compile(
    r"for \(int (\w+) = 1; ((?:const )?(?:auto|\w+) ?\*) ?(\w+) = theModel\.(" + "|".join(GETTERS) + r")\(((?:[^()]|\([^()]*\))*)\); (?:\+\+\1|\1\+\+)\)"
)
# for (int i = 1, n = theModel.nodes(false); i <= n; ++i): the count is taken once, so only over
# the whole list and when the body changes no list.
HEADER_ONCE = re.compile(
    r"for \(int (\w+) = 1, (\w+) = theModel\.(" + "|".join(LISTS) + r")\(((?:[^()]|\([^()]*\))*)\); \1 <= \2; (?:\+\+\1|\1\+\+)\)"
)
DECL = r"((?:const )?(?:auto|C\w+) ?\*(?: ?const)?|auto) ?(\w+) = "


def rewrite_loops(text, why, path):
    done = 0
    i = 0
    while True:
        m1 = HEADER.search(text, i)
        m2 = HEADER_FETCH.search(text, i)
        m3 = HEADER_ONCE.search(text, i)
        ms = [m for m in (m1, m2, m3) if m]
        if not ms:
            break
        m = min(ms, key=lambda x: x.start())
        line = text.count("\n", 0, m.start()) + 1
        if m is m2:
            res = rewrite_header_fetch(text, m)
        elif m is m3:
            res = rewrite_counted(text, m, m.group(1), m.group(3), m.group(4), once=m.group(2))
        else:
            res = rewrite_counted(text, m, m.group(1), m.group(2), m.group(3))
        if isinstance(res, str):
            why.append(f"{path}:{line}: {res}")
            i = m.end()
            continue
        new_text, end = res
        text = new_text
        done += 1
        i = m.start() + 1
    return text, done


def rewrite_header_fetch(text, m):
    var, decl, name, getter, args = m.group(1), m.group(2), m.group(3), m.group(4), split_args(m.group(5))
    lst = GETTERS[getter]
    kinded = LISTS[lst][2]
    if len(args) != (3 if kinded else 2) or args[-1] not in SCOPE or args[-2] != var:
        return "fetch in header not exact"
    # The index must not be used after the header.
    end, body = loop_body(text, m.end())
    if end is None:
        return "body not simple"
    if re.search(r"\b%s\b" % re.escape(var), body):
        return "index used in body"
    rng = range_expr(lst, args[0] if kinded else None, args[-1])
    header = f"for ({norm(decl)} {name} : {rng})"
    return text[: m.start()] + header + text[m.end() :], end


def loop_body(text, after):
    """(end, body) of the loop statement after the header ending at 'after'."""
    k = after
    while text[k] in " \t\n":
        k += 1
    if text[k] == "{":
        end = match_close(text, k, "{", "}")
        return end, text[k:end]
    end = statement_end(text, k)
    if end is None:
        return None, None
    return end, text[k:end]


def range_expr(lst, kind, flag):
    scope = SCOPE[flag]
    return f"theModel.{lst}({kind}, {scope})" if kind is not None else f"theModel.{lst}({scope})"


def rewrite_counted(text, m, var, lst, args, once=None):
    args = split_args(args)
    getter, cls, kinded = LISTS[lst]
    if len(args) != (2 if kinded else 1) or args[-1] not in SCOPE:
        return "count not exact"
    kind = args[0] if kinded else None
    flag = args[-1]
    fetch = f"theModel.{getter}(" + (f"{kind}, " if kinded else "") + f"{var}, {flag})"
    k = m.end()
    while text[k] in " \t\n":
        k += 1
    braced = text[k] == "{"
    end, body = loop_body(text, m.end())
    if end is None:
        return "body not a block or one simple statement"
    uses = len(re.findall(r"\b%s\b" % re.escape(var), body))
    fetches = body.count(fetch)
    if fetches == 0 or uses != fetches:
        return "index used for more than the fetch"
    if kind is not None and not re.fullmatch(r"[\w:]+", kind):
        return "kind is an expression"
    inner = body[1:] if braced else body
    before = inner[: inner.find(fetch)]
    if ";" in before or "{" in before:
        return "fetch not in the first statement"
    if once and (flag == "true" or MUTATION.search(body) or re.search(r"\b%s\b" % once, body)):
        return "count taken once while the body may change the list"
    if fetches > 1 and (flag == "true" or MUTATION.search(body)):
        return "several fetches while the body may change the list"
    rng = range_expr(lst, kind, flag)
    header_start = m.start()
    # 1. The first statement declares the object: it becomes the loop variable.
    if braced:
        d = re.match(r"(\s*)" + DECL + re.escape(fetch) + r";[ \t]*\n", inner)
        if d and fetches == 1:
            decl, name = norm(d.group(2)), d.group(3)
            new = f"for ({decl} {name} : {rng}) {{" + inner[d.end() - 1 :]
            # inner[d.end()-1] is the newline ending the declaration line.
            return text[:header_start] + new + text[end:], end
        d = re.match(r"(\s*)" + DECL + r"static_cast<([^<>]+)>\(" + re.escape(fetch) + r"\);[ \t]*\n", inner)
        if d and fetches == 1:
            name = pick_name(lst, m.group(0) + body)
            if name is None:
                return "no free name"
            new = (
                f"for ({cls}* {name} : {rng}) {{"
                + inner[: d.end()].replace(fetch, name)
                + inner[d.end() :]
            )
            return text[:header_start] + new + text[end:], end
    else:
        d = re.match(r"if \(" + DECL + re.escape(fetch) + r";\s*", body)
        if d and fetches == 1:
            decl, name = norm(d.group(1)), d.group(2)
            new = f"for ({decl} {name} : {rng})\n" + "if (" + body[d.end() :]
            return text[:header_start] + new + text[end:], end
    # 2. Otherwise the fetches become the loop variable.
    name = pick_name(lst, m.group(0) + body)
    if name is None:
        return "no free name"
    new = f"for ({cls}* {name} : {rng})" + text[m.end() : end].replace(fetch, name)
    return text[:header_start] + new + text[end:], end


def norm(decl):
    """A declared type as written in a range-for: "const CNode*", "auto*", "CNode* const"."""
    d = re.sub(r"\s*\*\s*", "*", decl.strip())
    d = d.replace("*const", "* const")
    return "auto*" if d == "auto" else d


def pick_name(lst, loop_text):
    for n in NAMES[lst]:
        if not re.search(r"\b%s\b" % n, loop_text):
            return n
    return None


def theModel_calls(text):
    """(start, end, name, args) of every theModel.<list or getter>(...) call."""
    for m in re.finditer(r"theModel\.(\w+)\(", text):
        if m.group(1) not in LISTS and m.group(1) not in GETTERS:
            continue
        end = match_close(text, m.end() - 1, "(", ")")
        yield m.start(), end, m.group(1), split_args(text[m.end() : end - 1])


def rewrite_flags(text):
    out = []
    pos = 0
    n = 0
    for start, end, name, args in theModel_calls(text):
        if start < pos or not args or args[-1] not in SCOPE:
            continue
        want = (2 if name == "elements" else 1) if name in LISTS else (3 if name == "element" else 2)
        if len(args) != want:
            continue
        inner = ", ".join(args[:-1] + [SCOPE[args[-1]]])
        call = f"theModel.{name}({inner})"
        if name in LISTS:
            call += ".size()"
        out.append(text[pos:start] + call)
        pos = end
        n += 1
    out.append(text[pos:])
    return "".join(out), n


def files(paths):
    for p in paths:
        if os.path.isfile(p):
            yield p
            continue
        for dp, _, fs in os.walk(p):
            for f in sorted(fs):
                if f.endswith((".cpp", ".h")):
                    yield os.path.join(dp, f)


def main():
    args = sys.argv[1:]
    dry = "--dry-run" in args
    show = "--why" in args
    paths = [a for a in args if not a.startswith("--")]
    loops = flags = 0
    why = []
    for p in files(paths):
        if p.endswith("ModelRange.h"):
            continue
        text = open(p).read()
        new, nl = rewrite_loops(text, why, p)
        new, nf = rewrite_flags(new)
        loops += nl
        flags += nf
        if new != text and not dry:
            open(p, "w").write(new)
    print(f"loops rewritten {loops}, scope arguments rewritten {flags}, loops left {len(why)}")
    if show:
        print("\n".join(why))


if __name__ == "__main__":
    main()
