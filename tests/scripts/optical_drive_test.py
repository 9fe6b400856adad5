#!/usr/bin/python3
"""What the drive model (scripts/lib/optical_drive.py) charges each read, on a clock
of the test's own: seeks in a folder and on an image, reading through a short gap,
the spin-up after idleness, and the program's reads left to the loader.

    optical_drive_test.py SOURCE_DIR
"""
import math
import sys
import unittest

sys.path.insert(0, sys.argv.pop(1) + "/scripts/lib")
import optical_drive as drive_model  # noqa: E402 (found through the path just set)

RATE = 8000  # bytes a millisecond at the default 8 MB/s


class Clock:
    def __init__(self):
        self.now = 1000.0

    def sleep(self, seconds):
        self.now += seconds


class Log(list):
    write = list.append


def make_drive(*options):
    clock = Clock()
    args = drive_model.parse_args(list(options) + ["source", "mountpoint"])
    log = Log()
    drive = drive_model.Drive(args, log, clock=lambda: clock.now, sleep=clock.sleep, wall=lambda: clock.now)
    return drive, clock, log


def charged(log):
    """(ms paid, what) of the last read logged."""
    fields = log[-1].rstrip("\n").split("\t")
    return float(fields[5]), fields[6]


class FolderDrive(unittest.TestCase):
    def test_reads(self):
        drive, clock, log = make_drive("--loader-reads", "/Kestrix.exe")
        # file, offset, length, idle seconds before it | ms paid, what
        cases = [
            ("/a.jpg", 0, 8000, 0, 101.0, "seek"),               # the first read seeks
            ("/a.jpg", 8000, 8000, 0, 1.0, "continues"),         # where the last one ended
            ("/b.jpg", 0, 16000, 0, 102.0, "seek"),              # another file
            ("/a.jpg", 16000, 8000, 0, 101.0, "seek"),           # a's next bytes, but b's came between
            ("/a.jpg", 40000, 8000, 0, 101.0, "seek"),           # a gap in the same file
            ("/a.jpg", 48000, 8000, 31, 1501.0, "spin-up+continue"),  # idle past the spin-down
            ("/Kestrix.exe", 0, 65536, 0, 0.0, "loader"),        # the loader's: unpaid
            ("/Kestrix.exe", 4096, 4096, 31, 1500.0, "loader+spin-up"),  # but for a spin-up
            ("/a.jpg", 56000, 8000, 0, 101.0, "seek"),           # the head is at the program's end
        ]
        for path, offset, length, idle, paid, what in cases:
            with self.subTest(path=path, offset=offset):
                clock.now += idle
                before = clock.now
                end = 10 ** 9 if path == "/Kestrix.exe" else None
                drive.read(path, offset, length, (path, offset), (path, offset + length), (path, end))
                self.assertEqual(charged(log), (paid, what))
                self.assertAlmostEqual(clock.now - before, paid / 1000)  # and waits it


class ImageDrive(unittest.TestCase):
    def test_reads(self):
        drive, clock, log = make_drive("--image", "--loader-reads", "/Kestrix.exe")
        far = 10 ** 6
        # place on the image, length | ms paid, what
        cases = [
            (0, 8000, 100.0 + 1.0, "seek"),                    # the first: half a full stroke
            (8000 + 4096, 8000, (4096 + 8000) / RATE, "continues"),  # a short gap read through
            (20096 + far, 8000, 30.0 + 170.0 * math.sqrt(far / 4.7e9) + 1.0, "seek"),  # by the distance
            (0, 8000, 30.0 + 170.0 * math.sqrt((20096 + far + 8000) / 4.7e9) + 1.0, "seek"),  # backwards too
        ]
        for place, length, paid, what in cases:
            with self.subTest(place=place):
                drive.read("/p.jpg", 0, length, place, place + length, place + length)
                got_paid, got_what = charged(log)
                self.assertEqual(got_what, what)
                self.assertAlmostEqual(got_paid, round(paid, 1), places=1)
        # The loader leaves the head at the program's end: the file after it continues.
        drive.read("/Kestrix.exe", 0, 4096, 500000, 504096, 800000)
        drive.read("/Kestrix.ini", 0, 4000, 800000, 804000, 804000)
        self.assertEqual(charged(log), (0.5, "continues"))


if __name__ == "__main__":
    unittest.main()
