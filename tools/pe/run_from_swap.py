#!/usr/bin/env python3
"""Marks executables to be run from the swap file when they lie on removable media or
on the network: Windows then reads the whole program into memory at its start, and a
disc taken out while it runs can no longer take code pages from under it (the menu's
own exit path among them). GNU ld has no switch for these flags.

    run_from_swap.py EXE...
"""
import sys

from pe_image import NET_RUN_FROM_SWAP, REMOVABLE_RUN_FROM_SWAP, PeImage


def main(paths):
    for path in paths:
        image = PeImage.read(path)
        image.characteristics |= REMOVABLE_RUN_FROM_SWAP | NET_RUN_FROM_SWAP
        if image.checksum:  # a checksum the linker wrote must stay true
            image.fix_checksum()
        with open(path, "wb") as f:
            f.write(image.data)


if __name__ == "__main__":
    main(sys.argv[1:])
