// The check of a disc's settings file and of the files it names, in parts: the
// file itself, the [Misc] values and texts, pictures and programs, translations,
// and the language files beside it (Kestrix.TAG.ini) with the messages of both.
#pragma once
#include <array>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/DesignGeometry.h"
#include "core/DiscCheck.h"
#include "core/DiscCheckText.h"
#include "core/IniLines.h"
#include "core/MemIniFile.h"
#include "core/ScreenDescription.h"
#include "core/SettingsCatalog.h"
#include "core/TextRules.h"

namespace kestrix::check::detail {

using catalog::Kind;
using catalog::MiscKey;
using design::kButtonFontPixels;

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

    // the settings as the menu reads them (in a language file: over Kestrix.ini), by
    // catalogue key or slot n of a family
    std::string Raw(const MiscKey& key, int slot = 0) const { return RawNamed(SlotKey(key.name, slot)); }
    std::string Misc(const MiscKey& key, int slot = 0) const { return ConvertLineBreaks(Raw(key, slot)); }
    bool Present(const MiscKey& key, int slot = 0) const {
        return ini_.ReadString(kMisc, SlotKey(key.name, slot), "\n") != "\n";
    }
    // The line of key in [Misc], or of [Misc] where it is missing; in a language
    // file kNotThisFile for a key it does not give (or cannot).
    int Line(const MiscKey& key, int slot = 0) const { return LineNamed(SlotKey(key.name, slot)); }
    int SectionLine(std::string_view section) const;
    // A start-up switch as the start-up reads it (Kestrix.ini's alone).
    std::string StartupValue(const MiscKey& key) const;
    std::string RawNamed(std::string_view name) const;
    int LineNamed(std::string_view name) const;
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
    void CheckValues();
    void CheckValue(const MiscKey& key, int slot);
    void CheckNumber(const MiscKey& key);
    void CheckTexts();
    void CheckRoom();
    void CheckCaptionRoom(int line, std::string_view caption, int pixels, const design::Control& button,
                          const std::string& title);
    // The caption font of a screen's buttons, in pixels.
    int ButtonPixels(const design::Screen& screen) const;
    // Every button a customer can see, screen by screen in table order.
    void ForEachShownButton(const std::function<void(const design::Screen&, const design::Control&)>& visit) const;
    void CheckPictures();
    void CheckTrialPictures();
    void CheckPictureFolder(const MiscKey& key);
    void CheckPicture(const std::string& folder, std::string_view name, std::string_view shownWhen, int line,
                      bool required);
    void CheckSetupFile();
    void CheckCommand(const MiscKey& key, std::string_view consequence, Level missing);
    void CheckLink(const MiscKey& key, int slot, std::string_view value, std::string_view button);
    void CheckLinks();
    void CheckTrialSlots();
    void CheckTranslations();
    void CheckTranslationEntry(const design::Screen& screen, const IniLine& line);
    void CheckMissingTranslations(const design::Screen& screen);
    void CheckMessages();
    void CheckMessage(const IniLine& line);
    void CheckUntranslated(const CheckOptions& options);
    void CheckLanguageLinks();
    std::vector<std::pair<std::string, int>> UntranslatedTexts() const;

    std::string Suggestion(std::string_view windowsPath) const;
    // What a customer can see: a screen that can be opened, and its control unless
    // a switch hides it (a trial slot: unless its caption is empty).
    bool Shown(const design::Screen& screen) const;
    bool Shown(const design::Screen& screen, const design::Control& control) const;
    bool Shown(const design::Screen& screen, std::string_view control) const {
        return Shown(screen, design::ControlNamed(screen, control));
    }
    bool SlotShown(int n) const { return !Misc(catalog::key::SWTestBtn, n).empty(); }
    bool SwitchActs(const design::Switch& entry) const;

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
    std::map<std::string, bool> picturesDone_;
};

// Checks the language files in the disc's root, each over the settings file that
// settings checked.
void CheckLanguageFiles(const DiscFiles& disc, const Checker& settings, Report& report, const CheckOptions& options);
// Notes on the names of the language files (names: in the order of their names, each
// with a valid tag): two names of one language, and a file named by a region that
// customers of other regions read too.
void CheckLanguageNames(const std::vector<std::string>& names, Report& report);

}  // namespace kestrix::check::detail
