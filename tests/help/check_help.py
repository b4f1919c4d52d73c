#!/usr/bin/env python3
"""Checks the help file's sources against the program.

1. Every help context the program sends has an entry in help/contexts.txt: the contexts of its
   windows (the help ids its windows answer the help-mode hit test with) and of its dialogs and
   property pages (their template ids).
2. Every entry of the table names a topic that exists and is listed in the help project.
3. Every link between topics leads to a topic (and to an anchor on it) that exists.

Usage: check_help.py <source root>. Prints each fault and exits 1 when there is one.
"""
import html.parser
import os
import re
import sys

ROOT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..")
HELP = os.path.join(ROOT, "help")
CODE_DIRS = ["shell", "graphics", "results", "dialogs", "tools", os.path.join("platform", "QMTData", "gui"),
             os.path.join("platform", "QMTCore", "gui")]

# The help ids windows answer the help-mode hit test with: named constants of the window classes,
# the window help ids of the help pane, and the general context of a property sheet.
WINDOW_PATTERNS = [
    re.compile(r"\bk\w*Help(?:Id|Context)\s*=\s*(\d+)"),
    re.compile(r"\bWINDOW_HELP_ID\s*=\s*(\d+)"),
]
# A dialog's or page's template id.
DIALOG_PATTERNS = [
    re.compile(r"\bIDD\s*=\s*(\d+)"),
    re.compile(r"\b(?:CBVDialog|CDialog|CBVPropertyPage|CPropertyPage|CIniPage|CToolPage)\(\s*(\d+)\s*,"),
]


def source_files():
    for d in CODE_DIRS:
        for base, _, files in os.walk(os.path.join(ROOT, d)):
            for f in files:
                if f.endswith((".h", ".cpp")):
                    yield os.path.join(base, f)


def used_contexts(faults):
    """(context key, where) for every context the code sends."""
    used = {}
    for path in source_files():
        rel = os.path.relpath(path, ROOT)
        with open(path, encoding="utf-8") as f:
            text = f.read()
        for p in WINDOW_PATTERNS:
            for m in p.finditer(text):
                used.setdefault(("window", int(m.group(1))), rel)
        for p in DIALOG_PATTERNS:
            for m in p.finditer(text):
                if int(m.group(1)) != 0:
                    used.setdefault(("dialog", int(m.group(1))), rel)
        if rel.endswith("BVHelpPane.cpp"):
            body = text[text.find("CBVHelpPane::WindowHelpID"):]
            body = body[:body.find("\n}\n")]
            for m in re.finditer(r"return\s+(\d+)\s*;", body):
                if int(m.group(1)) != 0:
                    used.setdefault(("window", int(m.group(1))), rel)
    # A property sheet whose page has no template id answers the general context 1.
    used.setdefault(("window", 1), "dialogs/framework/PropertySheet.cpp")
    if not used:
        faults.append("no help contexts found in the code: the patterns no longer match it")
    return used


def read_table(faults):
    table = {}
    path = os.path.join(HELP, "contexts.txt")
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.split("#", 1)[0].split()
            if not line:
                continue
            if len(line) == 3 and line[0] == "dialog" and line[1].isdigit():
                key = ("dialog", int(line[1]))
            elif len(line) == 2 and line[0].isdigit():
                key = ("window", int(line[0]))
            else:
                faults.append(f"contexts.txt:{number}: malformed line")
                continue
            if key in table:
                faults.append(f"contexts.txt:{number}: {key[0]} {key[1]} is listed twice")
            table[key] = line[-1]
    return table


class Links(html.parser.HTMLParser):
    def __init__(self):
        super().__init__()
        self.links, self.anchors, self.title = [], set(), None
        self._in_title = False

    def handle_starttag(self, tag, attrs):
        a = dict(attrs)
        if tag in ("a", "link") and a.get("href"):
            self.links.append(a["href"])
        if tag == "img" and a.get("src"):
            self.links.append(a["src"])
        for key in ("id", "name"):
            if a.get(key):
                self.anchors.add(a[key])
        self._in_title = tag == "title"

    def handle_data(self, data):
        if self._in_title:
            self.title = (self.title or "") + data

    def handle_endtag(self, tag):
        self._in_title = False


def main():
    faults = []
    topics_dir = os.path.join(HELP, "topics")
    topics = {f"topics/{f}" for f in os.listdir(topics_dir)}
    with open(os.path.join(HELP, "Brevant.qhp"), encoding="utf-8") as f:
        project = f.read()
    listed = set(re.findall(r'ref="([^"#]+)', project))

    parsed = {}
    for t in sorted(topics):
        if t.endswith(".html"):
            p = Links()
            with open(os.path.join(HELP, t), encoding="utf-8") as f:
                p.feed(f.read())
            parsed[t] = p
            if not p.title or not p.title.strip():
                faults.append(f"{t}: no title")
            if t not in listed:
                faults.append(f"{t}: not in the contents of Brevant.qhp")
    for ref in sorted(listed):
        if ref not in topics:
            faults.append(f"Brevant.qhp: {ref} does not exist")

    for t, p in parsed.items():
        for link in p.links:
            if re.match(r"^[a-z]+:", link):
                continue  # a web or mail address: opened by the desktop
            target, _, anchor = link.partition("#")
            target = os.path.normpath(os.path.join(os.path.dirname(t), target)) if target else t
            if target not in topics:
                faults.append(f"{t}: the link {link} leads to no topic")
            elif anchor and (target not in parsed or anchor not in parsed[target].anchors):
                faults.append(f"{t}: the link {link} leads to no anchor")

    table = read_table(faults)
    for key, topic in sorted(table.items()):
        if topic.partition("#")[0] not in topics:
            faults.append(f"contexts.txt: {key[0]} {key[1]} names {topic}, which does not exist")
    for key, where in sorted(used_contexts(faults).items()):
        if key not in table:
            faults.append(f"{where}: the {key[0]} help context {key[1]} has no topic in help/contexts.txt")

    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
