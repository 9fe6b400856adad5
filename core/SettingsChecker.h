// The check of a disc's settings file and of the files it names, in parts: the
// file itself, the [Misc] values and texts, pictures and programs, translations,
// and the language files beside it (Kestrix.TAG.ini) with the messages of both.
#pragma once
#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/DesignGeometry.h"
#include "core/DiscCheck.h"
#include "core/DiscCheckText.h"
#include "core/IniLines.h"
#include "core/MemIniFile.h"
#include "core/SettingsCatalog.h"
#include "core/TextRules.h"

namespace kestrix::check::detail {

using catalog::Kind;
using catalog::MiscKey;
using design::kButtonFontPixels;

struct Shown {
    bool service = true, catalog = true, newsletter = true, forum = true, update = true, option = true;
    std::array<bool, catalog::kTrialSlots> slot{};
};

class Checker {
public:
    // The check of Kestrix.ini.
    Checker(const DiscFiles& disc, Report& report) : disc_(disc), report_(report) {}
    // The check of the language file at path, read over the settings file that
    // settings checked.
    Checker(const DiscFiles& disc, Report& report, std::string path, const Checker& settings)
        : disc_(disc), report_(report), file_(std::move(path)), settings_(&settings) {}

    void Run(std::string_view bytes);
    void RunLanguage(std::string_view bytes, const CheckOptions& options);

private:
    // findings; one about a key a language file does not give is Kestrix.ini's
    static constexpr int kNotThisFile = -1;
    void Add(Level level, int line, std::string message) {
        if (line != kNotThisFile) AddTo(file_, level, line, std::move(message));
    }
    void AddTo(std::string file, Level level, int line, std::string message) {
        report_.findings.push_back({std::move(file), line, level, std::move(message)});
    }

    // the settings as the menu reads them (in a language file: over Kestrix.ini)
    std::string Raw(std::string_view key) const;
    std::string Misc(std::string_view key) const { return ConvertLineBreaks(Raw(key)); }
    bool Present(std::string_view key) const { return ini_.ReadString(kMisc, key, "\n") != "\n"; }
    // The line of key in [Misc], or of [Misc] where it is missing; in a language
    // file kNotThisFile for a key it does not give (or cannot).
    int Line(std::string_view key) const;
    int SectionLine(std::string_view section) const;
    std::string StartupValue(std::string_view key) const;
    const std::vector<const IniLine*>& EntriesOf(std::string_view section) const;

    // the parts of the check
    void Parse(std::string_view bytes);
    void CheckEncoding(std::string_view bytes);
    void CheckNul();
    void CheckLayout();
    void CheckSectionLine(const IniLine& line);
    void CheckBareLine(const IniLine& line);
    void CheckDuplicates(std::string_view section);
    void CheckMiscEntries();
    void CheckUnknownMiscKey(const IniLine& line);
    void WorkOutShown();
    void CheckValues();
    void CheckValue(const MiscKey& key, const std::string& name);
    void CheckNumber(const std::string& name);
    void CheckTexts();
    void CheckRoom();
    void CheckCaptionRoom(int line, std::string_view caption, int pixels, const std::string& button);
    int TrialButtonPixels() const;
    void CheckPictures();
    void CheckTrialPictures();
    void CheckPictureFolder(std::string_view key);
    void CheckPicture(const std::string& folder, std::string_view name, std::string_view shownWhen, int line,
                      bool required);
    void CheckSetupFile();
    void CheckCommand(std::string_view key, std::string_view consequence, Level missing);
    void CheckLink(std::string_view key, std::string_view value, std::string_view button);
    void CheckLinks();
    void CheckTrialSlots();
    void CheckTranslations();
    void CheckScreenSection(const catalog::Screen& screen);
    void CheckTranslationEntry(const catalog::Screen& screen, const IniLine& line);
    void CheckMissingTranslations(const catalog::Screen& screen);
    void CheckMessages();
    void CheckMessage(const IniLine& line);
    void CheckUntranslated(const CheckOptions& options);
    std::vector<std::pair<std::string, int>> UntranslatedTexts() const;

    std::string Suggestion(std::string_view windowsPath) const;
    bool ComponentShown(std::string_view screen, std::string_view component) const;

    const DiscFiles& disc_;
    Report& report_;
    std::string file_ = kSettingsFile;
    const Checker* settings_ = nullptr;  // for a language file: Kestrix.ini's check
    std::string text_;
    IniLayout layout_;
    MemIniFile ini_;
    // the Section lines, and per folded section name the index of its last one
    std::vector<const IniLine*> sections_;
    std::map<std::string, int> lastSection_;
    mutable std::map<std::string, std::vector<const IniLine*>> entries_;
    Shown shown_;
    std::map<std::string, bool> picturesDone_;
};

// Checks the language files in the disc's root, each over the settings file that
// settings checked.
void CheckLanguageFiles(const DiscFiles& disc, const Checker& settings, Report& report, const CheckOptions& options);

}  // namespace kestrix::check::detail
