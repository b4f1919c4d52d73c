#!/usr/bin/env python3
"""Runs the program's readers on hostile inputs and fails on a crash, a hang or an exit code the
program does not document.

Every input runs in a process of its own, with its own settings folder, under a time limit:
  staad    Brevant10 -i <input> -o <output>        (batch analysis: read, analyse, report)
  project  Brevant10 -v <folder> -o <log>          (validation run: the project opened as File Open does)
  dxf      the same validation run, the drawing under a project's name (a project file holding
           DXF text is imported as a drawing)
  data     Brevant10 -i "Portal Frame.std" with the input as the user's copy of a start-up data
           file (LoadCombinations.txt, MaterialDatabase.txt, ...), which is read before the run

Inputs: every file of tests/fuzz/corpus/<kind>/ (the kept reproducers), the large reproducers
fuzz_corpus.py makes (too large to keep), then --count inputs a kind made by fuzz_corpus.py from
the seeds with --seed.

Allowed exit codes (docs/batch-results.md): a batch run 0, -1, -2, -3, -4 or -5; a validation run
0, -1, -3 or -4 (-2 means an unexpected fault stopped the run, which no input may cause). A process
killed by a signal, one working longer than --timeout seconds of processor time (or running
longer than --wall seconds: waiting for a click), or any other code is a failure; with --keep its
input and output are kept there.

    python3 tests/fuzz/run_fuzz.py --program build/bin/Brevant10 --count 200 --jobs 4
"""
import argparse
import concurrent.futures
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, HERE)
sys.dont_write_bytecode = True  # no cache files in the source tree
import fuzz_corpus  # noqa: E402

KINDS = ["staad", "dxf", "project", "data"]
BATCH_CODES = {0: "analysed", -1: "not analysed", -2: "analysis failed", -3: "refused by the reader",
               -4: "output not written", -5: "analysed, lines passed over"}
VALIDATION_CODES = {0: "validated", -1: "nothing validated", -3: "log not written", -4: "a check failed"}


def signed(code):
    # The shell's view (0..255) back to the program's own code.
    return code - 256 if code > 127 else code


def corpus_inputs(kind):
    folder = os.path.join(HERE, "corpus", kind)
    if not os.path.isdir(folder):
        return []
    out = []
    for name in sorted(os.listdir(folder)):
        path = os.path.join(folder, name)
        if os.path.isfile(path) and not name.startswith(".") and name != "README.md":
            out.append((name, fuzz_corpus.read(path)))
    return out


def data_file_name(name):
    # "anything--LoadCombinations.txt" stands for LoadCombinations.txt.
    return name.rsplit("--", 1)[-1]


def processor_seconds(pid):
    """The processor time a running process has used (all its threads), in seconds."""
    try:
        with open(f"/proc/{pid}/stat", "rb") as f:
            fields = f.read().rsplit(b")", 1)[1].split()
        return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")
    except (OSError, IndexError, ValueError):
        return 0.0


def run_one(program, kind, name, data, timeout, wall, example_input):
    """Runs one input; answers (outcome, failure text or None, seconds, captured output)."""
    work = tempfile.mkdtemp(prefix="bvfuzz-")
    try:
        env = dict(os.environ)
        env["BREVANT_SETTINGS_DIR"] = os.path.join(work, "settings")
        env["QT_QPA_PLATFORM"] = "offscreen"
        env["LIBGL_ALWAYS_SOFTWARE"] = "1"
        env.pop("DISPLAY", None)
        os.makedirs(os.path.join(work, "settings", "data"))
        if kind in ("staad", "data"):
            if kind == "staad":
                source = os.path.join(work, "input.std")
                with open(source, "wb") as f:
                    f.write(data)
            else:
                with open(os.path.join(work, "settings", "data", data_file_name(name)), "wb") as f:
                    f.write(data)
                source = os.path.join(work, "input.std")
                shutil.copyfile(example_input, source)
            args = [program, "-i", source, "-o", os.path.join(work, "output.txt")]
            codes = BATCH_CODES
        else:
            folder = os.path.join(work, "projects")
            os.makedirs(folder)
            with open(os.path.join(folder, "input.bvp"), "wb") as f:
                f.write(data)
            args = [program, "-v", folder, "-o", os.path.join(work, "log.html")]
            codes = VALIDATION_CODES
        start = time.monotonic()
        with open(os.path.join(work, "console.txt"), "w+b") as console:
            proc = subprocess.Popen(args, env=env, cwd=work, stdin=subprocess.DEVNULL, stdout=console,
                                    stderr=subprocess.STDOUT, start_new_session=True)
            # A hang is a run that works longer than the limit (processor time, so that a loaded
            # machine does not make a slow run look like one) or waits far longer (for a click).
            hang = None
            while proc.poll() is None:
                time.sleep(0.05)
                cpu = processor_seconds(proc.pid)
                if cpu > timeout:
                    hang = f"worked over {timeout:g} s of processor time"
                elif time.monotonic() - start > wall:
                    hang = f"ran over {wall:g} s"
                if hang:
                    os.killpg(proc.pid, signal.SIGKILL)
                    proc.wait()
                    break
            console.seek(0)
            output = console.read()
        seconds = time.monotonic() - start
        if hang:
            return "hang", hang, seconds, output
        code = proc.returncode
        if code < 0:
            try:
                name_of = signal.Signals(-code).name
            except ValueError:
                name_of = f"signal {-code}"
            return "crash", f"killed by {name_of}", seconds, output
        code = signed(code)
        if code not in codes:
            return "bad exit", f"exit code {code}", seconds, output
        outcome = codes[code]
        if kind in ("project", "dxf") and code == -1:
            outcome = "refused" if b"Could not open:" in output else "opened"
        return outcome, None, seconds, output
    finally:
        shutil.rmtree(work, ignore_errors=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--program", default=os.path.join(ROOT, "build", "bin", "Brevant10"))
    parser.add_argument("--build", default=None, help="build folder (seeds of project files); default: the program's")
    parser.add_argument("--kinds", default=",".join(KINDS), help="comma list of " + ", ".join(KINDS))
    parser.add_argument("--count", type=int, default=100, help="generated inputs per kind (0: the corpus only)")
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 2)
    parser.add_argument("--timeout", type=float, default=10.0, help="processor seconds one input may take")
    parser.add_argument("--wall", type=float, default=60.0,
                        help="seconds one input may take on the clock (a run waiting for something)")
    parser.add_argument("--keep", default=None, help="folder for the inputs that failed (default: none kept)")
    parser.add_argument("--verbose", action="store_true", help="a line for every input")
    args = parser.parse_args()

    program = os.path.abspath(args.program)
    if not os.access(program, os.X_OK):
        print(f"fuzz: no program at {program}", file=sys.stderr)
        return 2
    build = args.build or os.path.dirname(os.path.dirname(program))
    example_input = os.path.join(HERE, "seeds", "staad", "portal-frame.std")

    jobs = []
    for kind in [k for k in args.kinds.split(",") if k]:
        if kind not in KINDS:
            print(f"fuzz: unknown kind {kind}", file=sys.stderr)
            return 2
        for name, data in corpus_inputs(kind):
            jobs.append((kind, "corpus/" + name, data))
        for name, data in fuzz_corpus.large_inputs(kind):
            jobs.append((kind, name, data))
        for name, data in fuzz_corpus.generate(kind, args.count, args.seed, build):
            jobs.append((kind, name, data))

    started = time.monotonic()
    tally = {}
    failures = []
    slowest = (0.0, "")
    with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, args.jobs)) as pool:
        futures = {pool.submit(run_one, program, kind, os.path.basename(name), data, args.timeout, args.wall,
                               example_input):
                   (kind, name, data) for kind, name, data in jobs}
        for future in concurrent.futures.as_completed(futures):
            kind, name, data = futures[future]
            outcome, failure, seconds, output = future.result()
            tally[(kind, outcome)] = tally.get((kind, outcome), 0) + 1
            if seconds > slowest[0]:
                slowest = (seconds, f"{kind} {name}")
            if args.verbose or failure:
                print(f"{'FAIL' if failure else 'ok  '} {kind:7} {name}: {failure or outcome} ({seconds:.1f} s)")
            if failure:
                tail = output.decode("utf-8", "replace").strip().splitlines()[-6:]
                for line in tail:
                    print(f"       | {line}")
                failures.append((kind, name, failure))
                if args.keep:
                    folder = os.path.join(args.keep, kind)
                    os.makedirs(folder, exist_ok=True)
                    with open(os.path.join(folder, os.path.basename(name)), "wb") as f:
                        f.write(data)
                    with open(os.path.join(folder, os.path.basename(name) + ".log"), "wb") as f:
                        f.write(failure.encode() + b"\n" + output)

    print(f"fuzz: {len(jobs)} inputs in {time.monotonic() - started:.0f} s (seed {args.seed}, "
          f"{args.count} generated a kind); slowest {slowest[0]:.1f} s: {slowest[1]}")
    for kind in KINDS:
        counts = {o: n for (k, o), n in tally.items() if k == kind}
        if counts:
            print(f"  {kind:7} " + ", ".join(f"{n} {o}" for o, n in sorted(counts.items(), key=lambda x: -x[1])))
    print(f"fuzz: {len(jobs) - len(failures)} passed, {len(failures)} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
