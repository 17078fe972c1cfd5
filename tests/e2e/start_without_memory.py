#!/usr/bin/env python3
"""samplestat started under an address-space limit too small for its window, on a real X server:
it says so in one plain line, in Russian and English, and ends with status 1, instead of
hanging or blaming Qt's platform plugin. The limit is the smallest, in steps of 8 MiB from
64 MiB, at which the system's loader can map the program's libraries at all (below it the
loader itself fails, before the program runs), and so lies within the room the window needs.

Usage: start_without_memory.py <samplestat> <output dir>"""

import subprocess
import sys

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
from script_main import run_script  # noqa: E402
from use_window import USER_LOCALE, check  # noqa: E402
from x_session import XSession  # noqa: E402

MIB = 1 << 20
LOADER_FAILED = "error while loading shared libraries"


def run(samplestat, out_dir):
    with XSession(out_dir / "e2e-start-memory-xvfb.log") as x:
        env = {name: value for name, value in dict(x.env, **USER_LOCALE).items()
               if value is not None}
        for limit in range(64 * MIB, 512 * MIB, 8 * MIB):
            result = subprocess.run(["prlimit", f"--as={limit}", str(samplestat)], env=env,
                                    capture_output=True, timeout=30, stdin=subprocess.DEVNULL)
            said = (result.stdout + result.stderr).decode(errors="replace")
            if LOADER_FAILED in said:
                continue
            lines = said.splitlines()
            check(result.returncode == 1,
                  f"under {limit // MIB} MiB samplestat ended with status {result.returncode}:"
                  f"\n{said}")
            check(len(lines) == 1 and "недостаточно памяти" in lines[0] and
                  "not enough memory" in lines[0],
                  f"under {limit // MIB} MiB samplestat said:\n{said}")
            print(f"ok: under {limit // MIB} MiB: {lines[0]} (status 1)")
            return
        raise AssertionError("the loader failed under every limit up to 512 MiB")


if __name__ == "__main__":
    run_script(run, __doc__, 2, ("e2e-start-memory-*.log",))
