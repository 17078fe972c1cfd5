#!/usr/bin/python3
"""A folder as a network mount whose server stopped answering, for one of its files: looking at
stalled.txt (stat) or opening it waits STALL seconds, while the folder, its listing and
sample.txt ("5\n") answer at once. Mounted through FUSE (Debian's fuse3 and python3-fusepy);
prints "mounted" once the folder answers. Unmounted when the process ends.

Usage: stalling_folder.py <mount point> <stall seconds>"""

import errno
import stat
import sys
import time

from fusepy import FUSE, FuseOSError, Operations

FILES = {"/sample.txt": b"5\n", "/stalled.txt": b"7\n"}


class StallingFolder(Operations):
    def __init__(self, stall):
        self.stall = stall

    def init(self, path):
        print("mounted", flush=True)

    def getattr(self, path, fh=None):
        now = time.time()
        times = dict(st_atime=now, st_mtime=now, st_ctime=now)
        if path == "/":
            return dict(times, st_mode=stat.S_IFDIR | 0o755, st_nlink=2)
        if path not in FILES:
            raise FuseOSError(errno.ENOENT)
        if path == "/stalled.txt":
            time.sleep(self.stall)
        return dict(times, st_mode=stat.S_IFREG | 0o644, st_nlink=1, st_size=len(FILES[path]))

    def readdir(self, path, fh):
        return [".", ".."] + [name[1:] for name in FILES]

    def open(self, path, flags):
        if path == "/stalled.txt":
            time.sleep(self.stall)
        return 0

    def read(self, path, size, offset, fh):
        return FILES[path][offset:offset + size]


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    # Nothing cached: every look asks the folder again, as of a server that went away.
    FUSE(StallingFolder(float(sys.argv[2])), sys.argv[1], foreground=True, ro=True,
         attr_timeout=0, entry_timeout=0, negative_timeout=0)
