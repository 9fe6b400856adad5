// The author's preview: the menu of a disc folder, reloaded as its files change,
// its launches shown instead of run, in any language and in start mode, with the
// checker's findings beside it; or, with --sheet, the proof sheet of its screens.
#include <windows.h>
#include <shellapi.h>
#include <shobjidl.h>

#include "core/Messages.h"
#include "core/PreviewArguments.h"
#include "preview/PreviewSession.h"
#include "preview/ProofSheet.h"
#include "ui/Application.h"
#include "winapi/LibrarySearch.h"
#include "winapi/Scoped.h"
#include "winapi/Text.h"

namespace {

constexpr int kUsageExit = 2;

std::vector<std::string> CommandLineArguments() {
    std::vector<std::string> args;
    int count = 0;
    LPWSTR* wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    for (int i = 1; wide && i < count; ++i) args.push_back(kestrix::winapi::Narrow(wide[i]));
    ::LocalFree(wide);
    return args;
}

// To the standard error where the caller gave one (a script, a console), else in a
// message box.
void ShowError(const std::string& text) {
    const HANDLE error = ::GetStdHandle(STD_ERROR_HANDLE);
    DWORD written = 0;
    const std::string line = text + (text.ends_with('\n') ? "" : "\n");
    if (error && error != INVALID_HANDLE_VALUE &&
        ::WriteFile(error, line.data(), static_cast<DWORD>(line.size()), &written, nullptr))
        return;
    ::MessageBoxW(nullptr, kestrix::winapi::Wide(text).c_str(), L"Preview", MB_OK | MB_ICONSTOP | MB_TASKMODAL);
}

// A start without arguments (a double click): the disc folder chosen in the
// system's folder dialog; nothing when it is cancelled.
std::optional<std::string> ChooseDiscFolder() {
    IFileOpenDialog* dialog = nullptr;
    if (FAILED(::CoCreateInstance(CLSID_FileOpenDialog, nullptr, CLSCTX_INPROC_SERVER, IID_IFileOpenDialog,
                                  reinterpret_cast<void**>(&dialog))))
        return std::nullopt;
    FILEOPENDIALOGOPTIONS options = 0;
    dialog->GetOptions(&options);
    dialog->SetOptions(options | FOS_PICKFOLDERS | FOS_FORCEFILESYSTEM);
    dialog->SetTitle(L"Preview: choose the disc folder (the one that holds Kestrix.ini)");
    std::optional<std::string> chosen;
    IShellItem* item = nullptr;
    if (SUCCEEDED(dialog->Show(nullptr)) && SUCCEEDED(dialog->GetResult(&item))) {
        PWSTR path = nullptr;
        if (SUCCEEDED(item->GetDisplayName(SIGDN_FILESYSPATH, &path))) {
            chosen = kestrix::winapi::Narrow(path);
            ::CoTaskMemFree(path);
        }
        item->Release();
    }
    dialog->Release();
    return chosen;
}

int RunPreview(const kestrix::preview::Arguments& arguments) {
    if (arguments.sheet) {
        kestrix::preview::DrawProofSheet(kestrix::preview::DiscFolderOf(arguments.disc), arguments.languages,
                                         *arguments.sheet);
        return 0;
    }
    kestrix::preview::PreviewSession session(arguments);
    session.Run();
    return 0;
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    kestrix::winapi::RestrictLibrarySearch();
    kestrix::winapi::EndOnHeapCorruption();
    const kestrix::winapi::ScopedCom com;
    std::vector<std::string> args = CommandLineArguments();
    if (args.empty()) {
        const std::optional<std::string> folder = ChooseDiscFolder();
        if (!folder) return 0;
        args = {*folder};
    }
    const std::optional<kestrix::preview::Arguments> arguments = kestrix::preview::ParseArguments(args);
    if (!arguments) {
        ShowError(kestrix::preview::kUsage);
        return kUsageExit;
    }
    try {
        return RunPreview(*arguments);
    } catch (const std::exception& error) {
        ShowError(kestrix::messages::WithFullStop(kestrix::messages::ErrorText(error)));
        return 1;
    }
}
