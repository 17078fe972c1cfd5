"""The start of an e2e script: its arguments as absolute paths, a stop by signal that still
ends the X server and the program (through the session's exit), and a failure reported with
the program's output."""

import pathlib
import signal
import sys


def run_script(run, usage, arguments, program_log):
    """Calls run with the arguments' paths; program_log names the program's log in the output
    dir, the last argument."""
    if len(sys.argv) != arguments + 1:
        sys.exit(usage)
    paths = [pathlib.Path(arg).resolve() for arg in sys.argv[1:]]
    for stop in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
        signal.signal(stop, lambda number, frame: sys.exit(f"stopped by signal {number}"))
    try:
        run(*paths)
    except AssertionError as failure:
        log = paths[-1] / program_log
        print(f"FAILED: {failure}", file=sys.stderr)
        if log.exists():
            print("samplestat's output:\n" + log.read_text(errors="replace"), file=sys.stderr)
        sys.exit(1)
