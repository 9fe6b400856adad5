/*
 * Checks what a settings file names outside itself: the picture folders and pictures, the set-up
 * file, the commands behind the buttons and the links. Values come from the parsed settings
 * through `Misc`, are looked up in `disc_`, and end as findings in the shared report, either at
 * the line of the key or, for a picture that exists but is faulty, under the picture's own path.
 * The same code serves Kestrix.ini and a language file: `Line` gives kNotThisFile for a key the
 * language file does not give, and `Add` then drops the finding. Parsing must be done first, as
 * each check reads the parsed settings.
 */
#include "core/SettingsChecker.h"

#include <algorithm>

#include "core/PictureFit.h"
#include "core/PictureFile.h"
#include "core/Spelling.h"

namespace kestrix::check::detail {

// ---- pictures

void Checker::CheckPictureFolder(const MiscKey& key) {
    // The two ways a folder value can be wrong by its form alone. Whether the folder exists is not
    // asked here; CheckPictures does that for the standard folder, while a missing trial folder
    // shows up through the pictures looked up in it.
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
    // With an empty folder, `path` starts with a backslash, so the message uses the bare name
    // instead.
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
    // Marked before the file is measured and read, so that a picture that is too large or
    // unreadable is also told only once. The key is the lower-cased path found on the disc, so two
    // spellings of one file share an entry. A missing picture never gets this far and is told for
    // each key that names it.
    picturesDone_[Lower(found->path)] = true;

    // Tested on the size in the disc's listing, before any byte is read, so an oversized file is
    // never loaded into memory.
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
    // Keeping the proportions means that usually only one side fills the area. In an area of
    // 400×300, for example, a picture of 800×300 is halved to 400×150 and the message adds that it
    // ends 150 pixels short of the bottom.
    const Size fit = FitProportional({info.width, info.height}, {area.width, area.height});
    // One side over the area is enough for scaling down: 800×100 in an area of 400×300 is too wide
    // although it is low, and shrinks to 400×50.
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

namespace {

// "pointing at the Register button; the trial programs screen at rest": every look
// of the screens that shows the picture file of the picture folder.
std::string ShownWhen(std::string_view file) {
    std::string when;
    for (const design::PictureShowing& showing : design::PictureShowings()) {
        if (showing.picture.file != file) continue;
        // A showing without a control is the picture of the screen at rest, so the null test also
        // decides which text describes it.
        const std::string look = showing.control ? "pointing at " + std::string(showing.control->title)
                                                 : std::string(showing.screen->atRest);
        when += (when.empty() ? "" : "; ") + look;
    }
    return when;
}

}  // namespace

void Checker::CheckPictures() {
    namespace key = catalog::key;
    CheckPictureFolder(key::BrowserStdImagePath);
    CheckPictureFolder(key::BrowserTBImagePath);
    const std::string folder = Misc(key::BrowserStdImagePath);
    const int folderLine = Line(key::BrowserStdImagePath);
    const auto folderEntry = disc_.Find(folder);
    // An absolute folder was already told by CheckPictureFolder, so neither branch runs for it. A
    // missing folder gets this one finding in place of one for each picture in it.
    if (!IsAbsolute(folder) && (!folderEntry || !folderEntry->folder)) {
        std::string message = "no folder " + Show(WindowsPath(folder)) + " on the disc (BrowserStdImagePath): without its " +
                              std::string(design::kRequiredPicture) + " the menu closes as soon as it starts";
        // A near name is sought only for a path that stays on the disc, and only among the folders
        // in the disc's root.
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
        // Each file of the picture folder once, where a customer can see it.
        std::vector<std::string_view> done;
        for (const design::PictureShowing& showing : design::PictureShowings()) {
            const std::string_view file = showing.picture.file;
            // An empty `file` is passed over here; pictures named by a settings key are the work
            // of CheckTrialPictures.
            if (file.empty() || std::find(done.begin(), done.end(), file) != done.end()) continue;
            const bool shown = showing.control ? Shown(*showing.screen, *showing.control) : Shown(*showing.screen);
            if (!shown) continue;
            // Noted only once a visible showing is found. A file whose first showing is hidden can
            // therefore still be checked through a later one.
            done.push_back(file);
            CheckPicture(folder, file, ShownWhen(file), folderLine, file == design::kRequiredPicture);
        }
    }

    CheckTrialPictures();
}

// Trial pictures are named by a key and slot, not by a fixed file name, so each finding can point
// at the line of that key. They are never required: a bad one gives an error box when its button
// is pointed at, but does not close the menu.
void Checker::CheckTrialPictures() {
    namespace key = catalog::key;
    const std::string trialFolder = Misc(key::BrowserTBImagePath);
    for (const design::PictureShowing& showing : design::PictureShowings()) {
        const design::KeyRef ref = showing.picture.namedBy;
        if (ref.Empty()) continue;
        // The result is dereferenced untested, as is `showing.control` below: each table entry
        // with `namedBy` must name a key of the catalogue and have a control.
        const MiscKey& family = *catalog::MiscKeyNamed(ref.name);
        const std::string name = Misc(family, ref.slot);
        // A name that a language file merely takes over is skipped here, not left to `Add`,
        // because findings under the picture's own path do not pass through that filter.
        if (!Shown(*showing.screen, *showing.control) || name.empty() || IsAbsolute(trialFolder) ||
            Line(family, ref.slot) == kNotThisFile)
            continue;
        const std::string when = "pointing at trial button " + std::to_string(ref.slot);
        const std::string path = trialFolder + "\\" + name;
        // The loader looks at the extension before it opens the file.
        const PictureInfo byName = InspectPicture(path, {});
        if (byName.format.empty()) {
            Add(Level::Error, Line(family, ref.slot),
                Show(name) + ": the menu shows only .jpg, .jpeg, .bmp, .ico, .wmf and .emf pictures; " + when +
                    " gives the error box \"" + byName.failure + "\"");
            continue;
        }
        CheckPicture(trialFolder, name, when, Line(family, ref.slot), false);
    }
}

// ---- programs and links

void Checker::CheckSetupFile() {
    // The order matters: placeholders and absolute paths are told with their own reason before the
    // disc is searched, where they would only appear as missing files.
    const MiscKey& key = catalog::key::SetupFile;
    const std::string value = Misc(key);
    const int line = Line(key);
    if (value.empty()) {
        Add(Level::Warning, line,
            (Present(key) ? std::string("`SetupFile` is empty") : std::string("no `SetupFile`")) +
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
    if (HasLineBreakMark(Raw(key))) return;  // told with the value
    const auto found = disc_.Find(value);
    if (found && !found->folder) return;
    std::string message = Show(value) + (found ? " is a folder" : " is not on the disc") +
                          ": the Install button gets Windows' message that it cannot find the setup";
    // The whole value is looked up as one file name, so `setup.exe /S` is not found and gets this
    // hint. A file that really has " -" in its name was found above and never reaches it.
    if (value.find(" /") != std::string::npos || value.find(" -") != std::string::npos)
        message += "; parameters belong in `SetupParameter`";
    Add(Level::Error, line, message + Suggestion(value));
}

// Shared by the keys that start a program; the caller supplies what a customer would notice and
// how grave a missing file is. An empty value passes silently, so callers for which it matters
// report it themselves.
void Checker::CheckCommand(const MiscKey& key, std::string_view consequence, Level missing) {
    const std::string value = Misc(key);
    const int line = Line(key);
    if (value.empty() || HasLineBreakMark(Raw(key))) return;
    const Tokens tokens = FindTokens(value);
    if (!tokens.placeholders.empty()) {
        const std::string& first = tokens.placeholders.front();
        // Only the first placeholder is explained. The pointer is used untested below, so
        // FindTokens must report as placeholders only names that the catalogue lists.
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
    // A name without any slash may be a program Windows finds by itself, so it gets a warning
    // whatever `missing` says. A folder of that name on the disc still counts as an error, and
    // `tool.exe /S` is not bare because of its slash.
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

// The value is passed in, not read from the key, because the support link is put together from two
// keys. The key and slot still decide the line and the name in the messages.
void Checker::CheckLink(const MiscKey& key, int slot, std::string_view value, std::string_view button) {
    const int line = Line(key, slot);
    const std::string name = SlotKey(key.name, slot);
    if (value.empty()) {
        Add(Level::Warning, line,
            (Present(key, slot) ? Show(name) + " is empty" : "no " + Show(name)) + ": " + std::string(button) +
                " opens nothing");
        return;
    }
    if (HasLineBreakMark(Raw(key, slot))) return;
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
    // A folder is accepted too, unlike in CheckCommand.
    if (disc_.Find(value)) return;
    std::string message = Show(value) + " is neither an address nor a file on the disc: " + std::string(button) +
                          " opens nothing";
    if (value.find(" /") != std::string::npos || value.find(" -") != std::string::npos)
        message += " (a link takes no parameters)";
    Add(Level::Error, line, message + Suggestion(value));
}

void Checker::CheckLinks() {
    namespace key = catalog::key;
    CheckCommand(key::StartAppFile, "once the product is installed, the Start button gets Windows' message that it "
                                    "cannot find it", Level::Error);
    // Needed beside CheckCommand, which says nothing about an empty value.
    if (Misc(key::StartAppFile).empty())
        Add(Level::Warning, Line(key::StartAppFile),
            (Present(key::StartAppFile) ? std::string("`StartAppFile` is empty") : std::string("no `StartAppFile`")) +
                ": once the product is installed, the Start button starts nothing and the menu closes");
    CheckCommand(key::RegBtnFunc, "the Register button gets Windows' message that it cannot find it", Level::Error);
    CheckCommand(key::DisabledInstallBtnIfFileNotExists,
                 "once the product is installed, the Install button is disabled instead of starting it",
                 Level::Warning);
    const design::Screen& service = design::kServiceScreen;
    if (Shown(service, "UpdateBtn")) {
        if (Misc(key::UpdateCheckerFile).empty())
            Add(Level::Warning, Line(key::UpdateCheckerFile),
                (Present(key::UpdateCheckerFile) ? std::string("`UpdateCheckerFile` is empty")
                                                 : std::string("no `UpdateCheckerFile`")) +
                    ": the Update button does nothing");
        CheckCommand(key::UpdateCheckerFile, "the Update button gets Windows' message that it cannot find it",
                     Level::Error);
    }
    CheckLink(key::ShopLnk, 0, Misc(key::ShopLnk), "the Shop button");
    if (Shown(service, "CatalogBtn")) CheckLink(key::CatalogLnk, 0, Misc(key::CatalogLnk), "the Catalogue button");
    if (Shown(service, "NewsletterBtn")) CheckLink(key::NewsLnk, 0, Misc(key::NewsLnk), "the Newsletter button");
    // The article number is appended directly to the link, so a link ending in `=` with an `ArtNr`
    // of 4711 is judged as ending in `=4711`. Findings point at the `SupportLnk` line.
    if (Shown(service, "SupportBtn"))
        CheckLink(key::SupportLnk, 0, Misc(key::SupportLnk) + Misc(key::ArtNr), "the Support forum button");
    for (int n = 1; n <= catalog::kTrialSlots; ++n)
        if (SlotShown(n)) CheckLink(key::SWTestLnk, n, Misc(key::SWTestLnk, n), "trial button " + std::to_string(n));
}

void Checker::CheckTrialSlots() {
    namespace key = catalog::key;
    bool any = false;
    for (int n = 1; n <= catalog::kTrialSlots; ++n) any = any || SlotShown(n);
    if (!any)
        Add(Level::Warning, SectionLine(kMisc),
            "no trial program: SWTestBtn1 to SWTestBtn" + std::to_string(catalog::kTrialSlots) +
                " are all empty, and the Trial programs button opens a screen with nothing but Back");
    // A slot is hidden by its empty caption alone, so anything else filled in for it is lost. With
    // no caption in slot 3 but a picture and a link, `unused` becomes "SWTestBMP3, SWTestLnk3",
    // and the comma selects "are" over "is".
    for (int n = 1; n <= catalog::kTrialSlots; ++n) {
        if (SlotShown(n)) continue;
        const std::string slot = std::to_string(n);
        std::string unused;
        const MiscKey* firstUnused = nullptr;
        for (const MiscKey* family : {&key::InfoTXT, &key::SWTestBMP, &key::SWTestLnk}) {
            if (Misc(*family, n).empty()) continue;
            unused += (unused.empty() ? "" : ", ") + SlotKey(family->name, n);
            if (!firstUnused) firstUnused = family;
        }
        if (unused.empty()) continue;
        const std::string name = SlotKey(key::SWTestBtn.name, n);
        const bool present = Present(key::SWTestBtn, n);
        // A caption that is present but empty is the line to mend; with no such line, the finding
        // goes to the first leftover key. `firstUnused` cannot be null here, since it is set
        // together with the first name in `unused`.
        Add(Level::Warning, present ? Line(key::SWTestBtn, n) : Line(*firstUnused, n),
            "trial button " + slot + " is hidden because `" + name + "` is " + (present ? "empty" : "missing") +
                ": " + unused + (unused.find(',') != std::string::npos ? " are" : " is") + " never used");
    }
}

}  // namespace kestrix::check::detail
