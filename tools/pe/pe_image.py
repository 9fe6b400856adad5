"""What the build and the tests read from a Windows program (PE file), in one place:
the file header (machine, link time, symbols, characteristics), the optional
header's DLL characteristics and checksum, the sections, the names of the libraries
it imports (directly or delay-loaded), the Authenticode signature's directory entry
and the version resource's strings. The build's post-link step (run_from_swap.py)
writes the characteristics and the checksum back; the executables' test
(tests/executable) and the release's tests (tests/release) read the rest.

    python3 pe_image.py info FILE                 prints the release's fields as JSON
    python3 pe_image.py signed-copy FILE SIGNED   exit code 0 when SIGNED is FILE with
                                                  an Authenticode signature added and
                                                  nothing else changed
"""
import json
import struct
import sys

# FileHeader.Characteristics: copy the program into memory (the swap file) before
# running it when it lies on removable media or on the network.
REMOVABLE_RUN_FROM_SWAP = 0x0400
NET_RUN_FROM_SWAP = 0x0800
RUN_FROM_SWAP = REMOVABLE_RUN_FROM_SWAP | NET_RUN_FROM_SWAP
# OptionalHeader.DllCharacteristics.
HIGH_ENTROPY_VA = 0x0020
DYNAMIC_BASE = 0x0040
NX_COMPAT = 0x0100

_PE32, _PE32_PLUS = 0x10B, 0x20B
_IMPORT_DIRECTORY, _RESOURCE_DIRECTORY, _SECURITY_DIRECTORY, _DELAY_IMPORT_DIRECTORY = 1, 2, 4, 13
RT_VERSION = 16


class PeImage:
    def __init__(self, data: bytes):
        self.data = bytearray(data)
        if self.data[:2] != b"MZ":
            raise ValueError("no MZ header: not a Windows program")
        self.pe = struct.unpack_from("<I", self.data, 0x3C)[0]
        if self.data[self.pe:self.pe + 4] != b"PE\0\0":
            raise ValueError("no PE signature")
        self.file_header = self.pe + 4
        self.optional = self.file_header + 20
        self.magic = struct.unpack_from("<H", self.data, self.optional)[0]
        if self.magic not in (_PE32, _PE32_PLUS):
            raise ValueError("unknown optional header 0x%x" % self.magic)

    @classmethod
    def read(cls, path):
        with open(path, "rb") as f:
            return cls(f.read())

    @property
    def is_64bit(self):
        return self.magic == _PE32_PLUS

    # ---- the file header ----
    @property
    def machine(self):
        return struct.unpack_from("<H", self.data, self.file_header)[0]

    @property
    def time_stamp(self):
        """The link time (0 in a reproducible build)."""
        return struct.unpack_from("<I", self.data, self.file_header + 4)[0]

    @property
    def symbols(self):
        """The number of COFF symbols left (0 when stripped)."""
        return struct.unpack_from("<I", self.data, self.file_header + 12)[0]

    @property
    def characteristics(self):
        return struct.unpack_from("<H", self.data, self.file_header + 18)[0]

    @characteristics.setter
    def characteristics(self, value):
        struct.pack_into("<H", self.data, self.file_header + 18, value)

    # ---- the optional header ----
    @property
    def dll_characteristics(self):
        return struct.unpack_from("<H", self.data, self.optional + 70)[0]

    @property
    def checksum_offset(self):
        return self.optional + 64

    @property
    def checksum(self):
        return struct.unpack_from("<I", self.data, self.checksum_offset)[0]

    def computed_checksum(self):
        """The checksum as the system's CheckSumMappedFile computes it: the file as
        16-bit words (the checksum field counted as zero), carries folded in, plus
        the file's length."""
        data = bytes(self.data)
        if len(data) % 2:
            data += b"\0"
        total = 0
        for (word,) in struct.iter_unpack("<H", data):
            total += word
        at = self.checksum_offset
        total -= sum(struct.unpack_from("<HH", self.data, at))
        while total >> 16:
            total = (total & 0xFFFF) + (total >> 16)
        return (total + len(self.data)) & 0xFFFFFFFF

    def fix_checksum(self):
        struct.pack_into("<I", self.data, self.checksum_offset, self.computed_checksum())

    def _directory_entry(self, index):
        """The file offset of data directory `index`'s entry, or None beyond the count."""
        count_at = self.optional + (92 if self.magic == _PE32 else 108)
        if index >= struct.unpack_from("<I", self.data, count_at)[0]:
            return None
        return count_at + 4 + 8 * index

    def _directory(self, index):
        """(address, size) of data directory `index`; (0, 0) when there is none."""
        at = self._directory_entry(index)
        return (0, 0) if at is None else struct.unpack_from("<II", self.data, at)

    # ---- sections ----
    def _sections(self):
        """(name, address, size in memory, file offset) of each section."""
        count = struct.unpack_from("<H", self.data, self.file_header + 2)[0]
        optional_size = struct.unpack_from("<H", self.data, self.file_header + 16)[0]
        table = self.optional + optional_size
        for i in range(count):
            name, size, address, raw_size, raw_at = struct.unpack_from("<8sIIII", self.data, table + 40 * i)
            yield name.rstrip(b"\0").decode(), address, max(size, raw_size), raw_at

    def section_names(self):
        return [name for name, _, _, _ in self._sections()]

    def offset(self, rva):
        """The file offset of a relative virtual address."""
        for _, address, size, raw_at in self._sections():
            if address <= rva < address + size:
                return raw_at + rva - address
        raise ValueError("address 0x%x is in no section" % rva)

    # ---- imports ----
    def _name(self, rva):
        at = self.offset(rva)
        return bytes(self.data[at:self.data.index(b"\0", at)]).decode("ascii")

    def imports(self):
        """The names of the libraries loaded with the program, then the delay-loaded ones."""
        names = []
        for index, size, name_field in ((_IMPORT_DIRECTORY, 20, 12), (_DELAY_IMPORT_DIRECTORY, 32, 4)):
            rva, _ = self._directory(index)
            if not rva:
                continue
            at = self.offset(rva)
            while any(self.data[at:at + size]):
                names.append(self._name(struct.unpack_from("<I", self.data, at + name_field)[0]))
                at += size
        return names

    # ---- the signature ----
    @property
    def security_entry_offset(self):
        """The file offset of the signature's directory entry, which signing writes."""
        return self._directory_entry(_SECURITY_DIRECTORY)

    def security_directory(self):
        """(file offset, size) of the Authenticode signature; (0, 0) unsigned."""
        return self._directory(_SECURITY_DIRECTORY)

    # ---- the version resource ----
    def version_strings(self):
        """The StringFileInfo values of the first version resource; {} without one."""
        resource_rva, _ = self._directory(_RESOURCE_DIRECTORY)
        if not resource_rva:
            return {}
        base = self.offset(resource_rva)
        data = bytes(self.data)

        def entries(directory):
            named, ids = struct.unpack_from("<HH", data, directory + 12)
            for i in range(named + ids):
                yield struct.unpack_from("<II", data, directory + 16 + 8 * i)

        for name, target in entries(base):
            if name == RT_VERSION and target & 0x80000000:
                level = base + (target & 0x7FFFFFFF)
                while True:
                    _, target = next(entries(level))
                    if not target & 0x80000000:
                        break
                    level = base + (target & 0x7FFFFFFF)
                rva, size = struct.unpack_from("<II", data, base + target)
                start = self.offset(rva)
                return _string_file_info(data[start:start + size])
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


def read(path: str) -> PeImage:
    return PeImage.read(path)


def signing_changes(unsigned: bytes, signed: bytes) -> list:
    """What signing changed besides what it must: the signature's directory entry,
    the header checksum and the signature appended at the end (after padding to
    8 bytes). An empty list when nothing else changed."""
    faults = []
    original, result = PeImage(unsigned), PeImage(signed)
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


def info(path: str) -> str:
    image = read(path)
    return json.dumps({
        "machine": image.machine,
        "characteristics": image.characteristics,
        "time_stamp": image.time_stamp,
        "symbols": image.symbols,
        "sections": image.section_names(),
        "signed": image.security_directory()[1] > 0,
        "version": image.version_strings(),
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
