#!/usr/bin/python3 -IS
"""The whole job, start to quit, through real X clicks, against R doing the same job in the same
X server: window_job.py (start samplestat, wait for it to be shown, the four commands, each
waited for on the screen, close) and r_job.R (read the same 100 numbers, sort them, the four
estimates, the empirical distribution function and the two histograms on an X11 device, quit),
in fresh processes, in pairs of alternating order. Prints each side's wall time (min, median,
max) and the median of the pairs' ratios, window / R.

Usage: whole_job.py <samplestat> [pairs, default 21]
Needs Xvfb, xdotool and Rscript (scripts/install-deps.sh test bench)."""

import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time
from pathlib import Path

HERE = Path(__file__).resolve().parent
# The window's initial sample, as the end-to-end test expects the memo to show it.
INITIAL_MEMO = HERE.parent.parent / "tests" / "e2e" / "initial_report.txt"
SAMPLE_LINES = 100


def start_xvfb(log):
    # -noreset: else the server resets whenever its last client leaves, and each program's
    # first connection waits 20 ms or more for the reset.
    read_end, write_end = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0",
                               "1280x1024x24", "-nolisten", "tcp", "-noreset"],
                              pass_fds=[write_end], stdout=log, stderr=log)
    os.close(write_end)
    with os.fdopen(read_end) as pipe:
        number = pipe.readline().strip()
    if not number:
        server.kill()
        sys.exit("whole_job: Xvfb did not start")
    return server, f":{number}"


def timed(argv, env):
    start = time.monotonic()
    result = subprocess.run(argv, env=env, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                            stderr=subprocess.PIPE)
    seconds = time.monotonic() - start
    if result.returncode != 0:
        sys.exit(f"whole_job: {argv[0]} failed ({result.returncode}): "
                 f"{result.stderr.decode(errors='replace').strip()}")
    return seconds


def spread(values):
    return (f"min {min(values) * 1000:7.1f}  median {statistics.median(values) * 1000:7.1f}  "
            f"max {max(values) * 1000:7.1f} ms")


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit(__doc__)
    samplestat = str(Path(sys.argv[1]).resolve())
    pairs = int(sys.argv[2]) if len(sys.argv) == 3 else 21
    for tool in ("Xvfb", "xdotool", "Rscript"):
        if not shutil.which(tool):
            sys.exit(f"whole_job: {tool} is missing: scripts/install-deps.sh test bench")

    with tempfile.TemporaryDirectory(prefix="whole-job-") as scratch:
        sample = Path(scratch) / "sample.txt"
        lines = INITIAL_MEMO.read_text(encoding="utf-8").splitlines()[:SAMPLE_LINES]
        sample.write_text("\n".join(lines) + "\n", encoding="utf-8")
        with open(Path(scratch) / "xvfb.log", "wb") as log:
            server, display = start_xvfb(log)
            try:
                env = dict(os.environ, DISPLAY=display)
                window = [sys.executable, "-I", "-S", str(HERE / "window_job.py"), samplestat]
                anchor = ["Rscript", str(HERE / "r_job.R"), str(sample)]
                timed(window, env)  # warm-up: the files of both into the page cache
                timed(anchor, env)
                times = {"window": [], "R": []}
                for pair in range(pairs):
                    order = [("window", window), ("R", anchor)]
                    for name, argv in order if pair % 2 == 0 else reversed(order):
                        times[name].append(timed(argv, env))
            finally:
                server.terminate()
                server.wait()

    ratios = [w / r for w, r in zip(times["window"], times["R"])]
    print(f"whole job, {pairs} pairs, wall time of fresh processes")
    print(f"  window (real X clicks): {spread(times['window'])}")
    print(f"  R, the same job:        {spread(times['R'])}")
    print(f"  ratio window / R: median {statistics.median(ratios):.3f} "
          f"(min {min(ratios):.3f}, max {max(ratios):.3f}); goal <= 0.20")


if __name__ == "__main__":
    main()
