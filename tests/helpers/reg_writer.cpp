// reg_writer.exe <key> <value> <data> <delay_ms> <linger_ms>
// Stands in for a setup: after <delay_ms> it writes the REG_SZ value <value> = <data>
// under HKEY_LOCAL_MACHINE\<key> in the 32-bit registry view (creating the key), then
// runs on for <linger_ms> before it ends. Exit code 0, or 1 when the write failed.
#include <windows.h>

#include <cstdlib>
#include <cstring>

namespace {

DWORD Milliseconds(const char* text) { return static_cast<DWORD>(std::strtoul(text, nullptr, 10)); }

bool WriteValue(const char* key, const char* name, const char* data) {
    HKEY opened = nullptr;
    if (::RegCreateKeyExA(HKEY_LOCAL_MACHINE, key, 0, nullptr, 0, KEY_SET_VALUE | KEY_WOW64_32KEY,
                          nullptr, &opened, nullptr) != ERROR_SUCCESS)
        return false;
    const LONG result = ::RegSetValueExA(opened, name, 0, REG_SZ,
                                         reinterpret_cast<const BYTE*>(data),
                                         static_cast<DWORD>(std::strlen(data) + 1));
    ::RegCloseKey(opened);
    return result == ERROR_SUCCESS;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 6) return 2;
    ::Sleep(Milliseconds(argv[4]));
    const bool written = WriteValue(argv[1], argv[2], argv[3]);
    ::Sleep(Milliseconds(argv[5]));
    return written ? 0 : 1;
}
