#!/usr/bin/python3
"""An optical drive for the tests and the bench: a read-only FUSE file system that
serves a disc folder (or the files of a disc image) at the pace of a DVD drive.

    optical_drive.py [OPTIONS] SOURCE MOUNTPOINT

SOURCE is a disc folder, or with --image an ISO 9660 image whose files are served
from their places on the image (xorriso reports each file's first block). Every
read is seen (direct_io: no page cache between the program and the drive) and pays:

  - a seek when it does not continue the previous read: in a folder, any read of
    another file or of another place in the same file; on an image, a read that does
    not start within the drive's read-through window after the previous one ends,
    its cost growing with the distance between the two places;
  - the transfer of its bytes (and of a skipped gap) at the drive's rate;
  - a spin-up when the drive has been idle longer than its spin-down time.

The drive really waits that long before it answers, one read at a time, so the
program waits as it would on the drive. Questions that read no contents (a file's
attributes, the volume's size, a folder's names, opening a file) are answered at
once: the system keeps a disc's directory in memory once read, and they keep the
drive spinning no more than they do on Windows.

The log (--log) gets one tab-separated line per operation:
    TIME  OP  PATH  OFFSET  LENGTH  PAID_MS  WHAT
TIME in seconds since the epoch, OP read, open, getattr, statfs or readdir; for a
read WHAT is "continues", "seek", "spin-up+seek" (or "loader", see
--loader-reads), PAID_MS what it waited. The
defaults are a 16x DVD-ROM drive's datasheet figures on the inner part of a disc,
where a menu's small disc lies; each is an option.
"""
import argparse
import errno
import math
import os
import stat
import subprocess
import sys
import threading
import time

from fusepy import FUSE, FuseOSError, Operations

BLOCK = 2048


# The drive's figures: option, default, what it is.
DRIVE_FIGURES = [
    ("seek-ms", 100.0, "a seek in a folder (the drive's average access time)"),
    ("short-seek-ms", 30.0, "on an image: the shortest seek (settling on a nearby track)"),
    ("full-stroke-ms", 200.0, "on an image: a seek across the whole disc"),
    ("disc-bytes", 4.7e9, "on an image: the span of a full stroke"),
    ("read-through-kb", 64.0, "on an image: a forward gap up to this is read through, not sought"),
    ("rate-mbs", 8.0, "transfer rate, MB/s (10^6 bytes)"),
    ("spin-down-s", 30.0, "idle time after which the drive spins down"),
    ("spin-up-ms", 1500.0, "what the first read after a spin-down waits for the disc to spin up"),
]


def parse_args(argv):
    p = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    p.add_argument("source")
    p.add_argument("mountpoint")
    p.add_argument("--image", action="store_true", help="SOURCE is an ISO 9660 image")
    p.add_argument("--log", default=os.devnull)
    for name, default, what in DRIVE_FIGURES:
        p.add_argument("--" + name, type=float, default=default, help=what)
    p.add_argument("--loader-reads", metavar="PATH", default=None,
                   help="the reads of this file (the program, /Kestrix.exe) are logged as \"loader\" and "
                        "pay only a spin-up; they leave the drive spinning and its head at the file's end, as "
                        "Windows leaves it after reading a run-from-swap program whole")
    return p.parse_args(argv)


def image_layout(image):
    """{'/path': (first byte on the image, size)} of every file of the image."""
    out = subprocess.run(["xorriso", "-indev", image, "-find", "/", "-type", "f", "-exec", "report_lba", "--"],
                         capture_output=True, text=True, check=True).stdout
    layout = {}
    for line in out.splitlines():
        if not line.startswith("File data lba:"):
            continue
        fields, _, path = line.partition("'")
        parts = [f.strip() for f in fields.split(":", 1)[1].split(",")]
        layout[path.rstrip("'")] = (int(parts[1]) * BLOCK, int(parts[3]))
    return layout


class Drive:
    """The head and the motor: what each read pays, and waiting it."""

    def __init__(self, args, log, clock=time.monotonic, sleep=time.sleep, wall=time.time):
        self.args = args
        self.log = log
        self.clock, self.sleep, self.wall = clock, sleep, wall  # a test's own, not to wait
        self.lock = threading.Lock()
        self.last_end = None  # (file, end) in a folder, the end's byte on an image
        self.last_activity = clock()

    def seek_ms(self, place):
        a = self.args
        if self.last_end is None:
            return a.seek_ms if not a.image else a.full_stroke_ms / 2
        if not a.image:
            return 0.0 if place == self.last_end else a.seek_ms
        gap = place - self.last_end
        if 0 <= gap <= a.read_through_kb * 1024:
            return 0.0
        share = min(1.0, abs(gap) / a.disc_bytes)
        return a.short_seek_ms + (a.full_stroke_ms - a.short_seek_ms) * math.sqrt(share)

    def read(self, path, offset, length, start, end_place, file_end):
        """Waits what a read of length bytes at offset of path costs; start and
        end_place are where it begins and ends on the drive, file_end where the file ends."""
        asked = self.wall()
        if path == self.args.loader_reads:
            with self.lock:
                # Windows would read the program whole: one seek and its bytes, left
                # out here; a spun-down drive's spin-up it would pay all the same.
                paid = self.args.spin_up_ms if self.clock() - self.last_activity > self.args.spin_down_s else 0.0
                self.sleep(paid / 1000)
                self.last_end = file_end
                self.last_activity = self.clock()
                what = "loader+spin-up" if paid else "loader"
                self.log.write(f"{asked:.6f}\tread\t{path}\t{offset}\t{length}\t{paid:.1f}\t{what}\n")
            return
        with self.lock:
            now = self.clock()
            spun_down = now - self.last_activity > self.args.spin_down_s
            seek = self.seek_ms(start)
            gap = 0
            if self.args.image and self.last_end is not None and seek == 0:
                gap = max(0, start - self.last_end)
            paid = seek + (length + gap) / (self.args.rate_mbs * 1e6) * 1000
            what = "continues" if seek == 0 else "seek"
            if spun_down:
                paid += self.args.spin_up_ms
                what = "spin-up+" + ("seek" if seek else "continue")
            self.sleep(paid / 1000)
            self.last_end = end_place
            self.last_activity = self.clock()
            self.log.write(f"{asked:.6f}\tread\t{path}\t{offset}\t{length}\t{paid:.1f}\t{what}\n")


class Disc(Operations):
    use_ns = True

    def __init__(self, args, log):
        self.args = args
        self.log = log
        self.drive = Drive(args, log)
        self.opened = {}
        self.next_fh = 1
        self.fh_lock = threading.Lock()
        if args.image:
            self.layout = image_layout(args.source)
            self.image = open(args.source, "rb")
            self.folders = {"/"}
            for path in self.layout:
                parts = path.split("/")[1:-1]
                for i in range(1, len(parts) + 1):
                    self.folders.add("/" + "/".join(parts[:i]))

    def note(self, op, path):
        self.log.write(f"{time.time():.6f}\t{op}\t{path}\t0\t0\t0.0\t-\n")

    def real(self, path):
        return os.path.join(self.args.source, path.lstrip("/"))

    def getattr(self, path, fh=None):
        self.note("getattr", path)
        if not self.args.image:
            try:
                st = os.lstat(self.real(path))
            except OSError as error:
                raise FuseOSError(error.errno)
            mode = st.st_mode & ~0o222
            return dict(st_mode=mode, st_nlink=st.st_nlink, st_size=st.st_size, st_uid=st.st_uid, st_gid=st.st_gid,
                        st_atime=st.st_atime_ns, st_mtime=st.st_mtime_ns, st_ctime=st.st_ctime_ns)
        base = dict(st_uid=0, st_gid=0, st_atime=0, st_mtime=0, st_ctime=0)
        if path in self.folders:
            return dict(base, st_mode=stat.S_IFDIR | 0o555, st_nlink=2, st_size=BLOCK)
        if path in self.layout:
            return dict(base, st_mode=stat.S_IFREG | 0o444, st_nlink=1, st_size=self.layout[path][1])
        raise FuseOSError(errno.ENOENT)

    def readdir(self, path, fh):
        self.note("readdir", path)
        if not self.args.image:
            return [".", ".."] + os.listdir(self.real(path))
        prefix = path.rstrip("/") + "/"
        names = {p[len(prefix):].split("/")[0] for p in list(self.layout) + list(self.folders)
                 if p.startswith(prefix) and p != prefix}
        return [".", ".."] + sorted(names)

    def statfs(self, path):
        self.note("statfs", path)
        return dict(f_bsize=BLOCK, f_frsize=BLOCK, f_blocks=2295104, f_bfree=0, f_bavail=0, f_files=0,
                    f_ffree=0, f_namemax=255)

    def open(self, path, flags):
        self.note("open", path)
        if flags & (os.O_WRONLY | os.O_RDWR):
            raise FuseOSError(errno.EROFS)
        if self.args.image:
            if path not in self.layout:
                raise FuseOSError(errno.ENOENT)
            handle = None
        else:
            handle = os.open(self.real(path), os.O_RDONLY)
        with self.fh_lock:
            fh = self.next_fh
            self.next_fh += 1
            self.opened[fh] = handle
        return fh

    def release(self, path, fh):
        with self.fh_lock:
            handle = self.opened.pop(fh, None)
        if handle is not None:
            os.close(handle)
        return 0

    def read(self, path, size, offset, fh):
        if self.args.image:
            first, file_size = self.layout[path]
            size = max(0, min(size, file_size - offset))
            if size == 0:
                return b""
            self.drive.read(path, offset, size, first + offset, first + offset + size, first + file_size)
            return os.pread(self.image.fileno(), size, first + offset)
        data = os.pread(self.opened[fh], size, offset)
        if data:
            self.drive.read(path, offset, len(data), (path, offset), (path, offset + len(data)),
                            (path, os.fstat(self.opened[fh]).st_size))
        return data

    def readlink(self, path):
        raise FuseOSError(errno.EINVAL)


class LineLog:
    """Lines written whole, each at once: the tests read the log while it grows."""

    def __init__(self, path):
        self.file = open(path, "a", buffering=1)
        self.lock = threading.Lock()

    def write(self, line):
        with self.lock:
            self.file.write(line)


def main(argv):
    args = parse_args(argv)
    log = LineLog(args.log)
    FUSE(Disc(args, log), args.mountpoint, foreground=True, ro=True, direct_io=True, fsname="opticaldrive")


if __name__ == "__main__":
    main(sys.argv[1:])
