#include "core/SettingsChecker.h"

#include <algorithm>

#include "core/PictureFit.h"
#include "core/PictureFile.h"
#include "core/Spelling.h"

namespace kestrix::check::detail {

// ---- pictures

void Checker::CheckPictureFolder(std::string_view key) {
    const std::string value = Misc(key);
    if (IsAbsolute(value)) {
        Add(Level::Error, Line(key),
            Show(value) + ": a picture folder lies below the menu's folder; the menu puts " + Show(value) +
                " behind its own folder and finds nothing there");
    } else if (!DiscFiles::SplitPath(value)) {
        Add(Level::Error, Line(key), Show(value) + " leaves the disc: the menu finds no pictures there");
    }
}

void Checker::CheckPicture(const std::string& folder, std::string_view name, std::string_view shownWhen, int line,
                           bool required) {
    const std::string path = folder + "\\" + std::string(name);
    const auto found = disc_.Find(path);
    const std::string shown = WindowsPath(folder.empty() ? std::string(name) : path);
    if (!found || found->folder) {
        std::string message;
        if (required) {
            message = "the product picture " + Show(shown) + (found ? " is a folder" : " is missing") +
                      ": the menu closes as soon as it starts";
        } else {
            message = Show(shown) + (found ? " is a folder" : " is missing") + ": " + std::string(shownWhen) +
                      " gives the error box \"Datei \xE2\x80\xA6\\" + shown + " kann nicht ge\xC3\xB6\x66\x66net werden.\"";
        }
        Add(Level::Error, line, message + Suggestion(path));
        return;
    }
    // A picture Kestrix.ini names too is told once, with Kestrix.ini.
    if (picturesDone_[Lower(found->path)] || (settings_ && settings_->picturesDone_.contains(Lower(found->path))))
        return;
    picturesDone_[Lower(found->path)] = true;

    if (found->size > kMaxPictureFileSize) {
        AddTo(found->path, Level::Error, 0,
              "larger than 64 MB, which the menu refuses to read: " + std::string(shownWhen) +
                  " gives the error box \"Datei \xE2\x80\xA6 kann nicht ge\xC3\xB6\x66\x66net werden.\"");
        return;
    }
    const auto bytes = disc_.Read(*found, kMaxPictureFileSize);
    if (!bytes) {
        AddTo(found->path, Level::Error, 0,
              "cannot be read: " + std::string(shownWhen) + " gives the error box \"Datei \xE2\x80\xA6 kann nicht "
              "ge\xC3\xB6\x66\x66net werden.\"");
        return;
    }
    const PictureInfo info = InspectPicture(
        path, std::span(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()));
    if (!info.shown) {
        AddTo(found->path, Level::Error, 0,
              "the menu cannot show this picture: " + std::string(shownWhen) + " gives the error box \"" + info.failure +
                  "\"" + (required ? "; at start the menu's first steps stop there" : ""));
        return;
    }
    if (info.jpegCutOff)
        AddTo(found->path, Level::Warning, 0,
              "the file does not end with JPEG's end marker: it may be cut off, and may show partly grey or not at all");
    if (info.format == "Windows bitmap")
        AddTo(found->path, Level::Note, 0,
              "a bitmap is drawn with the colour of its bottom-left pixel left out: every pixel of that colour is "
              "see-through");
    const auto& area = design::kBubbleArea;
    if (info.width == area.width && info.height == area.height) return;
    const Size fit = FitProportional({info.width, info.height}, {area.width, area.height});
    const bool down = info.width > area.width || info.height > area.height;
    std::string message = std::to_string(info.width) + "\xC3\x97" + std::to_string(info.height) + ", not the " +
                          std::to_string(area.width) + "\xC3\x97" + std::to_string(area.height) +
                          " of the picture area: shown scaled " + (down ? "down" : "up") + " to " +
                          std::to_string(fit.width) + "\xC3\x97" + std::to_string(fit.height);
    if (fit.width < area.width) message += ", " + std::to_string(area.width - fit.width) + " pixels short of the area's right edge";
    if (fit.height < area.height)
        message += ", " + std::to_string(area.height - fit.height) + " pixels short of its bottom";
    AddTo(found->path, Level::Warning, 0, message);
}

void Checker::CheckPictures() {
    CheckPictureFolder("BrowserStdImagePath");
    CheckPictureFolder("BrowserTBImagePath");
    const std::string folder = Misc("BrowserStdImagePath");
    const int folderLine = Line("BrowserStdImagePath");
    const auto folderEntry = disc_.Find(folder);
    if (!IsAbsolute(folder) && (!folderEntry || !folderEntry->folder)) {
        std::string message = "no folder " + Show(WindowsPath(folder)) +
                              " on the disc (BrowserStdImagePath): without its product.jpg the menu closes as "
                              "soon as it starts";
        if (const auto parts = DiscFiles::SplitPath(folder); parts) {
            std::vector<std::string> names;
            const auto root = disc_.List("");
            for (const DiscEntry& entry : root)
                if (entry.folder) names.push_back(entry.path);
            if (const std::string nearest = Nearest(folder, names); !nearest.empty())
                message += "; did you mean " + Show(nearest) + "?";
        }
        Add(Level::Error, folderLine, message);
    } else if (!IsAbsolute(folder)) {
        for (const catalog::Picture& picture : catalog::Pictures()) {
            if (picture.file.empty()) continue;
            const std::string_view file = picture.file;
            const bool needed = file == "product.jpg" || file == "registry.jpg" || file == "prgtest.jpg" ||
                                file == "shop.jpg" || (file == "support.jpg" && shown_.service) ||
                                (file == "gazetta.jpg" && shown_.catalog) ||
                                (file == "newsletter.jpg" && shown_.newsletter) ||
                                (file == "support_forum.jpg" && shown_.forum) ||
                                (file == "update_checker.jpg" && shown_.update);
            if (needed) CheckPicture(folder, file, picture.shownWhen, folderLine, picture.required);
        }
    }

    CheckTrialPictures();
}

void Checker::CheckTrialPictures() {
    const std::string trialFolder = Misc("BrowserTBImagePath");
    for (int n = 1; n <= catalog::kTrialSlots; ++n) {
        const std::string key = SlotKey("SWTestBMP", n);
        const std::string name = Misc(key);
        if (!shown_.slot[n - 1] || name.empty() || IsAbsolute(trialFolder) || Line(key) == kNotThisFile) continue;
        const std::string when = "pointing at trial button " + std::to_string(n);
        const std::string path = trialFolder + "\\" + name;
        // The loader looks at the extension before it opens the file.
        const PictureInfo byName = InspectPicture(path, {});
        if (byName.format.empty()) {
            Add(Level::Error, Line(key),
                Show(name) + ": the menu shows only .jpg, .jpeg, .bmp, .ico, .wmf and .emf pictures; " + when +
                    " gives the error box \"" + byName.failure + "\"");
            continue;
        }
        CheckPicture(trialFolder, name, when, Line(key), false);
    }
}

// ---- programs and links

void Checker::CheckSetupFile() {
    const std::string value = Misc("SetupFile");
    const int line = Line("SetupFile");
    if (value.empty()) {
        Add(Level::Warning, line,
            (Present("SetupFile") ? std::string("`SetupFile` is empty") : std::string("no `SetupFile`")) +
                ": the Install button installs nothing (Windows is handed an empty name)");
        return;
    }
    if (!FindTokens(value).placeholders.empty()) {
        Add(Level::Error, line,
            "`SetupFile` takes no placeholders: it names a file relative to the menu's folder, and " + Show(value) +
                " is not on the disc");
        return;
    }
    if (IsAbsolute(value)) {
        Add(Level::Error, line,
            Show(value) + ": `SetupFile` names a file relative to the menu's folder; the menu puts it behind its own "
                          "folder and finds nothing");
        return;
    }
    if (HasLineBreakMark(Raw("SetupFile"))) return;  // told with the value
    const auto found = disc_.Find(value);
    if (found && !found->folder) return;
    std::string message = Show(value) + (found ? " is a folder" : " is not on the disc") +
                          ": the Install button gets Windows' message that it cannot find the setup";
    if (value.find(" /") != std::string::npos || value.find(" -") != std::string::npos)
        message += "; parameters belong in `SetupParameter`";
    Add(Level::Error, line, message + Suggestion(value));
}

void Checker::CheckCommand(std::string_view key, std::string_view consequence, Level missing) {
    const std::string value = Misc(key);
    const int line = Line(key);
    if (value.empty() || HasLineBreakMark(Raw(key))) return;
    const Tokens tokens = FindTokens(value);
    if (!tokens.placeholders.empty()) {
        const std::string& first = tokens.placeholders.front();
        const catalog::Placeholder* placeholder = nullptr;
        for (const auto& p : catalog::Placeholders())
            if (p.name == first) placeholder = &p;
        Add(Level::Note, line,
            Show(value) + ": " + first + " (" + std::string(placeholder->what) +
                ") is known only on the customer's machine; not checked here");
        return;
    }
    if (!tokens.unknown.empty()) return;  // told with the value
    if (IsAbsolute(value)) {
        Add(Level::Note, line, Show(value) + " lies outside the disc; not checked here");
        return;
    }
    const auto found = disc_.Find(value);
    if (found && !found->folder) return;
    const bool bare = value.find_first_of("\\/") == std::string::npos;
    if (!found && bare) {
        Add(Level::Warning, line,
            Show(value) + " is not on the disc; Windows will look for it on the customer's machine");
        return;
    }
    std::string message = Show(value) + (found ? " is a folder: " : " is not on the disc: ") + std::string(consequence);
    if (value.find(" /") != std::string::npos || value.find(" -") != std::string::npos)
        message += "; parameters belong in their own key";
    Add(missing, line, message + Suggestion(value));
}

void Checker::CheckLink(std::string_view key, std::string_view value, std::string_view button) {
    const int line = Line(key);
    if (value.empty()) {
        Add(Level::Warning, line,
            (Present(key) ? Show(key) + " is empty" : "no " + Show(key)) + ": " + std::string(button) +
                " opens nothing");
        return;
    }
    if (HasLineBreakMark(Raw(key))) return;
    if (IsAddress(value)) return;
    if (value.starts_with("www.") || value.starts_with("WWW.")) {
        Add(Level::Warning, line,
            Show(value) + " has no `https://`: write the whole address, or Windows looks for a file of that name");
        return;
    }
    if (const Tokens tokens = FindTokens(value); !tokens.placeholders.empty()) {
        Add(Level::Error, line,
            "links take no placeholders: Windows gets " + Show(value) + " as written, and " + std::string(button) +
                " opens nothing");
        return;
    }
    if (IsAbsolute(value)) {
        Add(Level::Warning, line,
            Show(value) + " lies outside the disc: only the customer's machine can tell whether " +
                std::string(button) + " opens it");
        return;
    }
    if (disc_.Find(value)) return;
    std::string message = Show(value) + " is neither an address nor a file on the disc: " + std::string(button) +
                          " opens nothing";
    if (value.find(" /") != std::string::npos || value.find(" -") != std::string::npos)
        message += " (a link takes no parameters)";
    Add(Level::Error, line, message + Suggestion(value));
}

void Checker::CheckLinks() {
    CheckCommand("StartAppFile", "once the product is installed, the Start button gets Windows' message that it "
                                 "cannot find it", Level::Error);
    if (Misc("StartAppFile").empty())
        Add(Level::Warning, Line("StartAppFile"),
            (Present("StartAppFile") ? std::string("`StartAppFile` is empty") : std::string("no `StartAppFile`")) +
                ": once the product is installed, the Start button starts nothing and the menu closes");
    CheckCommand("RegBtnFunc", "the Register button gets Windows' message that it cannot find it", Level::Error);
    CheckCommand("DisabledInstallBtnIfFileNotExists",
                 "once the product is installed, the Install button is disabled instead of starting it",
                 Level::Warning);
    if (shown_.update) {
        if (Misc("UpdateCheckerFile").empty())
            Add(Level::Warning, Line("UpdateCheckerFile"),
                (Present("UpdateCheckerFile") ? std::string("`UpdateCheckerFile` is empty")
                                              : std::string("no `UpdateCheckerFile`")) +
                    ": the Update button does nothing");
        CheckCommand("UpdateCheckerFile", "the Update button gets Windows' message that it cannot find it",
                     Level::Error);
    }
    CheckLink("ShopLnk", Misc("ShopLnk"), "the Shop button");
    if (shown_.catalog) CheckLink("CatalogLnk", Misc("CatalogLnk"), "the Catalogue button");
    if (shown_.newsletter) CheckLink("NewsLnk", Misc("NewsLnk"), "the Newsletter button");
    if (shown_.forum) CheckLink("SupportLnk", Misc("SupportLnk") + Misc("ArtNr"), "the Support forum button");
    for (int n = 1; n <= catalog::kTrialSlots; ++n) {
        const std::string key = SlotKey("SWTestLnk", n);
        if (shown_.slot[n - 1]) CheckLink(key, Misc(key), "trial button " + std::to_string(n));
    }
}

void Checker::CheckTrialSlots() {
    if (std::none_of(shown_.slot.begin(), shown_.slot.end(), [](bool filled) { return filled; }))
        Add(Level::Warning, SectionLine(kMisc),
            "no trial program: SWTestBtn1 to SWTestBtn6 are all empty, and the Trial programs button opens a "
            "screen with nothing but Back");
    for (int n = 1; n <= catalog::kTrialSlots; ++n) {
        if (shown_.slot[n - 1]) continue;
        const std::string slot = std::to_string(n);
        std::string unused;
        for (const char* family : {"InfoTXT", "SWTestBMP", "SWTestLnk"}) {
            if (Misc(family + slot).empty()) continue;
            unused += (unused.empty() ? "" : ", ") + std::string(family) + slot;
        }
        if (unused.empty()) continue;
        const std::string key = "SWTestBtn" + slot;
        Add(Level::Warning, Present(key) ? Line(key) : Line(unused.substr(0, unused.find(','))),
            "trial button " + slot + " is hidden because `" + key + "` is " + (Present(key) ? "empty" : "missing") +
                ": " + unused + (unused.find(',') != std::string::npos ? " are" : " is") + " never used");
    }
}

}  // namespace kestrix::check::detail
