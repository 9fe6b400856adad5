// check-disc: reads a disc folder as the menu would and prints what its author
// should fix, one finding per line in the compilers' form FILE:LINE: LEVEL: TEXT.
//
//   check-disc [--json] [--quiet] [--verbose] DISC_DIR
//   check-disc --read SECTION KEY DISC_DIR   (the value the menu reads, for scripts)
//   check-disc --language-file TAG DISC_DIR  (the language file the menu reads for TAG)
//   check-disc --read-order DISC_DIR         (the files in the order the menu reads them)
//   check-disc --version
//
// Exit code: 0 without errors, 1 with errors, 2 when it cannot run (no such
// folder, no settings file, wrong arguments).
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "core/DiscCheck.h"
#include "core/DiscFiles.h"
#include "core/LanguageFiles.h"
#include "core/DiscReadOrder.h"
#include "kestrix/Version.h"

#ifdef _WIN32
#include <windows.h>
#include <shellapi.h>

#include "winapi/LibrarySearch.h"
#endif

namespace {

using namespace kestrix;

constexpr int kUsage = 2;

#ifdef _WIN32
constexpr char kSeparator = '\\';
#else
constexpr char kSeparator = '/';
#endif

// The arguments in UTF-8, on Windows too.
std::vector<std::string> Arguments(int argc, char** argv) {
#ifdef _WIN32
    (void)argc;
    (void)argv;
    std::vector<std::string> args;
    int count = 0;
    LPWSTR* wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    for (int i = 1; wide && i < count; ++i) {
        const int size = ::WideCharToMultiByte(CP_UTF8, 0, wide[i], -1, nullptr, 0, nullptr, nullptr);
        std::string arg(size > 0 ? size - 1 : 0, '\0');
        if (size > 1) ::WideCharToMultiByte(CP_UTF8, 0, wide[i], -1, arg.data(), size, nullptr, nullptr);
        args.push_back(std::move(arg));
    }
    ::LocalFree(wide);
    ::SetConsoleOutputCP(CP_UTF8);
    return args;
#else
    return std::vector<std::string>(argv + 1, argv + argc);
#endif
}

int Usage() {
    std::fputs("usage: check-disc [--json] [--quiet] [--verbose] DISC_DIR\n"
               "       check-disc --read SECTION KEY DISC_DIR\n"
               "       check-disc --language-file TAG DISC_DIR\n"
               "       check-disc --read-order DISC_DIR\n"
               "       check-disc --version\n"
               "Checks the disc folder that holds Kestrix.exe, Kestrix.ini and autorun.inf.\n"
               "--verbose names each text a language file leaves untranslated.\n"
               "Exit code 0: no errors; 1: errors; 2: cannot check.\n",
               stderr);
    return kUsage;
}

bool IsFolder(const std::string& path) {
    std::error_code error;
    return std::filesystem::is_directory(std::filesystem::path(std::u8string(path.begin(), path.end())), error);
}

std::string WithSeparator(std::string folder) {
    if (!folder.empty() && folder.back() != '/' && folder.back() != '\\') folder += kSeparator;
    return folder;
}

std::string ForThisSystem(std::string path) {
    for (char& c : path)
        if (c == '/') c = kSeparator;
    return path;
}

int Read(const std::vector<std::string>& args) {
    if (args.size() != 4 || !IsFolder(args[3])) return Usage();
    const FolderDisc disc(args[3]);
    const auto value = check::ReadSetting(disc, args[1], args[2]);
    if (!value) return 1;
    std::printf("%s\n", value->c_str());
    return 0;
}

// The name of the language file the menu reads beside the disc's Kestrix.ini for a
// customer whose Windows UI language is TAG; exit code 1 when there is none.
int LanguageFile(const std::vector<std::string>& args) {
    if (args.size() != 3 || !IsFolder(args[2])) return Usage();
    const FolderDisc disc(args[2]);
    if (!disc.Find("Kestrix.ini")) return 1;
    std::vector<std::string> names;
    for (const DiscEntry& entry : disc.List(""))
        if (!entry.folder) names.push_back(entry.path);
    const std::vector<std::string> preferred{args[1]};
    const std::optional<std::string> chosen = language::ChooseFile(preferred, names);
    if (!chosen) return 1;
    std::printf("%s\n", chosen->c_str());
    return 0;
}

// One path a line, "/"-separated: the order to lay the files out on a disc in.
int ReadOrder(const std::vector<std::string>& args) {
    if (args.size() != 2 || !IsFolder(args[1])) return Usage();
    for (const std::string& path : kestrix::ReadOrder(FolderDisc(args[1]))) std::printf("%s\n", path.c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
#ifdef _WIN32
    // Authors run it from the folder of a disc that may hold planted libraries.
    kestrix::winapi::RestrictLibrarySearch();
    kestrix::winapi::EndOnHeapCorruption();
#endif
    const std::vector<std::string> args = Arguments(argc, argv);
    if (!args.empty() && args[0] == "--read") return Read(args);
    if (!args.empty() && args[0] == "--language-file") return LanguageFile(args);
    if (!args.empty() && args[0] == "--read-order") return ReadOrder(args);
    if (args.size() == 1 && args[0] == "--version") {
        std::printf("check-disc %s\n", KESTRIX_VERSION);
        return 0;
    }
    bool json = false, quiet = false;
    check::CheckOptions options;
    std::string folder;
    for (const std::string& arg : args) {
        if (arg == "--json") json = true;
        else if (arg == "--quiet" || arg == "-q") quiet = true;
        else if (arg == "--verbose" || arg == "-v") options.verbose = true;
        else if (arg == "--help" || arg == "-h") return Usage();
        else if (!folder.empty() || arg.starts_with("--")) return Usage();
        else folder = arg;
    }
    if (folder.empty()) return Usage();
    if (!IsFolder(folder)) {
        std::fprintf(stderr, "check-disc: no such folder: %s\n", folder.c_str());
        return kUsage;
    }

    const FolderDisc disc(folder);
    check::Report report = check::CheckDisc(disc, options);
    std::vector<check::Finding> shown;
    for (check::Finding& finding : report.findings) {
        if (quiet && finding.level == check::Level::Note) continue;
        finding.file = ForThisSystem(finding.file);
        shown.push_back(std::move(finding));
    }
    const std::string prefix = WithSeparator(folder);
    if (json) {
        std::printf("%s\n", check::FindingsToJson(shown, prefix).c_str());
    } else {
        for (const check::Finding& finding : shown) std::printf("%s\n", check::FormatFinding(finding, prefix).c_str());
    }
    const int errors = report.Count(check::Level::Error), warnings = report.Count(check::Level::Warning);
    if (!json)
        std::fprintf(stderr, "check-disc: %d error%s, %d warning%s\n", errors, errors == 1 ? "" : "s", warnings,
                     warnings == 1 ? "" : "s");
    if (!report.ran) return kUsage;
    return errors > 0 ? 1 : 0;
}
