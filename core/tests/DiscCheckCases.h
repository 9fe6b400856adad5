// Small discs for the checker's tests: the sample disc staged in a temporary
// folder, changed by a case to carry one fault, and the findings that fault must
// give beyond the sample's own.
#pragma once
#include "core/DiscCheck.h"
#include "core/tests/SourceTree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>

namespace kestrix::check {

namespace fs = std::filesystem;

using test::kSource;
using test::ReadFile;

inline void WriteFile(const fs::path& path, std::string_view content) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << content;
}

// The sample disc as it is staged for a run: sample/disc with the menu program and
// the setup beside the settings (stand-ins here: the checker only reads their start).
class TempDisc {
public:
    // Whether the sample's language files (Kestrix.TAG.ini) come along.
    enum class Languages { Kept, SetAside };

    explicit TempDisc(Languages languages = Languages::Kept) {
        std::random_device random;
        root_ = fs::temp_directory_path() / ("kestrix-disc-" + std::to_string(random()));
        fs::copy(kSource / "sample/disc", root_, fs::copy_options::recursive);
        WriteFile(root_ / "Kestrix.exe", "MZ stand-in for the menu");
        WriteFile(root_ / "setup.exe", "MZ stand-in for the setup");
        if (languages == Languages::SetAside) {
            for (const auto& entry : fs::directory_iterator(root_)) {
                std::string name = entry.path().filename().string();
                std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
                if (name.starts_with("kestrix.") && name.ends_with(".ini") && name != "kestrix.ini")
                    fs::remove(entry.path());
            }
        }
    }
    ~TempDisc() {
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }
    TempDisc(const TempDisc&) = delete;
    TempDisc& operator=(const TempDisc&) = delete;

    const fs::path& Root() const { return root_; }
    std::string Settings() const { return ReadFile(root_ / "Kestrix.ini"); }
    void SetSettings(std::string_view text) const { WriteFile(root_ / "Kestrix.ini", text); }

    // The sample's settings file ends its lines in CR LF: so do the edits.
    static std::string Crlf(std::string_view text) {
        std::string out;
        for (const char c : text) {
            if (c == '\n') out += '\r';
            out += c;
        }
        return out;
    }
    // Replaces the first text from that starts a line; the case fails when the
    // sample no longer holds it.
    void Replace(std::string_view from, std::string_view to) const {
        std::string text = Settings();
        const std::size_t at = FindAtLineStart(text, Crlf(from));
        ASSERT_NE(at, std::string::npos) << "the sample settings no longer hold " << from;
        text.replace(at, Crlf(from).size(), Crlf(to));
        SetSettings(text);
    }
    // Sets the value of the line key=... (the key as the sample writes it).
    void Set(std::string_view key, std::string_view value) const {
        std::string text = Settings();
        const std::size_t at = FindAtLineStart(text, std::string(key) + "=");
        ASSERT_NE(at, std::string::npos) << "the sample settings have no " << key;
        const std::size_t end = text.find_first_of("\r\n", at);
        text.replace(at, end - at, std::string(key) + "=" + std::string(value));
        SetSettings(text);
    }
    void Append(std::string_view lines) const { SetSettings(Settings() + Crlf(lines)); }
    void Prepend(std::string_view lines) const { SetSettings(Crlf(lines) + Settings()); }
    std::string Read(const std::string& path) const { return ReadFile(root_ / path); }

    static std::size_t FindAtLineStart(const std::string& text, const std::string& needle) {
        for (std::size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1))
            if (at == 0 || text[at - 1] == '\n') return at;
        return std::string::npos;
    }

    void Write(const std::string& path, std::string_view content) const { WriteFile(root_ / path, content); }
    void Remove(const std::string& path) const { fs::remove_all(root_ / path); }
    void Copy(const fs::path& from, const std::string& to) const {
        fs::copy_file(from, root_ / to, fs::copy_options::overwrite_existing);
    }

    Report Check() const { return CheckDisc(FolderDisc(root_.string())); }

private:
    fs::path root_;
};

// One finding a case must give. line: the start of the line, in the finding's file
// as the case left it, where the finding points; empty for line 0.
struct Expected {
    std::string file;
    std::string line;
    Level level;
    std::vector<std::string> parts;  // all in the message
};

struct Case {
    const char* what;
    std::function<void(const TempDisc&)> make;
    std::vector<Expected> expected;
};

inline int LineOf(const std::string& text, const std::string& needle) {
    const std::size_t at = TempDisc::FindAtLineStart(text, TempDisc::Crlf(needle));
    if (at == std::string::npos) return -1;
    return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<long>(at), '\n'));
}

inline std::string Describe(const std::vector<Finding>& findings) {
    std::string out;
    for (const Finding& f : findings) out += "  " + FormatFinding(f, "") + "\n";
    return out.empty() ? "  (none)\n" : out;
}

inline bool SameFinding(const Finding& a, const Finding& b) {
    return a.file == b.file && a.level == b.level && a.message == b.message;
}

// A case's disc: the sample without its language files, so that what a case adds
// is its one fault's alone (a language file that repeats a text of Kestrix.ini tells
// that text's faults again, in its own name).
inline constexpr TempDisc::Languages kCaseLanguages = TempDisc::Languages::SetAside;

// The findings of the sample disc itself: notes only (checked below); a case
// compares what it adds to them.
inline const std::vector<Finding>& SampleFindings() {
    static const std::vector<Finding> findings = TempDisc(kCaseLanguages).Check().findings;
    return findings;
}

inline void RunCases(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDisc disc(kCaseLanguages);
        c.make(disc);
        if (::testing::Test::HasFatalFailure()) continue;
        const Report report = disc.Check();
        std::vector<Finding> added;
        for (const Finding& f : report.findings) {
            const bool known = std::any_of(SampleFindings().begin(), SampleFindings().end(),
                                           [&f](const Finding& s) { return SameFinding(f, s); });
            if (!known) added.push_back(f);
        }
        std::vector<bool> used(added.size());
        bool allFound = added.size() == c.expected.size();
        for (const Expected& e : c.expected) {
            const int line = e.line.empty() ? 0 : LineOf(disc.Read(e.file), e.line);
            ASSERT_NE(line, -1) << "the case's " << e.file << " holds no line starting " << e.line;
            bool found = false;
            for (std::size_t i = 0; i < added.size() && !found; ++i) {
                const Finding& f = added[i];
                if (used[i] || f.file != e.file || f.line != line || f.level != e.level) continue;
                if (!std::all_of(e.parts.begin(), e.parts.end(),
                                 [&f](const std::string& part) { return f.message.find(part) != std::string::npos; }))
                    continue;
                used[i] = found = true;
            }
            if (!found) {
                allFound = false;
                ADD_FAILURE() << "missing: " << e.file << ":" << line << ": " << LevelName(e.level) << " with "
                              << ::testing::PrintToString(e.parts);
            }
        }
        EXPECT_TRUE(allFound) << "findings beyond the sample's:\n" << Describe(added);
    }
}

inline constexpr Level E = Level::Error, W = Level::Warning, N = Level::Note;
inline const std::string kIni = "Kestrix.ini";

}  // namespace kestrix::check
