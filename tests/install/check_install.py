#!/usr/bin/env python3
"""The install rules: `cmake --install` into a scratch prefix puts the program, its libraries,
data, help and examples where a Linux desktop looks for them, and the installed program runs.

Checks that the menu entry and the project file type are valid for the desktop's own tools, that
the program started as the menu entry starts it answers, and that a batch analysis of the
installed example finds the installed grammar and data files.
Usage: check_install.py <build folder>
"""
import os
import shlex
import shutil
import subprocess
import sys
import tempfile


def fail(message):
    print("FAIL: " + message)
    sys.exit(1)


def main():
    build = sys.argv[1]
    with tempfile.TemporaryDirectory(prefix="brevant-install-") as prefix:
        done = subprocess.run(["cmake", "--install", build, "--prefix", prefix],
                              capture_output=True, text=True)
        if done.returncode != 0:
            fail("cmake --install: " + done.stdout + done.stderr)
        program_dir = os.path.join(prefix, "lib", "brevant")
        expected = [
            "bin/Brevant10",
            "lib/brevant/Brevant10", "lib/brevant/libBVDialog.so", "lib/brevant/libKitwell.so",
            "lib/brevant/STAAD.GMR", "lib/brevant/Help/Brevant10.qhc", "lib/brevant/Help/contexts.txt",
            "lib/brevant/Examples/Portal Frame.bvp", "lib/brevant/Examples/Portal Frame.std",
            "share/brevant/data/ShapeDatabase.txt", "share/brevant/data/MaterialDatabase.txt",
            "share/applications/brevant.desktop", "share/mime/packages/brevant.xml",
            "share/icons/hicolor/scalable/apps/brevant.svg",
        ]
        missing = [p for p in expected if not os.path.exists(os.path.join(prefix, p))]
        if missing:
            fail("not installed: " + ", ".join(missing))

        desktop = os.path.join(prefix, "share/applications/brevant.desktop")
        if shutil.which("desktop-file-validate"):
            done = subprocess.run(["desktop-file-validate", desktop], capture_output=True, text=True)
            if done.returncode != 0 or done.stdout.strip():
                fail("desktop-file-validate: " + done.stdout + done.stderr)
        # The desktop's file type database, built from the installed rule, maps projects to us.
        if shutil.which("update-mime-database"):
            mime = os.path.join(prefix, "share/mime")
            subprocess.run(["update-mime-database", mime], check=True, capture_output=True)
            with open(os.path.join(mime, "globs2"), encoding="utf-8") as f:
                if not any(line.strip().endswith(":application/x-brevant-project:*.bvp") for line in f):
                    fail("the file type database does not map *.bvp to application/x-brevant-project")

        # The menu entry's command, with the installed bin/ first on the path.
        entry = {}
        with open(desktop, encoding="utf-8") as f:
            for line in f:
                if "=" in line:
                    key, value = line.rstrip("\n").split("=", 1)
                    entry[key] = value
        if "application/x-brevant-project" not in entry.get("MimeType", ""):
            fail("the menu entry does not open project files")
        env = dict(os.environ, PATH=os.path.join(prefix, "bin") + os.pathsep + os.environ.get("PATH", ""))
        for name in ("BREVANT_DATA_DIR",):
            env.pop(name, None)
        command = [a for a in shlex.split(entry["Exec"]) if a not in ("%f", "%F", "%u", "%U")]
        done = subprocess.run(command + ["--version"], capture_output=True, text=True, env=env, timeout=60)
        if done.returncode != 0 or not done.stdout.startswith("Brevant10 "):
            fail("the menu entry's command does not answer --version: %r %r" % (done.stdout, done.stderr))

        # A batch analysis of the installed example through the installed program.
        with tempfile.TemporaryDirectory() as work:
            source = os.path.join(program_dir, "Examples", "Portal Frame.std")
            shutil.copy(source, os.path.join(work, "portal.std"))
            report = os.path.join(work, "portal.txt")
            done = subprocess.run(command + ["-i:" + os.path.join(work, "portal.std"), "-o:" + report],
                                  capture_output=True, text=True, env=env, timeout=300)
            if done.returncode != 0 or not os.path.exists(report):
                fail("the installed program's batch run ended with %d: %s" % (done.returncode, done.stderr))
            if done.stderr.strip():
                fail("the installed program's batch run wrote to the error output: " + done.stderr)
    print("ok")


if __name__ == "__main__":
    main()
