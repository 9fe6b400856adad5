"""The few parts of a Windows executable's headers that the build sets and the tests
check: the file header's characteristics, the optional header's DLL characteristics
and checksum, and the names of the libraries it imports (directly or delay-loaded).
"""
import struct

# FileHeader.Characteristics: copy the program into memory (the swap file) before
# running it when it lies on removable media or on the network.
REMOVABLE_RUN_FROM_SWAP = 0x0400
NET_RUN_FROM_SWAP = 0x0800
# OptionalHeader.DllCharacteristics.
HIGH_ENTROPY_VA = 0x0020
DYNAMIC_BASE = 0x0040
NX_COMPAT = 0x0100

_PE32, _PE32_PLUS = 0x10B, 0x20B
_IMPORT_DIRECTORY, _DELAY_IMPORT_DIRECTORY = 1, 13


class PeImage:
    def __init__(self, data: bytes):
        self.data = bytearray(data)
        if self.data[:2] != b"MZ":
            raise ValueError("no MZ header")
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

    # ---- imports ----
    def _directory(self, index):
        count_at = self.optional + (92 if self.magic == _PE32 else 108)
        if index >= struct.unpack_from("<I", self.data, count_at)[0]:
            return 0, 0
        return struct.unpack_from("<II", self.data, count_at + 4 + 8 * index)

    def _sections(self):
        count = struct.unpack_from("<H", self.data, self.file_header + 2)[0]
        optional_size = struct.unpack_from("<H", self.data, self.file_header + 16)[0]
        table = self.optional + optional_size
        for i in range(count):
            size, address, raw_size, raw_at = struct.unpack_from("<IIII", self.data, table + 40 * i + 8)
            yield address, max(size, raw_size), raw_at

    def _offset(self, rva):
        for address, size, raw_at in self._sections():
            if address <= rva < address + size:
                return raw_at + rva - address
        raise ValueError("address 0x%x is in no section" % rva)

    def _name(self, rva):
        at = self._offset(rva)
        return bytes(self.data[at:self.data.index(b"\0", at)]).decode("ascii")

    def imports(self):
        """The names of the libraries loaded with the program, then the delay-loaded ones."""
        names = []
        for index, size, name_field in ((_IMPORT_DIRECTORY, 20, 12), (_DELAY_IMPORT_DIRECTORY, 32, 4)):
            rva, _ = self._directory(index)
            if not rva:
                continue
            at = self._offset(rva)
            while any(self.data[at:at + size]):
                names.append(self._name(struct.unpack_from("<I", self.data, at + name_field)[0]))
                at += size
        return names
