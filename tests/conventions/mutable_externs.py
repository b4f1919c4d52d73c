#!/usr/bin/env python3
"""No new program-wide mutable variables: state that the whole program shares has an owner (the
application state, BVUser/AppState.h, with the model state, QMTData/ModelState.h, or the wizard or
dialog that uses it), not a header of its own. A header may declare a mutable variable with
extern only if it is listed below; a listed one that is gone fails too, so that the list only
shrinks.

The rule, as checked: in every header of the program's code (platform, shell, dialogs, tools,
graphics, results), a line that starts with "extern" and declares a variable (no parenthesis: a
function is no variable) is mutable unless the variable itself is const: the declaration starts
with const or constexpr and holds no pointer or reference, or the last qualifier before the name
is const ("const char* const names[3]"). extern "C" blocks are no declarations.

usage: mutable_externs.py <source root> [--list]
Prints every mutable extern not allowed (and every listed one no longer declared) and exits 1 when
there is one. With --list, prints every mutable extern of the tree as "file: name" and exits 0."""
import os
import re
import sys

DIRS = ["platform", "shell", "dialogs", "tools", "graphics", "results"]

# file -> the mutable variables it may declare with extern: those the tree holds today. The names
# of the model state and the application state (theModel, theProject, ..., the shape and material
# databases, theController, gCurrentLoadCase, theEngine, and the program state's gProgramFolder,
# gVersionText and gBatchMode) are references into their owner.
ALLOWED = {
    "dialogs/framework/BVHelpPane.h": {"BVHelpPane"},
    "dialogs/framework/DialogInit.h": {"gHelpFile"},
    "dialogs/model/StandardStructureGenerator.h": {"theStandardGenerator"},
    "platform/BVUser/Controller.h": {"theController"},
    "platform/QMTCore/GridManager.h": {"theGridManager"},
    "platform/QMTCore/gui/GLArrows.h": {"g_bDrawWireframe"},
    "platform/QMTCore/gui/OpenGLFormat.h": {"gMaxGLLineWidth"},
    "platform/QMTData/AreaManager.h": {"theAreaManager"},
    "platform/QMTData/CheckManager.h": {"theCheckManager"},
    "platform/QMTData/ConnectionManager.h": {"theConnectionManager"},
    "platform/QMTData/Data.h": {"smPrefix"},
    "platform/QMTData/GroupManager.h": {"theGroupManager"},
    "platform/QMTData/Ini.h": {"ini"},
    "platform/QMTData/LayerManager.h": {"theLayerManager"},
    "platform/QMTData/MaterialDatabase.h": {"g_MaterialDatabase"},
    "platform/QMTData/MeshManager.h": {"theMeshManager"},
    "platform/QMTData/Model.h": {"theModel"},
    "platform/QMTData/MovingLoadManager.h": {"theMovingLoadManager"},
    "platform/QMTData/Project.h": {"theProject"},
    "platform/QMTData/ShapeDatabase.h": {"g_ShapeDatabase"},
    "platform/QMTData/Structure.h": {"theStructure"},
    "platform/QMTEngineering/AnalysisEngine.h": {"theEngine"},
    "platform/toolkit/HelpContext.h": {"gLastHelpId"},
    "results/ValidationRunner.h": {"gValidationFolder", "gValidationLogPath", "gValidationMode"},
    "results/ValidationScript.h": {
        "gHardTolerance", "gPercentTolerance", "gValidationVariableNames", "gValidationVariableValues",
    },
    "shell/MainApp.h": {"theApp"},
    "shell/MainFrame.h": {"gCurrentLoadCase"},
    "shell/ProgramState.h": {"gBatchMode", "gProgramFolder", "gVersionText"},
    "tools/BillOfMaterials.h": {
        "theBillItems", "theBillMaterials", "theBillOptions", "thePriceItems", "thePriceMaterials",
    },
    "tools/Kitwell.h": {"theTools"},
}

DECL = re.compile(r"^extern\s+(?P<type>[^;=()]*?)\b(?P<name>[A-Za-z_]\w*)\s*(\[[^\]]*\])*\s*(=[^;]*)?;")


def mutable(type_text):
    t = " ".join(type_text.replace("*", " * ").replace("&", " & ").split())
    if t.endswith("const") or t.endswith("constexpr"):
        return False
    words = t.split()
    if words and words[0] in ("const", "constexpr") and "*" not in words and "&" not in words:
        return False
    return True


def scan(root):
    found = {}
    for d in DIRS:
        for dirpath, dirnames, files in os.walk(os.path.join(root, d)):
            dirnames.sort()
            for f in sorted(files):
                if not f.endswith(".h"):
                    continue
                path = os.path.join(dirpath, f)
                rel = os.path.relpath(path, root).replace(os.sep, "/")
                with open(path, encoding="utf-8", errors="replace") as h:
                    for line in h:
                        line = line.split("//", 1)[0]
                        if not line.startswith("extern ") or line.startswith('extern "C"') or "(" in line:
                            continue
                        m = DECL.match(line)
                        if m and mutable(m.group("type")):
                            found.setdefault(rel, set()).add(m.group("name"))
    return found


def main():
    if len(sys.argv) < 2:
        print(__doc__)
        return 2
    found = scan(sys.argv[1])
    if "--list" in sys.argv[2:]:
        for rel in sorted(found):
            for name in sorted(found[rel]):
                print(f"{rel}: {name}")
        return 0
    faults = []
    for rel in sorted(found):
        for name in sorted(found[rel] - ALLOWED.get(rel, set())):
            faults.append(f"{rel}: extern {name} is a new program-wide mutable variable; give it an owner "
                          "(an object that holds the program's state, or the wizard or dialog that uses it)")
    for rel in sorted(ALLOWED):
        for name in sorted(ALLOWED[rel] - found.get(rel, set())):
            faults.append(f"{rel}: {name} is no longer declared extern; take it off the list in "
                          "tests/conventions/mutable_externs.py")
    for f in faults:
        print(f)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
