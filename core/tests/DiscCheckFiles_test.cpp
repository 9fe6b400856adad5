// The disc checker on discs with one fault in the files the settings name: the
// pictures, the setup and other programs, links, the menu itself and autorun.inf.
#include "core/tests/DiscCheckCases.h"

namespace kestrix::check {
namespace {

TEST(DiscCheck, Pictures) {
    // In the size case the 64 by 48 picture, scaled to a width of 414, becomes 48 * 414 / 64 = 310
    // pixels high, and 404 - 310 leaves the 94 of the message. Some literals are split in two
    // because a hex escape swallows all the hex digits behind it, such as the f of "ffnet".
    RunCases({
        {"no product picture", [](const TempDisc& d) { d.Remove("pictures/product.jpg"); },
         {{kIni, "BrowserStdImagePath=", E, {"the product picture `pictures\\product.jpg` is missing", "closes as soon as it starts"}}}},
        {"a misspelt picture folder", [](const TempDisc& d) { d.Set("BrowserStdImagePath", "pictrues"); },
         {{kIni, "BrowserStdImagePath=", E, {"no folder `pictrues`", "closes as soon as it starts", "did you mean `pictures`?"}}}},
        {"a hover picture missing", [](const TempDisc& d) { d.Remove("pictures/shop.jpg"); },
         {{kIni, "BrowserStdImagePath=", E, {"`pictures\\shop.jpg` is missing", "pointing at the Shop button", "kann nicht ge\xC3\xB6" "ffnet werden"}}}},
        {"a hidden button's picture is not needed",
         [](const TempDisc& d) {
             // The missing shop.jpg above is an error while its button shows; here the button is
             // switched off as well, so the same kind of loss must add nothing.
             d.Set("NewsletterBtnEnable", "0");
             d.Remove("pictures/newsletter.jpg");
         },
         {}},
        {"a trial picture missing", [](const TempDisc& d) { d.Set("SWTestBMP4", "trial44.jpg"); },
         {{kIni, "SWTestBMP4=", E, {"`trial\\trial44.jpg` is missing", "did you mean `trial\\trial4.jpg`?"}}}},
        {"a picture the menu cannot decode",
         [](const TempDisc& d) { d.Write("pictures/registry.jpg", "\x89PNG\r\n\x1A\n not a JPEG at all"); },
         {{"pictures/registry.jpg", "", E, {"pointing at the Register button", "\"JPEG-Fehler #53.\""}}}},
        {"a picture kind the menu does not show", [](const TempDisc& d) { d.Set("SWTestBMP5", "trial5.png"); },
         {{kIni, "SWTestBMP5=", E, {"`trial5.png`", "\"Unbekannte Bilddateierweiterung (.png).\""}}}},
        {"a picture of another size",
         [](const TempDisc& d) { d.Copy(kSource / "tests/data/quadrants.jpg", "pictures/gazetta.jpg"); },
         {{"pictures/gazetta.jpg", "", W, {"64\xC3\x97" "48, not the 414\xC3\x97" "404", "scaled up to 414\xC3\x97" "310", "94 pixels short of its bottom"}}}},
        {"a JPEG cut off",
         [](const TempDisc& d) {
             // Half of the file keeps the JPEG's beginning but loses the marker at its end, which
             // is why a warning is expected and not the decoding error of the registry.jpg case.
             const std::string picture = ReadFile(kSource / "sample/disc/trial/trial3.jpg");
             d.Write("trial/trial3.jpg", picture.substr(0, picture.size() / 2));
         },
         {{"trial/trial3.jpg", "", W, {"does not end with JPEG's end marker"}}}},
        {"names compare without letter case",
         [](const TempDisc& d) {
             // Three spellings that must still lead to the sample's files: other letter case, a
             // backslash at the end of the folder, and a leading `.\`.
             d.Set("SWTestBMP1", "TRIAL1.JPG");
             d.Set("BrowserTBImagePath", "Trial\\");
             d.Set("BrowserStdImagePath", ".\\pictures");
         },
         {}},
        {"an absolute picture folder", [](const TempDisc& d) { d.Set("BrowserTBImagePath", "D:\\trial"); },
         {{kIni, "BrowserTBImagePath=", E, {"a picture folder lies below the menu's folder"}}}},
    });
}

// Set changes the value and leaves the key in place, so `SetupFile=` still finds the line after
// the edit. In the line break case the file holds `trial\notes.exe`, whose `\n` is read as a
// break: `trial`, then `otes.exe`.
TEST(DiscCheck, ProgramsAndLinks) {
    RunCases({
        {"a setup that is not on the disc", [](const TempDisc& d) { d.Set("SetupFile", "setup2.exe"); },
         {{kIni, "SetupFile=", E, {"`setup2.exe` is not on the disc", "did you mean `setup.exe`?"}}}},
        {"a setup with a placeholder", [](const TempDisc& d) { d.Set("SetupFile", "{app}\\setup.exe"); },
         {{kIni, "SetupFile=", E, {"`SetupFile` takes no placeholders"}}}},
        {"a setup with its parameters", [](const TempDisc& d) { d.Set("SetupFile", "setup.exe /silent"); },
         {{kIni, "SetupFile=", E, {"not on the disc", "parameters belong in `SetupParameter`"}}}},
        {"no setup", [](const TempDisc& d) { d.Set("SetupFile", ""); },
         {{kIni, "SetupFile=", W, {"the Install button installs nothing"}}}},
        {"a registration program missing on the disc",
         [](const TempDisc& d) { d.Set("RegBtnFunc", "programs\\register.exe"); },
         {{kIni, "RegBtnFunc=", E, {"`programs\\register.exe` is not on the disc", "Register button"}}}},
        {"a registration program on the disc",
         [](const TempDisc& d) {
             // The setting differs from the file written here in letter case and in its slash, and
             // must still find it.
             d.Write("programs/register.exe", "MZ");
             d.Set("RegBtnFunc", "PROGRAMS/Register.exe");
         },
         {}},
        {"an update checker missing on the disc",
         [](const TempDisc& d) { d.Set("UpdateCheckerFile", "updater\\update.exe"); },
         {{kIni, "UpdateCheckerFile=", E, {"`updater\\update.exe` is not on the disc", "Update button"}}}},
        {"an update checker not offered is not checked",
         [](const TempDisc& d) {
             // The path is the one that gives an error in the case above; with both switches at 0
             // it must give none.
             d.Set("ShowUpdate", "0");
             d.Set("ShowUpdateOption", "0");
             d.Set("UpdateCheckerFile", "updater\\update.exe");
         },
         {}},
        {"a link that is neither address nor file",
         [](const TempDisc& d) { d.Set("SWTestLnk2", "trial\\kestrix-notes.exe"); },
         {{kIni, "SWTestLnk2=", E, {"`trial\\kestrix-notes.exe` is neither an address nor a file on the disc", "trial button 2"}}}},
        {"a link to a file on the disc",
         [](const TempDisc& d) {
             // The setting spells the folder with a capital N: a small one would make `\n`, the
             // line break of a later case.
             d.Write("trial/notes/setup.exe", "MZ");
             d.Set("SWTestLnk2", "trial\\Notes\\Setup.exe");
         },
         {}},
        {"a link with a placeholder", [](const TempDisc& d) { d.Set("ShopLnk", "{app}\\shop.html"); },
         {{kIni, "ShopLnk=", E, {"links take no placeholders", "the Shop button opens nothing"}}}},
        {"a web address without its scheme", [](const TempDisc& d) { d.Set("CatalogLnk", "www.example.com/catalogue"); },
         {{kIni, "CatalogLnk=", W, {"has no `https://`"}}}},
        {"an empty link", [](const TempDisc& d) { d.Set("NewsLnk", ""); },
         {{kIni, "NewsLnk=", W, {"`NewsLnk` is empty", "the Newsletter button opens nothing"}}}},
        {"a line break in a link", [](const TempDisc& d) { d.Set("SWTestLnk3", "trial\\notes.exe"); },
         {{kIni, "SWTestLnk3=", E, {"`\\n` becomes a line break", "uses `trial`, a line break and `otes.exe`"}}}},
        {"a mail address is an address", [](const TempDisc& d) { d.Set("ShopLnk", "mailto:shop@example.com"); }, {}},
    });
}

TEST(DiscCheck, ProgramAndAutorun) {
    RunCases({
        {"no autorun.inf", [](const TempDisc& d) { d.Remove("autorun.inf"); },
         {{"autorun.inf", "", W, {"no autorun.inf"}}}},
        {"autorun.inf starts another program",
         [](const TempDisc& d) { d.Write("autorun.inf", "[autorun]\r\nopen=setup.exe\r\nicon=Kestrix.exe,0\r\n"); },
         {{"autorun.inf", "open=", W, {"starts `setup.exe`, not the menu"}}}},
        {"autorun.inf names a program that is not there",
         [](const TempDisc& d) { d.Write("autorun.inf", "[autorun]\r\nopen=start.exe\r\n"); },
         {{"autorun.inf", "open=", E, {"`start.exe` is not on the disc"}}}},
        {"autorun.inf names a missing icon",
         [](const TempDisc& d) { d.Write("autorun.inf", "[AutoRun]\r\nopen=kestrix.EXE\r\nicon=kestrix.ico\r\n"); },
         {{"autorun.inf", "icon=", W, {"the icon `kestrix.ico` is not on the disc"}}}},
        {"autorun.inf without its section",
         [](const TempDisc& d) { d.Write("autorun.inf", "open=Kestrix.exe\r\n"); },
         {{"autorun.inf", "", E, {"no [autorun] section"}}}},
        {"no menu program", [](const TempDisc& d) { d.Remove("Kestrix.exe"); },
         {{"Kestrix.exe", "", E, {"the menu program is not on the disc"}}}},
        {"a menu program that is none", [](const TempDisc& d) { d.Write("Kestrix.exe", "#!/bin/sh\n"); },
         {{"Kestrix.exe", "", E, {"not a Windows program"}}}},
    });
}

}  // namespace
}  // namespace kestrix::check
