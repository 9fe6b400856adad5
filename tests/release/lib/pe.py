"""What the release tests read from a Windows program (PE file): the header flags,
the link time, the fields that Authenticode signing rewrites, the version
resource's strings, and whether symbols are left.

    python3 pe.py info FILE                 prints them as JSON (for the shell tests)
    python3 pe.py signed-copy FILE SIGNED   exit code 0 when SIGNED is FILE with an
                                            Authenticode signature added and nothing
                                            else changed
"""
import json
import struct
import sys

RUN_FROM_SWAP = 0x0400 | 0x0800  # IMAGE_FILE_REMOVABLE_RUN_FROM_SWAP | IMAGE_FILE_NET_RUN_FROM_SWAP
RT_VERSION = 16


class Pe:
    def __init__(self, data: bytes):
        if data[:2] != b"MZ":
            raise ValueError("not a Windows program")
        self.data = data
        self.header = struct.unpack_from("<I", data, 0x3C)[0]
        if data[self.header:self.header + 4] != b"PE\0\0":
            raise ValueError("no PE header")
        file_header = self.header + 4
        (self.machine, sections, self.time_stamp, self.symbol_table, self.symbols, optional_size,
         self.characteristics) = struct.unpack_from("<HHIIIHH", data, file_header)
        self.optional = file_header + 20
        magic = struct.unpack_from("<H", data, self.optional)[0]
        self.checksum_offset = self.optional + 64
        directories = self.optional + (96 if magic == 0x10B else 112)
        self.security_entry_offset = directories + 4 * 8
        self.resource_rva = struct.unpack_from("<I", data, directories + 2 * 8)[0]
        self.sections = []
        table = self.optional + optional_size
        for i in range(sections):
            name, virtual_size, rva, raw_size, raw_pointer = struct.unpack_from("<8sIIII", data, table + 40 * i)
            self.sections.append((name.rstrip(b"\0").decode(), rva, max(virtual_size, raw_size), raw_pointer))

    def security_directory(self):
        """(file offset, size) of the Authenticode signature; (0, 0) unsigned."""
        return struct.unpack_from("<II", self.data, self.security_entry_offset)

    def offset(self, rva: int) -> int:
        for _, start, size, raw in self.sections:
            if start <= rva < start + size:
                return raw + rva - start
        raise ValueError(f"RVA {rva:#x} in no section")

    def section_names(self):
        return [s[0] for s in self.sections]

    def version_strings(self) -> dict:
        """The StringFileInfo values of the first version resource; {} without one."""
        base = self.offset(self.resource_rva) if self.resource_rva else None
        if base is None:
            return {}

        def entries(directory):
            named, ids = struct.unpack_from("<HH", self.data, directory + 12)
            for i in range(named + ids):
                name, target = struct.unpack_from("<II", self.data, directory + 16 + 8 * i)
                yield name, target

        for name, target in entries(base):
            if name == RT_VERSION and target & 0x80000000:
                level = base + (target & 0x7FFFFFFF)
                while True:
                    _, target = next(entries(level))
                    if not target & 0x80000000:
                        break
                    level = base + (target & 0x7FFFFFFF)
                rva, size = struct.unpack_from("<II", self.data, base + target)
                start = self.offset(rva)
                return _string_file_info(self.data[start:start + size])
        return {}


def _align(n: int) -> int:
    return (n + 3) & ~3


def _block(data: bytes, at: int):
    """One VS_VERSIONINFO-style block at `at`: (key, value bytes, children, end)."""
    length, value_length, kind = struct.unpack_from("<HHH", data, at)
    key_end = at + 6
    while data[key_end:key_end + 2] != b"\0\0":
        key_end += 2
    key = data[at + 6:key_end].decode("utf-16-le")
    value_at = _align(key_end + 2)
    value_bytes = value_length * 2 if kind == 1 else value_length
    value = data[value_at:value_at + value_bytes]
    end = at + length
    children = []
    child = _align(value_at + value_bytes)
    while child < end:
        block = _block(data, child)
        children.append(block)
        child = _align(block[3])
    return key, value, children, end


def _string_file_info(data: bytes) -> dict:
    key, _, children, _ = _block(data, 0)
    if key != "VS_VERSION_INFO":
        raise ValueError("no VS_VERSION_INFO")
    strings = {}
    for name, _, tables, _ in children:
        if name == "StringFileInfo":
            for _, _, values, _ in tables:
                for value_key, value, _, _ in values:
                    strings[value_key] = value.decode("utf-16-le").rstrip("\0")
    return strings


def signing_changes(unsigned: bytes, signed: bytes) -> list:
    """What signing changed besides what it must: the signature's directory entry,
    the header checksum and the signature appended at the end (after padding to
    8 bytes). An empty list when nothing else changed."""
    faults = []
    original, result = Pe(unsigned), Pe(signed)
    offset, size = result.security_directory()
    if size == 0:
        return ["no signature"]
    if offset < len(unsigned) or offset + size != len(signed) or any(signed[len(unsigned):offset]):
        faults.append(f"the signature at {offset:#x}+{size:#x} does not follow the program's {len(unsigned):#x} bytes")
    allowed = set(range(original.checksum_offset, original.checksum_offset + 4))
    allowed |= set(range(original.security_entry_offset, original.security_entry_offset + 8))
    changed = [i for i in range(len(unsigned)) if i < len(signed) and unsigned[i] != signed[i] and i not in allowed]
    if changed:
        faults.append(f"{len(changed)} bytes changed, the first at {changed[0]:#x}")
    return faults


def read(path: str) -> Pe:
    with open(path, "rb") as f:
        return Pe(f.read())


def info(path: str) -> str:
    pe = read(path)
    return json.dumps({
        "machine": pe.machine,
        "characteristics": pe.characteristics,
        "time_stamp": pe.time_stamp,
        "symbols": pe.symbols,
        "sections": pe.section_names(),
        "signed": pe.security_directory()[1] > 0,
        "version": pe.version_strings(),
    }, indent=1, ensure_ascii=False)


if __name__ == "__main__":
    if sys.argv[1] == "info":
        print(info(sys.argv[2]))
    elif sys.argv[1] == "signed-copy":
        with open(sys.argv[2], "rb") as a, open(sys.argv[3], "rb") as b:
            problems = signing_changes(a.read(), b.read())
        for problem in problems:
            print(f"{sys.argv[3]}: {problem}", file=sys.stderr)
        sys.exit(1 if problems else 0)
    else:
        sys.exit(f"unknown command {sys.argv[1]}")
