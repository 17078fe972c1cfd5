#!/usr/bin/python3
"""A folder as a network mount that misbehaves, mounted through FUSE (Debian's fuse3 and
python3-fusepy); prints "mounted" once the folder answers, and is unmounted when the process
ends. Nothing is cached: every look asks the folder again.

Usage: fuse_folder.py <mount point> stall <seconds>
         a read-only folder whose stalled.txt waits that long to be looked at (stat) or opened,
         as on a server that went away, while the folder, its listing and sample.txt ("5\\n")
         answer at once
       fuse_folder.py <mount point> fail-folder-sync
         a folder that holds files as any other, in memory, but fails to sync itself (fsync on
         the folder) with an input-output error"""

import errno
import stat
import sys
import time

from fusepy import FUSE, FuseOSError, Operations


def attributes(mode, size=0):
    now = time.time()
    return dict(st_mode=mode, st_nlink=1, st_size=size, st_atime=now, st_mtime=now, st_ctime=now)


class StallingFolder(Operations):
    FILES = {"/sample.txt": b"5\n", "/stalled.txt": b"7\n"}

    def __init__(self, stall):
        self.stall = stall

    def init(self, path):
        print("mounted", flush=True)

    def getattr(self, path, fh=None):
        if path == "/":
            return attributes(stat.S_IFDIR | 0o755)
        if path not in self.FILES:
            raise FuseOSError(errno.ENOENT)
        if path == "/stalled.txt":
            time.sleep(self.stall)
        return attributes(stat.S_IFREG | 0o644, len(self.FILES[path]))

    def readdir(self, path, fh):
        return [".", ".."] + [name[1:] for name in self.FILES]

    def open(self, path, flags):
        if path == "/stalled.txt":
            time.sleep(self.stall)
        return 0

    def read(self, path, size, offset, fh):
        return self.FILES[path][offset:offset + size]


class UnsyncedFolder(Operations):
    def __init__(self):
        self.files = {}

    def init(self, path):
        print("mounted", flush=True)

    def getattr(self, path, fh=None):
        if path == "/":
            return attributes(stat.S_IFDIR | 0o777)
        if path not in self.files:
            raise FuseOSError(errno.ENOENT)
        return attributes(stat.S_IFREG | 0o644, len(self.files[path]))

    def readdir(self, path, fh):
        return [".", ".."] + [name[1:] for name in self.files]

    def create(self, path, mode, fi=None):
        self.files[path] = b""
        return 0

    def open(self, path, flags):
        if path not in self.files:
            raise FuseOSError(errno.ENOENT)
        return 0

    def read(self, path, size, offset, fh):
        return self.files[path][offset:offset + size]

    def write(self, path, data, offset, fh):
        old = self.files[path]
        self.files[path] = old[:offset] + data + old[offset + len(data):]
        return len(data)

    def truncate(self, path, length, fh=None):
        self.files[path] = self.files[path][:length]

    def rename(self, old, new):
        self.files[new] = self.files.pop(old)

    def unlink(self, path):
        del self.files[path]

    def chmod(self, path, mode):
        return 0

    def chown(self, path, uid, gid):
        return 0

    def utimens(self, path, times=None):
        return 0

    def fsync(self, path, datasync, fh):
        return 0

    def fsyncdir(self, path, datasync, fh):
        raise FuseOSError(errno.EIO)


if __name__ == "__main__":
    if len(sys.argv) < 3 or sys.argv[2] not in ("stall", "fail-folder-sync"):
        sys.exit(__doc__)
    folder = StallingFolder(float(sys.argv[3])) if sys.argv[2] == "stall" else UnsyncedFolder()
    FUSE(folder, sys.argv[1], foreground=True, ro=sys.argv[2] == "stall", attr_timeout=0,
         entry_timeout=0, negative_timeout=0)
