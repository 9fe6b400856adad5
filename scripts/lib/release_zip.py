"""Packs a folder into a zip that is the same byte for byte whenever the folder's
contents are: entries in name order (folders before their contents), every entry
dated by SOURCE_DATE_EPOCH (in UTC, so the packer's time zone does not count),
fixed attributes, no extra fields; the folder's own name is the zip's top folder.

    python3 release_zip.py FOLDER ZIP
"""
import os
import sys
import time
import zipfile

DOS_FILE, DOS_FOLDER = 0x20, 0x10  # archive, directory attributes, as Windows writes them


def entry(name: str, stamp, attributes: int) -> zipfile.ZipInfo:
    info = zipfile.ZipInfo(name, stamp)
    info.create_system = 0  # MS-DOS attributes: what Windows' own zip folders read
    info.external_attr = attributes
    info.compress_type = zipfile.ZIP_STORED if name.endswith("/") else zipfile.ZIP_DEFLATED
    return info


def paths(folder: str):
    """Every folder and file below FOLDER, relative, with '/', in name order."""
    found = []
    for parent, folders, files in os.walk(folder):
        relative = os.path.relpath(parent, folder)
        prefix = "" if relative == "." else relative.replace(os.sep, "/") + "/"
        found += [prefix + name + "/" for name in folders]
        found += [prefix + name for name in files]
    return sorted(found)


def main(folder: str, archive: str) -> None:
    epoch = int(os.environ["SOURCE_DATE_EPOCH"])
    stamp = time.gmtime(max(epoch, 315532800))[:6]  # the zip format begins in 1980
    top = os.path.basename(os.path.normpath(folder)) + "/"
    with zipfile.ZipFile(archive, "w", compresslevel=9) as z:
        z.writestr(entry(top, stamp, DOS_FOLDER), b"")
        for name in paths(folder):
            if name.endswith("/"):
                z.writestr(entry(top + name, stamp, DOS_FOLDER), b"")
            else:
                with open(os.path.join(folder, name), "rb") as f:
                    z.writestr(entry(top + name, stamp, DOS_FILE), f.read())


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
