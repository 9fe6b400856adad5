// bb_setup.exe <key> <data> <release_path>
// Stands in for a product's setup that the menu waits for: at once writes the REG_SZ
// value InstallPath = <data> under HKEY_LOCAL_MACHINE\<key> in the 32-bit registry
// view, then runs until the file <release_path> exists, so that the test decides when
// the setup ends. Exit code 0; 1 when the value cannot be written; 3 when no release
// comes within 60 s.
#include <windows.h>

#include <cstring>

namespace {

bool WriteInstallPath(const char* key, const char* data) {
    HKEY opened = nullptr;
    if (::RegCreateKeyExA(HKEY_LOCAL_MACHINE, key, 0, nullptr, 0, KEY_SET_VALUE | KEY_WOW64_32KEY, nullptr,
                          &opened, nullptr) != ERROR_SUCCESS)
        return false;
    const LONG result = ::RegSetValueExA(opened, "InstallPath", 0, REG_SZ, reinterpret_cast<const BYTE*>(data),
                                         static_cast<DWORD>(std::strlen(data) + 1));
    ::RegCloseKey(opened);
    return result == ERROR_SUCCESS;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) return 2;
    if (!WriteInstallPath(argv[1], argv[2])) return 1;
    for (int waited = 0; waited < 60000; waited += 50) {
        if (::GetFileAttributesA(argv[3]) != INVALID_FILE_ATTRIBUTES) return 0;
        ::Sleep(50);
    }
    return 3;
}
