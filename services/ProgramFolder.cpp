#include "services/ProgramFolder.h"

#include <windows.h>

#include <vector>

#include "winapi/Text.h"

namespace kestrix {

std::string ProgramFolder() {
    std::vector<wchar_t> path(MAX_PATH);
    DWORD length = 0;
    // A path that does not fit is cut off and reported with the full buffer length.
    while ((length = ::GetModuleFileNameW(nullptr, path.data(), path.size())) == path.size())
        path.resize(path.size() * 2);
    const std::string file = winapi::Narrow(std::wstring_view(path.data(), length));
    const auto slash = file.find_last_of("\\:");
    return slash == std::string::npos ? std::string() : file.substr(0, slash + 1);
}

}  // namespace kestrix
