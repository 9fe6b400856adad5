// The disc checker on language files (Kestrix.TAG.ini) beside the sample's settings,
// each case with one fault, and on the [Messages] sections of both kinds of file.
#include <algorithm>

#include "core/LanguageFiles.h"
#include "core/tests/DiscCheckCases.h"

namespace kestrix::check {
namespace {

// The sample disc without language files of its own: a case's file is the only one.
void WithoutLanguageFiles(const TempDisc& disc) {
    // Looks at the disc's top folder alone. The discs of RunCases come without such files already;
    // the call does its real work on a TempDisc made with the default, which keeps them.
    for (const auto& entry : fs::directory_iterator(disc.Root()))
        if (language::TagOfFileName(entry.path().filename().string())) disc.Remove(entry.path().filename().string());
}

// A case that writes one language file over the sample's settings.
std::function<void(const TempDisc&)> Language(std::string name, std::string text) {
    // Both strings are captured by value because RunCases calls the function long after Language
    // has returned and its parameters are gone.
    return [name, text](const TempDisc& d) {
        // This has to come before the write: the new file carries a language tag in its name too
        // and would be removed with the others.
        WithoutLanguageFiles(d);
        // The text is written as it stands, with LF line ends, while edits of Kestrix.ini go
        // through Crlf; the checker meets both kinds in these tests.
        d.Write(name, text);
    };
}

// A tag without a region, so the cases using it stay free of the note that NamesAndLinks expects
// for a lone Kestrix.de-DE.ini.
const std::string kDe = "Kestrix.de.ini";
// What a language file that translates little always adds.
Expected Untranslated(const std::string& file) { return {file, "", N, {"of Kestrix.ini are not translated here"}}; }

TEST(DiscCheckLanguages, LanguageFiles) {
    RunCases({
        {"a name that is no language tag", Language("Kestrix.en_US.ini", "[Misc]\nSWInstall=Install\n"),
         {{"Kestrix.en_US.ini", "", W, {"`en_US` is no language tag", "did you mean `Kestrix.en-US.ini`?"}}}},
        {"a name that is no tag at all", Language("Kestrix.english.ini", "[Misc]\nSWInstall=Install\n"),
         {{"Kestrix.english.ini", "", W, {"`english` is no language tag", "never reads this file"}}}},
        {"a file name in capitals is read", Language("KESTRIX.DE.INI", "[Misc]\nSWInstall=Installieren\n"),
         {Untranslated("KESTRIX.DE.INI")}},
        {"a key read from Kestrix.ini only",
         Language(kDe, "[Misc]\nSWInstall=Installieren\nSetupFile=setup-de.exe\n"),
         {{kDe, "SetupFile=", W, {"`SetupFile` is read from Kestrix.ini only; a language file cannot change it"}},
          Untranslated(kDe)}},
        {"AppName, a text that names the registry key",
         Language(kDe, "[Misc]\nAppName=Kestrix Studio 5 DE\n"),
         {{kDe, "AppName=", W, {"`AppName` is read from Kestrix.ini only"}}, Untranslated(kDe)}},
        {"a start-up switch", Language(kDe, "[Misc]\nShowUpdate=0\nShowUpdate=1\n"),
         {{kDe, "ShowUpdate=0", W, {"`ShowUpdate` is read from Kestrix.ini only"}},
          {kDe, "ShowUpdate=1", W, {"`ShowUpdate` is read from Kestrix.ini only"}},
          {kDe, "ShowUpdate=0", W, {"`ShowUpdate` is given again on line 3"}}, Untranslated(kDe)}},
        {"a misspelt key", Language(kDe, "[Misc]\nSWTestBnt1=Kestrix Zeichnen\n"),
         {{kDe, "SWTestBnt1=", W, {"not a key the menu reads; did you mean `SWTestBtn1`?"}}, Untranslated(kDe)}},
        {"an unknown section", Language(kDe, "[Mics]\nSWInstall=Installieren\n"),
         {{kDe, "[Mics]", W, {"no section [Mics]", "did you mean [Misc]?"}}, Untranslated(kDe)}},
        {"a caption for another screen's section",
         Language(kDe, "[MainFrm]\nSSFrm.BackBtn.Caption=Zur\xC3\xBC" "ck\n"),
         {{kDe, "SSFrm.BackBtn.Caption=", W, {"belongs in section [SSFrm]"}}, Untranslated(kDe)}},
        {"a translated caption too wide",
         Language(kDe, "[MainFrm]\nMainFrm.ShopBtn.Caption=Besuchen Sie den VELTRANO-Onlineshop\n"),
         {{kDe, "MainFrm.ShopBtn.Caption=", W, {"the main screen's ShopBtn has room for 242"}}, Untranslated(kDe)}},
        {"an empty caption keeps Kestrix.ini's", Language(kDe, "[MainFrm]\nMainFrm.ShopBtn.Caption=\n"),
         {Untranslated(kDe)}},
        {"a remark behind a value", Language(kDe, "[Misc]\nAppTitel=Kestrix Studio 5 ; Titel\n"),
         {{kDe, "AppTitel=", W, {"includes `; Titel`"}}, Untranslated(kDe)}},
    });
}

// The values a language file gives are checked as Kestrix.ini's, and told in the
// language file; a fault of Kestrix.ini is told there alone.
TEST(DiscCheckLanguages, Values) {
    // Kestrix.ini keeps its good values except in the last case, so a finding can only come from
    // the language file's value. The file gives just `probe2.jpg`, and the message must name it
    // with its folder, `trial\probe2.jpg`. An empty AppTitel is a warning, but an empty SWTestBtn3
    // is a way to hide a trial and adds nothing.
    RunCases({
        {"a font size that is no number", Language(kDe, "[Misc]\nCaptionSize=20pt\n"),
         {{kDe, "CaptionSize=", E, {"`CaptionSize=20pt` is no whole number", "ist kein g\xC3\xBCltiger Integerwert"}},
          Untranslated(kDe)}},
        {"a trial caption too wide", Language(kDe, "[Misc]\nSWTestBtn4=Kestrix Fotostudio Deluxe Ausgabe\n"),
         {{kDe, "SWTestBtn4=", W, {"trial button 4 has room for 242"}}, Untranslated(kDe)}},
        {"a link that is neither an address nor a file", Language(kDe, "[Misc]\nShopLnk=laden.html\n"),
         {{kDe, "ShopLnk=", E, {"`laden.html` is neither an address nor a file on the disc", "the Shop button"}},
          Untranslated(kDe)}},
        {"a trial picture missing", Language(kDe, "[Misc]\nSWTestBMP2=probe2.jpg\n"),
         {{kDe, "SWTestBMP2=", E, {"`trial\\probe2.jpg` is missing", "pointing at trial button 2"}},
          Untranslated(kDe)}},
        {"an empty title", Language(kDe, "[Misc]\nAppTitel=\n"),
         {{kDe, "AppTitel=", W, {"`AppTitel` is empty"}}, Untranslated(kDe)}},
        {"an empty trial caption hides the trial", Language(kDe, "[Misc]\nSWTestBtn3=\n"), {Untranslated(kDe)}},
        {"a fault of Kestrix.ini is told there only",
         [](const TempDisc& d) {
             // Language returns a function, which is called at once to put a faultless German file
             // beside the two bad settings below. Three findings are expected; telling a fault a
             // second time under Kestrix.de.ini would make four and fail the case.
             Language(kDe, "[Misc]\nSWInstall=Installieren\n")(d);
             d.Set("CaptionSize", "20pt");
             d.Set("ShopLnk", "laden.html");
         },
         {{kIni, "CaptionSize=", E, {"`CaptionSize=20pt` is no whole number"}},
          {kIni, "ShopLnk=", E, {"`laden.html` is neither an address nor a file on the disc"}}, Untranslated(kDe)}},
    });
}

// Files a customer's Windows reaches by another name than their own: named by a
// region without a file for the whole language (and script), or two names of one
// language; and what a language file may have a button open.
TEST(DiscCheckLanguages, NamesAndLinks) {
    // Builds the edit for a case from file names alone. Every file gets the same text, so what
    // differs between these cases comes from the names; the list is copied into the inner
    // function, which runs after this one has returned.
    const auto files = [](std::vector<std::string> names) {
        return [names](const TempDisc& d) {
            WithoutLanguageFiles(d);
            for (const std::string& name : names) d.Write(name, "[Misc]\nSWInstall=Installieren\n");
        };
    };
    // The expected messages take `zh-TW` for Traditional Chinese: the file missed is
    // `Kestrix.zh-Hant.ini`, and `zh-Hant-TW` counts as the same language.
    const std::string deDE = "Kestrix.de-DE.ini", zhTW = "Kestrix.zh-TW.ini";
    // With two German regions the note goes to de-DE alone, and a Kestrix.de.ini removes it. In
    // the case of two names for one language the warning replaces the note, because
    // Kestrix.zh-Hant.ini is there. A language file's link may be a web address, but an absolute
    // path or one with `..` is passed over, and Kestrix.ini's link is used.
    RunCases({
        {"a German file named by its region", files({deDE}),
         {{deDE, "", N, {"named by a region, and the disc has no `Kestrix.de.ini`",
                         "every customer whose Windows speaks `de` in another region"}},
          Untranslated(deDE)}},
        {"two regions: the likely one is read elsewhere", files({"Kestrix.de-CH.ini", deDE}),
         {{deDE, "", N, {"has no `Kestrix.de.ini`"}}, Untranslated(deDE), Untranslated("Kestrix.de-CH.ini")}},
        {"a file for the whole language", files({"Kestrix.de.ini", deDE}),
         {Untranslated(deDE), Untranslated("Kestrix.de.ini")}},
        {"Traditional Chinese named by Taiwan", files({zhTW}),
         {{zhTW, "", N, {"has no `Kestrix.zh-Hant.ini`", "speaks `zh-Hant` in another region",
                         "and so does every customer of `zh-Hans`, a script the disc has no file for"}},
          Untranslated(zhTW)}},
        {"Chinese in both scripts", files({"Kestrix.zh-Hans.ini", zhTW}),
         {{zhTW, "", N, {"has no `Kestrix.zh-Hant.ini`"}}, Untranslated(zhTW), Untranslated("Kestrix.zh-Hans.ini")}},
        {"two names of one language", files({"Kestrix.zh-Hant-TW.ini", "Kestrix.zh-Hant.ini", zhTW}),
         {{zhTW, "", W, {"`zh-TW` means the same language as the name of `Kestrix.zh-Hant-TW.ini` (`zh-Hant-TW`)",
                         "never this one"}},
          Untranslated("Kestrix.zh-Hant-TW.ini"), Untranslated("Kestrix.zh-Hant.ini"), Untranslated(zhTW)}},
        {"a link to a program elsewhere",
         Language(kDe, "[Misc]\nSWTestLnk1=C:\\Windows\\notepad.exe\nShopLnk=https://example.com/de/\n"),
         {{kDe, "SWTestLnk1=", W, {"`SWTestLnk1=C:\\Windows\\notepad.exe` is passed over",
                                   "a relative path without `..`", "opens Kestrix.ini's `SWTestLnk1` instead"}},
          Untranslated(kDe)}},
        {"a link out of the disc's folder", Language(kDe, "[Misc]\nNewsLnk=..\\news.html\n"),
         {{kDe, "NewsLnk=", W, {"`NewsLnk=..\\news.html` is passed over"}}, Untranslated(kDe)}},
        {"an article number that makes the support link a program",
         [](const TempDisc& d) {
             // The article number is joined to the support link, so `forum\` and `..\..\tool.exe`
             // make `forum\..\..\tool.exe`: the first `..` undoes forum, the second leaves the
             // disc's folder.
             Language(kDe, "[Misc]\nArtNr=..\\..\\tool.exe\n")(d);
             d.Set("SupportLnk", "forum\\");
             // Gives Kestrix.ini's own support link a file to open, so that the changed SupportLnk
             // adds no finding of its own and the language file's ArtNr is the one fault.
             d.Write("forum/KS5-40127", "the sample's support page");
         },
         {{kDe, "ArtNr=", W, {"is passed over: it would make the Support forum button open `forum\\..\\..\\tool.exe`",
                              "may only complete a web address", "Kestrix.ini's `ArtNr`"}},
          Untranslated(kDe)}},
    });
}

// Joins whole strings, not bytes: one ideograph of three UTF-8 bytes repeated 150 times gives 450
// bytes and 150 characters. A count of zero or less gives an empty string.
std::string Repeat(const std::string& text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += text;
    return out;
}

// Texts in Chinese, Japanese and Korean measured as Windows draws them, a full em a
// character and broken between characters: too wide for their button, or too long
// for the info box, as Latin ones are.
TEST(DiscCheckLanguages, EastAsianTexts) {
    // The Chinese name carries its script and the other two have no region, so none of them draws
    // the note about regions.
    const std::string zh = "Kestrix.zh-Hant.ini", ja = "Kestrix.ja.ini", ko = "Kestrix.ko.ini";
    // The button widths come from 21 pixels a character: 15 make 315, 13 make 273 and 12 make 252,
    // all over the room of 242, while 11 make 231 and fit. Katakana, Hangul and full-width Latin
    // letters count like ideographs. In the info box 150 / 30 gives 5 lines, one too many, and 120
    // / 30 gives exactly the 4 it shows, so the two cases stand on either side of the limit.
    RunCases({
        {"15 ideographs on the Install button", Language(zh, "[Misc]\nSWInstall=\xE5\xAE\x89\xE5\xAE\x89\xE5\xAE\x89\xE5\xAE\x89\xE5\xAE\x89\xE5\xAE\x89\xE5\xAE\x89\xE5\xAE\x89\xE5\xAE\x89\xE5\xAE\x89\xE5\xAE\x89\xE5\xAE\x89\xE5\xAE\x89\xE5\xAE\x89\xE5\xAE\x89\n"),
         {{zh, "SWInstall=", W, {"is about 315 pixels wide, and the Install button has room for 242"}},
          Untranslated(zh)}},
        {"11 ideographs fit", Language(zh, "[Misc]\nSWInstall=\xE5\xAE\x89\xE5\xAE\x89\xE5\xAE\x89\xE5\xAE\x89\xE5\xAE\x89\xE5\xAE\x89\xE5\xAE\x89\xE5\xAE\x89\xE5\xAE\x89\xE5\xAE\x89\xE5\xAE\x89\n"), {Untranslated(zh)}},
        {"13 katakana on a trial button", Language(ja, "[Misc]\nSWTestBtn1=\xE3\x82\xA2\xE3\x82\xA2\xE3\x82\xA2\xE3\x82\xA2\xE3\x82\xA2\xE3\x82\xA2\xE3\x82\xA2\xE3\x82\xA2\xE3\x82\xA2\xE3\x82\xA2\xE3\x82\xA2\xE3\x82\xA2\xE3\x82\xA2\n"),
         {{ja, "SWTestBtn1=", W, {"is about 273 pixels wide, and trial button 1 has room for 242"}}, Untranslated(ja)}},
        {"12 Hangul syllables", Language(ko, "[Misc]\nSWStart=\xED\x95\x9C\xED\x95\x9C\xED\x95\x9C\xED\x95\x9C\xED\x95\x9C\xED\x95\x9C\xED\x95\x9C\xED\x95\x9C\xED\x95\x9C\xED\x95\x9C\xED\x95\x9C\xED\x95\x9C\n"),
         {{ko, "SWStart=", W, {"is about 252 pixels wide"}}, Untranslated(ko)}},
        {"full-width Latin letters", Language(ja, "[Misc]\nSWInstall=\xEF\xBC\xA1\xEF\xBC\xA1\xEF\xBC\xA1\xEF\xBC\xA1\xEF\xBC\xA1\xEF\xBC\xA1\xEF\xBC\xA1\xEF\xBC\xA1\xEF\xBC\xA1\xEF\xBC\xA1\xEF\xBC\xA1\xEF\xBC\xA1\n"),
         {{ja, "SWInstall=", W, {"is about 252 pixels wide"}}, Untranslated(ja)}},
        {"a translated caption", Language(zh, "[MainFrm]\nMainFrm.ShopBtn.Caption=\xE5\xAE\x89\xE5\xAE\x89\xE5\xAE\x89\xE5\xAE\x89\xE5\xAE\x89\xE5\xAE\x89\xE5\xAE\x89\xE5\xAE\x89\xE5\xAE\x89\xE5\xAE\x89\xE5\xAE\x89\xE5\xAE\x89\n"),
         {{zh, "MainFrm.ShopBtn.Caption=", W, {"the main screen's ShopBtn has room for 242"}}, Untranslated(zh)}},
        // The info box: 30 ideographs of 13 pixels to a line, 4 lines; no blanks needed to break.
        {"an info text of 150 ideographs", Language(zh, "[Misc]\nSoftwareinstallieren=" + Repeat("\xE5\xAE\x89", 150) + "\n"),
         {{zh, "Softwareinstallieren=", W, {"needs about 5 lines in the info box, which shows 4"}}, Untranslated(zh)}},
        {"an info text of 120 ideographs fits", Language(zh, "[Misc]\nSoftwareinstallieren=" + Repeat("\xE5\xAE\x89", 120) + "\n"),
         {Untranslated(zh)}},
    });
}

// A message must have the placeholders of the menu's German text, in kind, number and order;
// otherwise the menu shows the German one. The cases cover one too few, one of the wrong kind and
// one where the German has none.
TEST(DiscCheckLanguages, Messages) {
    RunCases({
        {"a message in Kestrix.ini", [](const TempDisc& d) {
             WithoutLanguageFiles(d);
             // The text starts with a line break so that the section's header begins a line of its
             // own, however the sample's file ends. Both messages keep their placeholders and must
             // add nothing.
             d.Append("\n[Messages]\nJpegError=JPEG fault #%d\nRegGetDataFailed=Cannot read '%s'\n");
         },
         {}},
        {"an unknown message", [](const TempDisc& d) {
             WithoutLanguageFiles(d);
             // The key lacks its last e, and the checker must suggest the full name.
             d.Append("\n[Messages]\nRegInvalidDataTyp=Wrong type of '%s'\n");
         },
         {{kIni, "RegInvalidDataTyp=", W, {"`RegInvalidDataTyp`: not a message of the menu; did you mean `RegInvalidDataType`?"}}}},
        {"a placeholder missing", [](const TempDisc& d) {
             WithoutLanguageFiles(d);
             // One `%s` where the message needs two.
             d.Append("\n[Messages]\nFileOpenError=Cannot open %s\n");
         },
         {{kIni, "FileOpenError=", W, {"`FileOpenError` has the placeholders `%s`,", "(`%s`, `%s`, in this order)",
                                       "the menu shows the German one"}}}},
        {"%s for %d in a language file",
         Language(kDe, "[Misc]\nSWInstall=Installieren\n[Messages]\nJpegError=JPEG-Fehler Nummer %s\n"),
         {{kDe, "JpegError=", W, {"the placeholders `%s`", "`JPEG-Fehler #%d` (`%d`, in this order)"}},
          Untranslated(kDe)}},
        {"a placeholder where the German has none",
         Language(kDe, "[Messages]\nOutOfMemory=Zu wenig Speicher f\xC3\xBCr %s\n"),
         {{kDe, "OutOfMemory=", W, {"the placeholders `%s`", "(none, in this order)"}}, Untranslated(kDe)}},
        {"a line break mark", [](const TempDisc& d) {
             WithoutLanguageFiles(d);
             // The doubled backslash puts the two characters `\n` into the file, so the message
             // stays on one line there; the other breaks in the literal are real line ends.
             d.Append("\n[Messages]\nInvalidBitmap=This bitmap\\nis broken\n");
         },
         {{kIni, "InvalidBitmap=", W, {"`\\n` starts no new line in a message"}}}},
        {"an empty message", [](const TempDisc& d) {
             WithoutLanguageFiles(d);
             // An empty message counts as not given, hence a note and not a warning.
             d.Append("\n[Messages]\nInvalidIcon=\n");
         },
         {{kIni, "InvalidIcon=", N, {"`InvalidIcon` is empty, which counts as not given"}}}},
        {"a misspelt section", [](const TempDisc& d) {
             WithoutLanguageFiles(d);
             // One finding is expected, for the section; the InvalidIcon line below it must not be
             // told as well.
             d.Append("\n[Mesages]\nInvalidIcon=Broken icon\n");
         },
         {{kIni, "[Mesages]", W, {"no section [Mesages]", "did you mean [Messages]?"}}}},
    });
}

// The untranslated texts, counted in one note and listed with the verbose option:
// what Kestrix.ini gives a customer to read ([Misc] texts and info texts, captions
// that show, messages) and the language file leaves out.
TEST(DiscCheckLanguages, UntranslatedTextsCountedAndListed) {
    // This disc keeps the sample's language files, unlike those of RunCases, so they have to be
    // removed before the German file is written.
    TempDisc disc;
    WithoutLanguageFiles(disc);
    // Two messages of which the German file translates one: JpegError must stay off the list and
    // InvalidIcon must be on it.
    disc.Append("\n[Messages]\nJpegError=JPEG fault #%d\nInvalidIcon=Broken icon\n");
    // The two empty values differ: an empty SWTestBtn3 hides the trial and counts as given, while
    // an empty caption leaves Kestrix.ini's in force and so counts as untranslated. AppName is not
    // the language file's to give.
    disc.Write(kDe,
               "[Misc]\nSWInstall=Installieren\nSWTestBtn3=\nAppName=Kestrix DE\n"
               "[MainFrm]\nMainFrm.ShopBtn.Caption=Onlineshop\nMainFrm.AbortBtn.Caption=\n"
               "[Messages]\nJpegError=JPEG-Fehler Nr. %d\n");
    // TempDisc::Check takes no options, so the disc is opened here once and checked twice, first
    // with the list and then with the count.
    const FolderDisc files(disc.Root().string());
    // Keeps the German file's notes alone, which drops the warning its AppName gives and whatever
    // is told about other files.
    const auto notes = [](const Report& report) {
        std::vector<std::string> found;
        for (const Finding& f : report.findings)
            if (f.file == kDe && f.level == Level::Note) found.push_back(f.message);
        return found;
    };
    const std::vector<std::string> listed = notes(CheckDisc(files, CheckOptions{true}));
    // Compares the start of the message, since a note begins with its key. The keys below include
    // the closing backtick, so a longer key that starts the same does not match.
    const auto has = [&listed](const std::string& key) {
        return std::any_of(listed.begin(), listed.end(), [&key](const std::string& m) { return m.starts_with(key); });
    };
    // The first key goes on to the line number's place, which checks that a note says where
    // Kestrix.ini gives the text.
    for (const char* key : {"`SWStart` (Kestrix.ini line ", "`AppTitel`", "`Softwareinstallieren`", "`InfoTXT1`",
                            "`MainFrm.AbortBtn.Caption`", "`SSFrm.BackBtn.Caption`", "`TBFrm.Caption`", "`InvalidIcon`"})
        EXPECT_TRUE(has(key)) << key << " is not listed:\n" << ::testing::PrintToString(listed);
    // These must stay off the list: texts the German file gives, AppName, which it cannot give,
    // and settings such as SetupFile and ShopLnk, which are no texts to translate.
    for (const char* key : {"`SWInstall`", "`SWTestBtn3`", "`MainFrm.ShopBtn.Caption`", "`JpegError`",
                            "`AppName`", "`SetupFile`", "`ShopLnk`", "`MainFrm.AbortBtn.Hint`",
                            "`MainFrm.InstallBtn.Caption`", "`MainFrm.CaptionLb.Caption`"})
        EXPECT_FALSE(has(key)) << key << " is listed:\n" << ::testing::PrintToString(listed);
    // Makes sure the list holds no other kind of note; its size is used below as the number of
    // untranslated texts.
    for (const std::string& note : listed) EXPECT_NE(note.find("is not translated here"), std::string::npos) << note;

    const std::vector<std::string> counted = notes(CheckDisc(files));
    // An assertion that ends the test, because the next line reads the first element and an empty
    // list has none.
    ASSERT_EQ(counted.size(), 1u) << ::testing::PrintToString(counted);
    // The number is taken from the verbose run, so the two ways of telling must agree whatever the
    // sample holds.
    EXPECT_EQ(counted[0], std::to_string(listed.size()) +
                              " texts of Kestrix.ini are not translated here: the menu shows them as Kestrix.ini "
                              "gives them (--verbose lists them)");
}

TEST(DiscCheckLanguages, AFileNamedTwiceAndAFileThatCannotBeRead) {
    // A disc in memory can hold two names that differ in letter case alone, which a folder on
    // Windows normally cannot, and a file that fails to be read.
    MemoryDisc disc;
    disc.AddFile("Kestrix.ini", "[Misc]\nSWInstall=Install\n");
    disc.AddFile("Kestrix.de.ini", "[Misc]\nSWInstall=Installieren\n");
    disc.AddFile("Kestrix.DE.ini", "[Misc]\nSWInstall=Installieren\n");
    disc.AddUnreadable("Kestrix.fr.ini");
    const Report report = CheckDisc(disc);
    // Looks for one warning among all findings and ignores the rest: this disc has no menu
    // program, pictures or autorun.inf, so a full comparison as in RunCases would not suit it.
    const auto finding = [&report](const std::string& file, const std::string& part) {
        return std::any_of(report.findings.begin(), report.findings.end(), [&](const Finding& f) {
            return f.file == file && f.level == Level::Warning && f.message.find(part) != std::string::npos;
        });
    };
    // The warning falls on `Kestrix.de.ini` although it was added first; in byte order the
    // capitals of `DE` come before `de`.
    EXPECT_TRUE(finding("Kestrix.de.ini", "a second file for `de` beside `Kestrix.DE.ini`")) << Describe(report.findings);
    EXPECT_TRUE(finding("Kestrix.fr.ini", "customers of `fr` see the menu in Kestrix.ini's language"))
        << Describe(report.findings);
}

}  // namespace
}  // namespace kestrix::check
