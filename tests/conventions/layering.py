#!/usr/bin/env python3
"""The layers of the platform libraries, checked on what the build links and what the code
includes: the model (QMTData), the controller (BVUser), the engine (QMTEngineering) and the
libraries below them link and include Qt Core only, never Qt GUI or widgets, and no library of
ours that stands at their level or above them.

The program's own folders, checked on what they include: the dialogs (BVDialog) and the tools
(Kitwell) include nothing of the program above them (shell, graphics, results); graphics and
results never include the shell; the dialogs' framework includes none of the dialog folders
beside it (model, loads, design, inspectors) nor the entry functions (entry), which build on it.
The breaches the tree holds today are listed below, each include by name: any other one fails.

Brackets: pausing the engine's background work, a group of changes as one undo step, holding the
model's meshed data, a bulk removal and the wait cursor are RAII objects (CEnginePause,
CChangeGroup, CMeshedDataLock, the controller's bulk removal scope, CWaitCursor), never calls
paired by hand. Outside the classes that define them, the calls that such a pair is made of are
counted in every source file of the tree; a file may hold only as many as listed below.

Changes: a change of the model or of the selection reaches the windows by the change notifier
(BVUser/ChangeNotifier.h), each window following it for itself: no view takes it as a document
hint (an OnUpdate of its own), no source hands it to the views as one (UpdateAllViews with
WM_MODEL_CHANGED or WM_SELECTION_CHANGED), and the main frame's OnModelChanged keeps its own books
only, telling none of the views, bars, the find tool, the area mesher or the engine by hand.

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


# What each folder of the program may not include: (folder, its subfolders left out, forbidden
# include prefixes, what stands there).
PROGRAM_RULES = [
    ("dialogs", [], ("shell/", "graphics/", "results/", "tools/"), "the program above the dialogs' library"),
    ("tools", [], ("shell/", "graphics/", "results/"), "the program above the tools' library"),
    ("graphics", [], ("shell/",), "the shell, which builds on the views"),
    ("results", [], ("shell/",), "the shell, which builds on the result windows"),
    ("dialogs/framework", [],
     ("dialogs/model/", "dialogs/loads/", "dialogs/design/", "dialogs/inspectors/", "dialogs/entry/"),
     "a dialog folder that builds on the framework"),
]

# Includes that break a rule above, each by file and header (none today): a new one fails, and so
# does a listed one that is gone.
KNOWN_INCLUDES = {}

SOURCE_SUFFIXES = (".h", ".cpp", ".hpp")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def source_files(root, folder):
    """Every source file below folder, as (path relative to root, full path)."""
    for dirpath, dirs, files in os.walk(os.path.join(root, folder)):
        dirs.sort()
        for name in sorted(files):
            if name.endswith(SOURCE_SUFFIXES):
                path = os.path.join(dirpath, name)
                yield os.path.relpath(path, root), path


def program_folder_problems(root):
    problems = []
    known_seen = set()
    for folder, excluded, forbidden, what in PROGRAM_RULES:
        for rel, path in source_files(root, folder):
            if any(rel.startswith(e + "/") for e in excluded):
                continue
            with open(path, encoding="utf-8", errors="replace") as f:
                for number, text in enumerate(f, 1):
                    m = INCLUDE.match(text)
                    if not m or m.group(1) != '"' or not m.group(2).startswith(forbidden):
                        continue
                    header = m.group(2)
                    if header in KNOWN_INCLUDES.get(rel, []):
                        known_seen.add((rel, header))
                        continue
                    problems.append(f"{rel}:{number}: includes \"{header}\" of {what}")
    for rel, headers in KNOWN_INCLUDES.items():
        for header in headers:
            if (rel, header) not in known_seen:
                problems.append(f"{rel} no longer includes \"{header}\": take it off KNOWN_INCLUDES in "
                                f"tests/conventions/layering.py")
    return problems


# The brackets: the calls each is made of, the files that define them (where the calls stand
# alone), and the class to use instead.
BRACKETS = {
    "engine pause": {
        "calls": ["stopSetupFEABackgroundProcessor", "startSetupFEABackgroundProcessor", "stopBackgroundEngine",
                  "startBackgroundEngine"],
        "defined in": ["platform/QMTEngineering/AnalysisEngine.h", "platform/QMTEngineering/AnalysisEngine.cpp",
                       "platform/QMTEngineering/EnginePause.h", "platform/QMTEngineering/EnginePause.cpp"],
        "use": "CEnginePause (QMTEngineering/EnginePause.h)",
    },
    "change group": {
        "calls": ["startGroupChange", "endGroupChange"],
        "defined in": ["platform/BVUser/Controller.h", "platform/BVUser/Controller.cpp", "platform/BVUser/ChangeGroup.h",
                       "dialogs/framework/DialogController.h", "dialogs/framework/ProgramController.cpp"],
        "use": "CChangeGroup or TChangeGroup (BVUser/ChangeGroup.h)",
    },
    "meshed data lock": {
        "calls": ["meshed_lockData", "meshed_unlockData"],
        "defined in": ["platform/QMTData/Model.h", "platform/QMTData/Model.cpp", "platform/QMTData/MeshedDataLock.h"],
        "use": "CMeshedDataLock (QMTData/MeshedDataLock.h)",
    },
    "bulk removal": {
        "calls": ["beginBulkRemoval", "endBulkRemoval"],
        "defined in": ["platform/BVUser/Controller.h", "platform/BVUser/Controller.cpp"],
        "use": "a scope object that begins it in its constructor and ends it in its destructor",
    },
    "wait cursor": {
        "calls": ["BeginWaitCursor", "EndWaitCursor", "setOverrideCursor", "restoreOverrideCursor"],
        "defined in": ["platform/toolkit/WaitCursor.h", "platform/toolkit/WaitCursor.cpp"],
        "use": "CWaitCursor (toolkit/WaitCursor.h)",
    },
}

# Calls of a bracket that stand alone today, by file: how many of each bracket's calls the file
# may hold. Some are one-sided on purpose (the engine stopped for good as a project closes, or
# started as the frame opens); the others are pairs to be turned into the bracket's class. A file
# that holds fewer than listed fails too, so that the list shrinks with the code.
KNOWN_BRACKET_CALLS = {
    # The engine started once the frame can hear it; stopped for good as a project closes, before a
    # batch run reads its input, and while the analysis options change.
    ("shell/MainFrame.cpp", "engine pause"): 1,
    ("shell/BVDocument.cpp", "engine pause"): 2,
    ("shell/MainAppBatch.cpp", "engine pause"): 1,
    ("shell/commands/AnalysisCommands.cpp", "engine pause"): 1,
    # An undo step opened only when the first member needs a node.
    ("dialogs/model/MemberSplitDialog.cpp", "change group"): 2,
    # The scene and the checks read the meshed plates between a lock and an unlock.
    ("graphics/ScenePlanar.cpp", "meshed data lock"): 4,
    ("graphics/GraphicSceneResults.cpp", "meshed data lock"): 2,
    ("results/ValidationChecks.cpp", "meshed data lock"): 2,
    ("platform/QMTData/PlateFilter.cpp", "meshed data lock"): 2,
    # The scope object of the selection's removal, and the unused nodes of a drawing removed.
    ("shell/SelectionEdits.cpp", "bulk removal"): 2,
    ("platform/BVUser/DxfConversion.cpp", "bulk removal"): 2,
    # The views' own wait cursors.
    ("graphics/GraphicView.cpp", "wait cursor"): 2,
    ("graphics/GraphicViewMouse.cpp", "wait cursor"): 2,
}

BRACKET_FOLDERS = ["platform", "dialogs", "tools", "shell", "graphics", "results"]


def strip_comments(text):
    """The code of a source file without its comments and string literals (kept as blanks)."""
    pattern = re.compile(r'//[^\n]*|/\*.*?\*/|"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'', re.S)
    return pattern.sub(lambda m: '""' if m.group(0).startswith('"') else " ", text)


def bracket_problems(root):
    problems = []
    calls = {}
    for bracket, spec in BRACKETS.items():
        calls[bracket] = re.compile(r"\b(?:" + "|".join(spec["calls"]) + r")\s*\(")
    counted = {}
    for folder in BRACKET_FOLDERS:
        for rel, path in source_files(root, folder):
            with open(path, encoding="utf-8", errors="replace") as f:
                code = strip_comments(f.read())
            for bracket, spec in BRACKETS.items():
                if rel in spec["defined in"]:
                    continue
                n = len(calls[bracket].findall(code))
                if n:
                    counted[(rel, bracket)] = n
    for key in sorted(set(counted) | set(KNOWN_BRACKET_CALLS)):
        rel, bracket = key
        n, allowed = counted.get(key, 0), KNOWN_BRACKET_CALLS.get(key, 0)
        if n > allowed:
            problems.append(f"{rel}: {n} calls of the {bracket} by hand ({allowed} known): use "
                            f"{BRACKETS[bracket]['use']}")
        elif n < allowed:
            problems.append(f"{rel}: {n} calls of the {bracket} by hand, {allowed} listed: lower its count in "
                            f"KNOWN_BRACKET_CALLS in tests/conventions/layering.py")
    return problems


CHANGE_FOLDERS = ["shell", "graphics", "results", "dialogs", "tools"]
# A view's own handler of document hints, and a change handed to the views as a hint.
VIEW_HINT_HANDLER = re.compile(r"\bOnUpdate\s*\(\s*CView\s*\*")
CHANGE_AS_HINT = re.compile(r"\bUpdateAllViews\s*\([^;]*\bWM_(?:MODEL|SELECTION)_CHANGED\b")
# What the frame's OnModelChanged leaves to those that follow the changes for themselves.
FRAME_HANDLER = ("shell/MainFrameReactions.cpp", "LRESULT CMainFrame::OnModelChanged(")
FOLLOWERS_BY_HAND = re.compile(r"\b(?:m_findTool|m_projectBar|m_modelBar|m_resultBar|theAreaManager|theEngine|"
                               r"UpdateAllViews|OnModelMessage|activeReportView)\b")


def function_body(code, signature):
    """The body of the function defined with signature in code (comments stripped), or None."""
    at = code.find(signature)
    if at < 0:
        return None
    start = code.find("{", at)
    depth = 0
    for i in range(start, len(code)):
        if code[i] == "{":
            depth += 1
        elif code[i] == "}":
            depth -= 1
            if depth == 0:
                return code[start:i + 1]
    return None


def change_event_problems(root):
    problems = []
    for folder in CHANGE_FOLDERS:
        for rel, path in source_files(root, folder):
            with open(path, encoding="utf-8", errors="replace") as f:
                code = strip_comments(f.read())
            if VIEW_HINT_HANDLER.search(code):
                problems.append(f"{rel}: a view takes changes as document hints (OnUpdate): follow them with "
                                f"FollowProjectChanges (results/ProgramFrame.h)")
            if CHANGE_AS_HINT.search(code):
                problems.append(f"{rel}: hands a change to the views as a document hint: raise it on "
                                f"changeNotifier() (BVUser/ChangeNotifier.h)")
    rel, signature = FRAME_HANDLER
    with open(os.path.join(root, rel), encoding="utf-8", errors="replace") as f:
        body = function_body(strip_comments(f.read()), signature)
    if body is None:
        problems.append(f"{rel}: {signature.rstrip('(')} not found")
    else:
        for name in sorted(set(FOLLOWERS_BY_HAND.findall(body))):
            problems.append(f"{rel}: CMainFrame::OnModelChanged tells {name} by hand: it follows the changes "
                            f"for itself (changeNotifier())")
    return problems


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

    problems += program_folder_problems(root)
    problems += bracket_problems(root)
    problems += change_event_problems(root)

    for p in problems:
        print(p)
    if problems:
        print(f"{len(problems)} layering violation(s)")
        return 1
    print("layers kept: " + ", ".join(SOURCES) + "; program folders, brackets and change events kept")
    return 0


if __name__ == "__main__":
    sys.exit(main())
