"""Names as a disc image holds them for Windows (Joliet: UCS-2, at most 103
characters a name with the long-names rule, at most 16 in the volume label).

    iso_names.py label TEXT    prints TEXT cut to a label that fits
    iso_names.py check FOLDER  prints each name below FOLDER that Joliet cannot hold
                               as it is (exit code 1 when there is one)
"""
import os
import sys

LONGEST_NAME = 103   # xorriso's joliet_long_names; beyond it names are cut short
LONGEST_LABEL = 16   # Joliet's volume identifier, what Explorer shows
LABEL_BYTES = 32     # the ISO 9660 volume identifier, which holds the same text
NOT_IN_JOLIET = set('*/:;?\\')


def ucs2_length(text: str) -> int:
    return len(text.encode("utf-16-le")) // 2


def label(text: str) -> str:
    text = " ".join(text.split())
    while text and (ucs2_length(text) > LONGEST_LABEL or len(text.encode()) > LABEL_BYTES):
        text = text[:-1]
    return text.rstrip()


def unfit_names(folder: str):
    for parent, folders, files in os.walk(folder):
        for name in sorted(folders + files):
            path = os.path.relpath(os.path.join(parent, name), folder)
            if ucs2_length(name) > LONGEST_NAME:
                yield f"{path}: {ucs2_length(name)} characters, more than the {LONGEST_NAME} a disc image holds"
            elif any(c in NOT_IN_JOLIET or ord(c) < 32 for c in name):
                yield f"{path}: a character Windows does not allow in file names (* : ; ? \\ or a control character)"


if __name__ == "__main__":
    if sys.argv[1] == "label":
        print(label(sys.argv[2]))
    elif sys.argv[1] == "check":
        found = list(unfit_names(sys.argv[2]))
        for line in found:
            print(line)
        sys.exit(1 if found else 0)
    else:
        sys.exit(f"unknown command {sys.argv[1]}")
