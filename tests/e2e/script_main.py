"""The start of an e2e script: its arguments as absolute paths, a stop by signal that still
ends the X server and the program (through the session's exit), and a failure reported with
the logs of the program and its X server."""

import pathlib
import signal
import sys


def run_script(run, usage, arguments, logs):
    """Calls run with the arguments' paths. On a failure, prints the end of each log in the
    output dir (the last argument) that the glob patterns in logs name."""
    if len(sys.argv) != arguments + 1:
        sys.exit(usage)
    paths = [pathlib.Path(arg).resolve() for arg in sys.argv[1:]]
    for stop in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
        signal.signal(stop, lambda number, frame: sys.exit(f"stopped by signal {number}"))
    try:
        run(*paths)
    except AssertionError as failure:
        print(f"FAILED: {failure}", file=sys.stderr)
        for pattern in logs:
            for log in sorted(paths[-1].glob(pattern)):
                print(f"{log.name}:\n" + log.read_text(errors="replace")[-3000:], file=sys.stderr)
        sys.exit(1)
