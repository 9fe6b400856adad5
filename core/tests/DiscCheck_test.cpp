// The disc checker on the sample disc and on small discs made from it, each with
// one fault: every fault must give exactly its findings (file, line, level and the
// names involved), and the sample itself none. The settings file and its values.
#include <sys/resource.h>

#include <algorithm>
#include <chrono>

#include "core/tests/DiscCheckCases.h"

namespace kestrix::check {
namespace {

TEST(DiscCheck, SampleDiscHasNoErrorOrWarning) {
    const Report report = TempDisc().Check();
    // Checked first, because counts of zero say something only about a check that ran.
    EXPECT_TRUE(report.ran);
    EXPECT_EQ(report.Count(Level::Error), 0) << Describe(report.findings);
    EXPECT_EQ(report.Count(Level::Warning), 0) << Describe(report.findings);
    // What it does say: the commands behind {app}, and the translations that the
    // screens overwrite or never show.
    for (const Finding& f : report.findings) {
        EXPECT_EQ(f.file, kIni);
        // Any other note fails the test, so a new kind of note that the sample disc draws must be
        // added to this list.
        const bool expected = f.message.find("{app} (the product's installation folder)") != std::string::npos ||
                              f.message.find("never seen") != std::string::npos ||
                              f.message.find("no screen shows them") != std::string::npos;
        EXPECT_TRUE(expected) << FormatFinding(f, "");
    }
}

// One slip can draw several findings, and a case lists them all. Misspelling `SWTestBtn1` gives
// two: the unknown key, and slot 1 hidden for want of its caption while its other three keys
// remain. The remark behind `[TBFrm]` gives five: the header, the three entries that now belong to
// the section above, and the section that is missing.
TEST(DiscCheck, SettingsFileLayout) {
    // Repeats follow different rules, which decide the line that is reported. For an ordinary key
    // the last value counts, so the warning stands at the first `AppName`. For the start-up switch
    // `ShowUpdate` the first value counts, so it stands at the second. Of a repeated section the
    // last one counts: the first one's 3 entries are ignored, and captions that the second lacks
    // fall back to the design text. The zero-byte case passes its length, since the text would
    // otherwise end at that byte.
    RunCases({
        {"a misspelt key", [](const TempDisc& d) { d.Replace("SWTestBtn1=", "SWTestBnt1="); },
         {{kIni, "SWTestBnt1=", W, {"`SWTestBnt1`: not a key the menu reads; did you mean `SWTestBtn1`?"}},
          {kIni, "InfoTXT1=", W, {"trial button 1 is hidden", "`SWTestBtn1` is missing", "InfoTXT1, SWTestBMP1, SWTestLnk1"}}}},
        {"a slot number beyond six", [](const TempDisc& d) { d.Replace("[MainFrm]\n", "SWTestBtn7=More\n\n[MainFrm]\n"); },
         {{kIni, "SWTestBtn7=", W, {"`SWTestBtn7`", "six slots, SWTestBtn1 to SWTestBtn6"}}}},
        {"a translation key in [Misc]",
         [](const TempDisc& d) { d.Replace("ArtNr=", "MainFrm.ShopBtn.Hint=Shop\nArtNr="); },
         {{kIni, "MainFrm.ShopBtn.Hint", W, {"belongs in section [MainFrm]"}}}},
        {"a line before the first section", [](const TempDisc& d) { d.Prepend("Title=Kestrix\n"); },
         {{kIni, "Title=Kestrix", W, {"`Title=Kestrix` stands before the first section"}}}},
        {"a line without =", [](const TempDisc& d) { d.Replace("ArtNr=KS5", "ArtNr KS5"); },
         {{kIni, "ArtNr KS5", W, {"no `=` in `ArtNr KS5-40127`"}}}},
        {"a section header with a remark",
         [](const TempDisc& d) { d.Replace("[TBFrm]\n", "[TBFrm] ; trial screen\n"); },
         // Its entries fall into [SSFrm], where they are never read.
         {{kIni, "[TBFrm] ;", W, {"`[TBFrm] ; trial screen` is no section header"}},
          {kIni, "TBFrm.Caption=", W, {"belongs in section [TBFrm]"}},
          {kIni, "TBFrm.CaptionLb.Caption=", W, {"belongs in section [TBFrm]"}},
          {kIni, "TBFrm.BackBtn.Caption=", W, {"belongs in section [TBFrm]"}},
          {kIni, "", W, {"no section [TBFrm]", "(`Caption `, `Back `)"}}}},
        {"a hash remark", [](const TempDisc& d) { d.Replace("; ---- start", "# ---- start"); },
         {{kIni, "# ---- start", W, {"`#` starts no remark"}}}},
        {"a key given twice", [](const TempDisc& d) { d.Replace("AppName=Kestrix Studio 5\n", "AppName=Kestrix Studio 5\nappname=Kestrix Studio 6\n"); },
         {{kIni, "AppName=Kestrix Studio 5", W, {"`AppName` is given again on line", "the last one counts"}}}},
        {"a start-up switch given twice", [](const TempDisc& d) { d.Replace("ShowUpdateOption=1\n", "ShowUpdateOption=1\nShowUpdate=0\n"); },
         {{kIni, "ShowUpdate=0", W, {"`ShowUpdate` is given before", "reads that first value (`1`)"}}}},
        {"a section given twice",
         [](const TempDisc& d) { d.Append("\n[TBFrm]\nTBFrm.Caption=Trials\n"); },
         {{kIni, "[TBFrm]\nTBFrm.Caption=Trial programs", W, {"section [TBFrm] is given again", "3 entries here are ignored"}},
          {kIni, "[TBFrm]\nTBFrm.Caption=Trials\n", W, {"`TBFrm.CaptionLb.Caption`", "design text `Caption `"}},
          {kIni, "[TBFrm]\nTBFrm.Caption=Trials\n", W, {"`TBFrm.BackBtn.Caption`", "design text `Back `"}}}},
        {"an unknown section", [](const TempDisc& d) { d.Append("\n[Mics]\nA=1\n"); },
         {{kIni, "[Mics]", W, {"no section [Mics]", "did you mean [Misc]?"}}}},
        {"a remark behind a value", [](const TempDisc& d) { d.Set("AppTitel", "Kestrix Studio 5 ; the title"); },
         {{kIni, "AppTitel=", W, {"includes `; the title`"}}}},
        {"a quoted value", [](const TempDisc& d) { d.Set("ArtNr", "\"KS5-40127\""); },
         {{kIni, "ArtNr=", W, {"quotation marks are part of the value of `ArtNr`"}}}},
        {"a zero byte before the end",
         [](const TempDisc& d) { d.Append(std::string("\0\n[Extra]\nA=1\n", 15)); },
         {{kIni, std::string("\0", 1), E, {"a zero byte ends the settings", "the 2 lines after it are never read"}}}},
    });
}

// A renamed caption key draws two warnings, one for the unknown name and one for the caption now
// missing, which leaves the design text on the screen. A renamed `Hint` draws only the first, as a
// missing hint is not reported. An empty caption counts as missing and so draws both.
TEST(DiscCheck, Translations) {
    // The design texts are compared with their trailing blank, as in `Back ` and `Newsletter `, so
    // an expectation written without it would not match inside the backquotes.
    RunCases({
        {"an unknown component",
         [](const TempDisc& d) { d.Replace("MainFrm.ShopBtn.Caption", "MainFrm.ShpBtn.Caption"); },
         {{kIni, "MainFrm.ShpBtn", W, {"no component `ShpBtn`", "did you mean `ShopBtn`?"}},
          {kIni, "[MainFrm]\n", W, {"no `MainFrm.ShopBtn.Caption`", "design text `Shop`"}}}},
        {"a property the menu does not set",
         [](const TempDisc& d) { d.Replace("MainFrm.AbortBtn.Hint", "MainFrm.AbortBtn.Text"); },
         {{kIni, "MainFrm.AbortBtn.Text", W, {"only `Caption` and `Hint`"}}}},
        {"another screen's key", [](const TempDisc& d) { d.Replace("TBFrm.BackBtn.Caption=Back", "SSFrm.BackBtn.Caption=Back to the menu"); },
         {{kIni, "SSFrm.BackBtn.Caption=Back to the menu", W, {"belongs in section [SSFrm]"}},
          {kIni, "[TBFrm]\n", W, {"no `TBFrm.BackBtn.Caption`", "design text `Back `"}}}},
        {"a key without the screen's name",
         [](const TempDisc& d) { d.Replace("MainFrm.AbortBtn.Hint", "AbortBtn.Hint"); },
         {{kIni, "AbortBtn.Hint", W, {"the keys repeat the screen's name", "`MainFrm.AbortBtn.Hint`"}}}},
        {"a misspelt screen name",
         [](const TempDisc& d) { d.Replace("MainFrm.AbortBtn.Hint", "MainFrn.AbortBtn.Hint"); },
         {{kIni, "MainFrn.AbortBtn.Hint", W, {"did you mean `MainFrm.AbortBtn.Hint`?"}}}},
        {"a [Misc] key among the captions",
         [](const TempDisc& d) { d.Replace("MainFrm.AbortBtn.Hint=Closes this menu", "AppTitel=Kestrix"); },
         {{kIni, "AppTitel=Kestrix\n", W, {"belongs in section [Misc]"}}}},
        {"a caption for an image",
         [](const TempDisc& d) { d.Replace("MainFrm.AbortBtn.Hint", "MainFrm.BubbleImage.Caption"); },
         {{kIni, "MainFrm.BubbleImage.Caption", W, {"an image has no caption"}}}},
        {"an empty caption", [](const TempDisc& d) { d.Replace("SSFrm.NewsletterBtn.Caption=Newsletter", "SSFrm.NewsletterBtn.Caption="); },
         {{kIni, "SSFrm.NewsletterBtn.Caption=", W, {"keeps the design text `Newsletter `"}},
          {kIni, "[SSFrm]\n", W, {"no `SSFrm.NewsletterBtn.Caption`"}}}},
        {"a single ampersand", [](const TempDisc& d) { d.Replace("MainFrm.SupportBtn.Caption=Service && support", "MainFrm.SupportBtn.Caption=Service & support"); },
         {{kIni, "MainFrm.SupportBtn.Caption=", W, {"`&` underlines the letter after it"}}}},
        {"a missing screen section",
         [](const TempDisc& d) {
             // Works on a copy of the whole text, and the disc changes only with `SetSettings`.
             // The text has CRLF line ends, so the header is searched for with `\r\n`, where the
             // `Replace` calls write `\n` alone.
             std::string text = d.Settings();
             const std::size_t from = TempDisc::FindAtLineStart(text, "[SSFrm]\r\n");
             // The section ends where this remark begins; the remark itself stays. Both offsets
             // are taken before the erase, which would shift the second one.
             const std::size_t to = TempDisc::FindAtLineStart(text, "; The six trial");
             text.erase(from, to - from);
             d.SetSettings(text);
         },
         {{kIni, "", W, {"no section [SSFrm]", "`Back `, `Catalog`, `Newsletter `, `Support`, `Caption `, `Update`, `UpdateOptionLb`"}}}},
        {"a hidden button needs no caption",
         [](const TempDisc& d) {
             // Both edits are needed: the switch hides the button, and only then may its caption
             // be missing without a warning. The empty list below is an expectation too, namely
             // that nothing at all is found.
             d.Set("CatalogBtnEnable", "0");
             d.Replace("SSFrm.CatalogBtn.Caption=Catalogue\n", "");
         },
         {}},
    });
}

// A number that cannot be converted is an error, and the message must quote the German text the
// user would see. `$14` passes because the dollar sign marks hexadecimal, here 20. A switch that
// is neither 0 nor 1 only draws a warning, as `no` and even an empty value act like 1.
// Placeholders are matched by letter case, so `{App}` is unknown and `{app}` is offered.
TEST(DiscCheck, Values) {
    // The path `trial\new` shows how one value spreads: its `\n` is taken for a line break,
    // leaving `trial` and `ew`, and the pictures of all six trial slots, looked up under that
    // path, are missing as well. That makes seven errors from one edit. In the font size case no
    // setting but the size changes, yet the warning stands at the caption that no longer fits,
    // `SWTestBtn5`.
    RunCases({
        {"a caption size that is no number", [](const TempDisc& d) { d.Set("CaptionSize", "20pt"); },
         {{kIni, "CaptionSize=", E, {"`CaptionSize=20pt` is no whole number", "\"'20pt' ist kein g\xC3\xBCltiger Integerwert.\""}}}},
        {"an empty trial font size", [](const TempDisc& d) { d.Set("PRGTestBtnFontSize", ""); },
         {{kIni, "PRGTestBtnFontSize=", E, {"\"'' ist kein g\xC3\xBCltiger Integerwert.\"", "trial programs screen"}}}},
        {"a caption size taller than its box", [](const TempDisc& d) { d.Set("CaptionSize", "40"); },
         {{kIni, "CaptionSize=", W, {"cut off"}}}},
        {"hexadecimal is a number", [](const TempDisc& d) { d.Set("CaptionSize", "$14"); }, {}},
        {"a switch of neither 0 nor 1", [](const TempDisc& d) { d.Set("SupportBtnEnable", "no"); },
         {{kIni, "SupportBtnEnable=", W, {"`SupportBtnEnable=no`", "`no` acts like `1`"}}}},
        {"an empty switch", [](const TempDisc& d) { d.Set("NeverEnableRegBtn", ""); },
         {{kIni, "NeverEnableRegBtn=", W, {"an empty value acts like `1`"}}}},
        {"no AppName", [](const TempDisc& d) { d.Replace("AppName=Kestrix Studio 5\n", ""); },
         {{kIni, "[Misc]", E, {"no `AppName`", "never sees the product installed"}}}},
        {"the same caption for install and start", [](const TempDisc& d) { d.Set("SWStart", "Install Kestrix"); },
         {{kIni, "SWStart=", W, {"every click on the Install button starts the product"}}}},
        {"a stray ampersand in a trial caption", [](const TempDisc& d) { d.Set("SWTestBtn2", "Notes & lists"); },
         {{kIni, "SWTestBtn2=", W, {"write `&&`"}}}},
        {"an unknown placeholder", [](const TempDisc& d) { d.Set("RegBtnFunc", "{App}\\register.exe"); },
         {{kIni, "RegBtnFunc=", W, {"`{App}` in `RegBtnFunc` is no placeholder", "did you mean `{app}`?"}}}},
        {"a placeholder where none is resolved", [](const TempDisc& d) { d.Set("SetupParameter", "/dir={app}"); },
         {{kIni, "SetupParameter=", W, {"`SetupParameter` takes no placeholders"}}}},
        {"a backslash-n in a path", [](const TempDisc& d) { d.Set("BrowserTBImagePath", "trial\\new"); },
         {{kIni, "BrowserTBImagePath=", E, {"`\\n` becomes a line break", "`trial`", "`ew`"}},
          {kIni, "SWTestBMP1=", E, {"is missing"}}, {kIni, "SWTestBMP2=", E, {"is missing"}},
          {kIni, "SWTestBMP3=", E, {"is missing"}}, {kIni, "SWTestBMP4=", E, {"is missing"}},
          {kIni, "SWTestBMP5=", E, {"is missing"}}, {kIni, "SWTestBMP6=", E, {"is missing"}}}},
        {"an info text too long for its box",
         [](const TempDisc& d) {
             // Long enough to need more than the 4 lines the box shows. The expected message
             // leaves out the number of lines, which is an estimate, so a small change in
             // measuring text does not break the case.
             d.Set("GAZETTA", "Browse the VELTRANO catalogue with all our programs at a glance: drawing, notes, "
                              "sound, photos, backups and clocks, each with a free trial, screenshots, prices and "
                              "the news of the season, sorted by what you want to do with them, and the offers of the "
                              "month for everyone who already owns Kestrix Studio 5.");
         },
         {{kIni, "GAZETTA=", W, {"`GAZETTA` needs about", "lines in the info box, which shows 4"}}}},
        {"a trial caption too wide for its button",
         [](const TempDisc& d) { d.Set("SWTestBtn4", "Kestrix Photo Studio Deluxe"); },
         {{kIni, "SWTestBtn4=", W, {"`Kestrix Photo Studio Deluxe` is about", "trial button 4 has room for 242", "ends in"}}}},
        {"a larger trial font makes a caption too wide",
         [](const TempDisc& d) { d.Set("PRGTestBtnFontSize", "26"); },
         {{kIni, "SWTestBtn5=", W, {"`Kestrix Backup`", "trial button 5"}}}},
        {"a translated caption too wide",
         [](const TempDisc& d) { d.Replace("MainFrm.ShopBtn.Caption=Online shop", "MainFrm.ShopBtn.Caption=Visit the VELTRANO online shop"); },
         {{kIni, "MainFrm.ShopBtn.Caption=", W, {"the main screen's ShopBtn has room for 242"}}}},
        {"a caption wider than the main screen's",
         [](const TempDisc& d) { d.Set("AppName", "Kestrix Studio 5 Professional Edition for Windows"); },
         {{kIni, "AppName=", W, {"the main screen's caption has room for 480", "cut off"}}}},
        {"a trial slot switched off with its keys left",
         [](const TempDisc& d) { d.Set("SWTestBtn6", ""); },
         {{kIni, "SWTestBtn6=", W, {"trial button 6 is hidden", "InfoTXT6, SWTestBMP6, SWTestLnk6 are never used"}}}},
        {"no trial program at all",
         [](const TempDisc& d) {
             // Turns all four keys of each slot into remarks, so the one finding left is that
             // there is no trial program. If only the captions went, each slot would also be
             // reported as hidden with unused keys, as in the case before.
             for (const char* n : {"1", "2", "3", "4", "5", "6"}) {
                 d.Replace(std::string("SWTestBtn") + n + "=", std::string("; SWTestBtn") + n + "=");
                 d.Replace(std::string("InfoTXT") + n + "=", std::string("; InfoTXT") + n + "=");
                 d.Replace(std::string("SWTestBMP") + n + "=", std::string("; SWTestBMP") + n + "=");
                 d.Replace(std::string("SWTestLnk") + n + "=", std::string("; SWTestLnk") + n + "=");
             }
         },
         {{kIni, "[Misc]", W, {"no trial program", "nothing but Back"}}}},
    });
}

// An encoding that fits the whole file gives one note without a line, while a byte that does not
// fit the rest gives a warning at its line. A byte-order mark in front of `[TBFrm]` stops that
// line from being a header, so the same findings follow for its entries as after a remark behind
// the header.
TEST(DiscCheck, Encodings) {
    RunCases({
        {"UTF-8 with a byte-order mark", [](const TempDisc& d) { d.SetSettings("\xEF\xBB\xBF" + d.Settings()); },
         {{kIni, "", N, {"UTF-8 with byte-order mark"}}}},
        {"UTF-8 with one Windows-1252 byte",
         [](const TempDisc& d) {
             // These valid multi-byte characters make the file UTF-8. Without them the lone byte
             // set next would make it an ANSI file, as in the following case. The literal is split
             // after `\x9C` because the `b` and `e` of the next word are hexadecimal digits and
             // would be read as part of the escape.
             d.Set("AppTitel", "Kestrix Studio 5 \xE2\x80\x93 \xC3\x9C" "berblick");
             // 0xE4 opens a three-byte character in UTF-8, but nothing that could continue it
             // follows.
             d.Set("ArtNr", "KS5-40127 \xE4");
         },
         {{kIni, "ArtNr=", W, {"breaks the file's UTF-8"}}}},
        {"Windows-1252 umlauts", [](const TempDisc& d) { d.Set("AppTitel", "Kestrix Studio 5 \xDC" "berblick"); },
         {{kIni, "", N, {"ANSI code page"}}}},
        {"a byte-order mark before a section header",
         [](const TempDisc& d) { d.Replace("[TBFrm]\n", "\xEF\xBB\xBF[TBFrm]\n"); },
         {{kIni, "\xEF\xBB\xBF[TBFrm]", W, {"byte-order mark (U+FEFF) inside the text"}},
          {kIni, "\xEF\xBB\xBF[TBFrm]", W, {"no `=` in"}},
          {kIni, "TBFrm.Caption=", W, {"belongs in section [TBFrm]"}},
          {kIni, "TBFrm.CaptionLb.Caption=", W, {"belongs in section [TBFrm]"}},
          {kIni, "TBFrm.BackBtn.Caption=", W, {"belongs in section [TBFrm]"}},
          {kIni, "", W, {"no section [TBFrm]"}}}},
    });
}

TEST(DiscCheck, NoSettingsFile) {
    TempDisc disc;
    disc.Remove("Kestrix.ini");
    const Report report = disc.Check();
    // `ran` is false although there are findings, so a caller must look at both.
    EXPECT_FALSE(report.ran);
    // An assertion that stops the test, because the lines below read the first finding. More may
    // follow it, but the missing settings file must come first.
    ASSERT_GE(report.findings.size(), 1u);
    EXPECT_EQ(report.findings[0].file, kIni);
    EXPECT_EQ(report.findings[0].level, Level::Error);
    EXPECT_NE(report.findings[0].message.find("no settings file"), std::string::npos);
}

TEST(DiscCheck, SettingsOfAnotherLetterCaseAndUtf16) {
    TempDisc disc;
    const std::string text = disc.Settings();
    // The old file has to go: where file names are case-sensitive it would stay beside the new
    // one, and the check could read it instead.
    disc.Remove("Kestrix.ini");
    // UTF-16 little-endian with its mark, under a name in other letters.
    std::string utf16 = "\xFF\xFE";
    // Adding a zero after each byte gives UTF-16 little-endian for ASCII only, 'A' becoming 41 00.
    // Any other character in the sample's settings would need a real conversion here.
    for (const char c : text) {
        utf16 += c;
        utf16 += '\0';
    }
    disc.Write("KESTRIX.INI", utf16);
    const Report report = disc.Check();
    EXPECT_TRUE(report.ran);
    EXPECT_EQ(report.Count(Level::Error) + report.Count(Level::Warning), 0) << Describe(report.findings);
    // Without this note the test could not tell that the file was recognised as UTF-16.
    EXPECT_TRUE(std::any_of(report.findings.begin(), report.findings.end(), [](const Finding& f) {
        return f.level == Level::Note && f.message.find("UTF-16 little-endian") != std::string::npos;
    }));
}

TEST(DiscCheck, ReadSettingAnswersAsTheMenu) {
    TempDisc disc;
    // Puts a second caption, spelt in small letters, ahead of the sample's own, to show that keys
    // are the same whatever their letter case and that the later one wins.
    disc.Replace("[MainFrm]", "[MainFrm]\nmainfrm.caption=First\n");
    // Reads from the temporary disc's folder, so `disc` must outlive it.
    const FolderDisc files(disc.Root().string());
    EXPECT_EQ(ReadSetting(files, "misc", "appname"), "Kestrix Studio 5");
    EXPECT_EQ(ReadSetting(files, "MainFrm", "MainFrm.Caption"), "Kestrix Studio 5");  // the last one counts
    // The value comes back as written: `\n` is still a backslash and an n here, not a line break.
    EXPECT_EQ(ReadSetting(files, "Misc", "SupportForum"), "Questions about Kestrix Studio 5?\\nThe support forum has the answers.");
    // A missing key gives no value, which differs from an empty string.
    EXPECT_EQ(ReadSetting(files, "Misc", "NoSuchKey"), std::nullopt);
}

TEST(DiscCheck, OutputForms) {
    const Finding finding{"pictures/shop.jpg", 0, Level::Warning, "a \"quoted\" text\twith a tab"};
    EXPECT_EQ(FormatFinding(finding, "disc/"), "disc/pictures/shop.jpg:0: warning: a \"quoted\" text\twith a tab");
    // In JSON the same quotes and tab are escaped, and each finding has a line of its own between
    // the brackets.
    EXPECT_EQ(FindingsToJson({finding}, "disc/"),
              "[\n {\"file\": \"disc/pictures/shop.jpg\", \"line\": 0, \"level\": \"warning\", \"message\": \"a "
              "\\\"quoted\\\" text\\twith a tab\"}\n]");
    // No findings still give a valid, empty array, and without the line breaks.
    EXPECT_EQ(FindingsToJson({}, ""), "[]");
}

TEST(DiscCheck, TextOutputShowsControlCharactersEscaped) {
    // A disc's names and values reach the author's terminal: no escape sequence of
    // theirs may act there. C0 controls but the tab, DEL and C1 controls are escaped.
    const struct {
        // `raw` goes in as the message and `shown` is the message part expected back. C1 controls
        // run from 0x80 to 0x9F, so U+00A0 is the first character past them and stays. Two-byte C2
        // 9B is one character and gives one escape. In E1 9B followed by `2` the character is cut
        // short, so 9B counts as a lone byte and is escaped while E1 stays. Literals are split
        // before `2J` because the 2 would be read as part of the hexadecimal escape.
        std::string raw, shown;
    } cases[] = {
        {"title \x1B]0;owned\x07 set", "title \\u001b]0;owned\\u0007 set"},
        {"bell\x7F and \xC2\x9B" "2J", "bell\\u007f and \\u009b2J"},
        {"tab\tstays, \xC3\xBC and \xC2\xA0 too", "tab\tstays, \xC3\xBC and \xC2\xA0 too"},
        {"cut \xC2", "cut \xC2"},
        // Bytes of another encoding: a lone 0x9B is a terminal's one-byte escape sequence;
        // inside a UTF-8 character (U+011B, U+1E9B) the same byte is a letter's.
        {"raw \x9B" "2J and \x85, \xA0 stays", "raw \\u009b2J and \\u0085, \xA0 stays"},
        {"\xC4\x9B and \xE1\xBA\x9B stay, \xE1\x9B" "2J does not", "\xC4\x9B and \xE1\xBA\x9B stay, \xE1\\u009b2J does not"},
    };
    for (const auto& c : cases) {
        // The file name holds an escape character as well, as names come from the disc just like
        // values and need the same treatment.
        EXPECT_EQ(FormatFinding({"a\x1B.jpg", 3, Level::Error, c.raw}, ""), "a\\u001b.jpg:3: error: " + c.shown);
    }
}

TEST(DiscCheck, AFileNameInAnotherEncodingReachesTheTerminalEscaped) {
    // A picture saved under a name in a one-byte code page: the raw 0x9B in its name
    // is what a misspelt setting's "did you mean" offers.
    TempDisc disc;
    disc.Write("trial/trial4\x9Bx.jpg", disc.Read("trial/trial4.jpg"));
    // One character away from the name written above and two away from `trial4.jpg`, so the name
    // with the raw byte is the nearest one to offer.
    disc.Set("SWTestBMP4", "trial4xx.jpg");
    const Report report = disc.Check();
    const auto offer = std::find_if(report.findings.begin(), report.findings.end(), [](const Finding& f) {
        return f.message.find("did you mean") != std::string::npos;
    });
    // Must stop the test, since the next line dereferences `offer`.
    ASSERT_NE(offer, report.findings.end());
    const std::string shown = FormatFinding(*offer, "disc/");
    // The offer is spelt as a setting would be, with a backslash after the folder; the escape
    // stands for the one raw byte.
    EXPECT_NE(shown.find("did you mean `trial\\trial4\\u009bx.jpg`?"), std::string::npos) << shown;
    // Finding the escaped form is not enough, as the raw byte could still appear elsewhere in the
    // line.
    EXPECT_EQ(shown.find('\x9B'), std::string::npos) << shown;
}

TEST(DiscCheck, AHostileSetupPathIsCheckedInBoundedTimeAndMemory) {
    // 20,000 folders deep: the near-name search once took a copy of the path per
    // folder, 1.2 GB, and failed for want of memory.
    TempDisc disc;
    std::string deep;
    // Each round adds two characters, a folder `x` and its backslash, so the whole setting is
    // 40,009 characters long.
    for (int i = 0; i < 20000; ++i) deep += "x\\";
    disc.Set("SetupFile", deep + "setup.exe");
    // `ru_maxrss` is the highest memory use of the process so far and never falls. The difference
    // between the two readings is thus what the check adds above all earlier use, in kB on Linux.
    rusage before{};
    ::getrusage(RUSAGE_SELF, &before);
    // A steady clock, so that a change of the system time cannot distort the measurement.
    const auto start = std::chrono::steady_clock::now();
    const Report report = disc.Check();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Read straight after the check, before the expectations below build strings of their own.
    rusage after{};
    ::getrusage(RUSAGE_SELF, &after);
    // The limits count only if the work was done: the path must still be reported as an ordinary
    // missing file.
    EXPECT_TRUE(std::any_of(report.findings.begin(), report.findings.end(), [](const Finding& f) {
        return f.level == Level::Error && f.message.find("is not on the disc") != std::string::npos;
    })) << Describe(report.findings);
    EXPECT_LT(seconds, 5.0);
    // 64 * 1024 kB is 64 MB, far more than one path of about 40 kB needs but far less than a copy
    // for each of its 20,000 folders.
    EXPECT_LT(after.ru_maxrss - before.ru_maxrss, 64L * 1024) << "kB more at the peak";
}

}  // namespace
}  // namespace kestrix::check
