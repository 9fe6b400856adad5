#!/usr/bin/env python3
"""What the built executables promise the customer's system, read from their headers:
they import only Windows' known DLLs (any other library would be looked for beside
the program first, where anyone with the stick or the Downloads folder can plant
one), the menu is copied into memory before it runs from a disc or a network share,
the mitigations every current Windows program carries are switched on, and the
stack canary is the programs' own (winapi/StackGuard.cpp), not GCC's runtime, which
would load the cryptographic provider before main, before the library search is
restricted.

    executable_test.py MENU_EXE OTHER_EXE...   (the checker, the preview)
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "tools", "pe"))
from pe_image import (DYNAMIC_BASE, HIGH_ENTROPY_VA, NET_RUN_FROM_SWAP, NX_COMPAT,  # noqa: E402
                      REMOVABLE_RUN_FROM_SWAP, PeImage)

# The system's KnownDLLs (HKLM\System\CurrentControlSet\Control\Session Manager\
# KnownDLLs on Windows 10 and 11): always loaded from the system folder.
KNOWN_DLLS = {
    "advapi32.dll", "clbcatq.dll", "combase.dll", "comdlg32.dll", "coml2.dll", "difxapi.dll", "gdi32.dll",
    "gdiplus.dll", "imagehlp.dll", "imm32.dll", "kernel32.dll", "msctf.dll", "msvcrt.dll", "normaliz.dll",
    "nsi.dll", "ole32.dll", "oleaut32.dll", "psapi.dll", "rpcrt4.dll", "sechost.dll", "setupapi.dll",
    "shcore.dll", "shell32.dll", "shlwapi.dll", "user32.dll", "wldap32.dll", "ws2_32.dll",
}

# What libssp's failure handler prints; linked only with libssp's canary set-up.
LIBSSP_TEXT = b"stack smashing detected"


def faults(path, menu):
    image = PeImage.read(path)
    name = os.path.basename(path)
    found = []
    for library in image.imports():
        if library.lower() not in KNOWN_DLLS:
            found.append("%s imports %s, which is no known DLL: it would be loaded from the program's folder"
                         % (name, library))
    if menu:
        for flag, what in ((REMOVABLE_RUN_FROM_SWAP, "IMAGE_FILE_REMOVABLE_RUN_FROM_SWAP"),
                           (NET_RUN_FROM_SWAP, "IMAGE_FILE_NET_RUN_FROM_SWAP")):
            if not image.characteristics & flag:
                found.append("%s lacks %s: a disc taken out may take code pages the program still needs"
                             % (name, what))
    wanted = [(DYNAMIC_BASE, "ASLR (DYNAMIC_BASE)"), (NX_COMPAT, "DEP (NX_COMPAT)")]
    if image.is_64bit:
        wanted.append((HIGH_ENTROPY_VA, "high-entropy ASLR (HIGH_ENTROPY_VA)"))
    for flag, what in wanted:
        if not image.dll_characteristics & flag:
            found.append("%s lacks %s" % (name, what))
    if LIBSSP_TEXT in image.data:
        found.append("%s carries GCC's stack-protector runtime (its text \"%s\"): the canary would come "
                     "from the cryptographic provider, loaded before the library search is restricted"
                     % (name, LIBSSP_TEXT.decode()))
    if image.checksum and image.checksum != image.computed_checksum():
        found.append("%s has a header checksum of 0x%x, its bytes give 0x%x"
                     % (name, image.checksum, image.computed_checksum()))
    return found


def main(menu, *others):
    found = faults(menu, True)
    for other in others:
        found += faults(other, False)
    for fault in found:
        print("FAIL: " + fault)
    if not found:
        print("%s: known DLLs only, mitigations on, their own stack canary" % ", ".join((menu,) + others))
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
