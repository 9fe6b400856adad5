/*
 * Runs the checks on a disc's files and turns what they find into sorted text or JSON. Findings
 * gather in one Report that CheckDisc passes from check to check. ReadSettingsFile comes first:
 * without its bytes the settings, language and started-program checks are skipped, while those for
 * the program and autorun.inf still run. Sort comes last, since the checks append in their own
 * order. ReadSetting takes the same reading path without a report, for callers that need one
 * value. FormatFinding and FindingsToJson write findings out, each with its own escaping.
 */
#include "core/DiscCheck.h"

#include <algorithm>
#include <cstdio>

#include "core/DiscCheckSignatures.h"
#include "core/IniLines.h"
#include "core/MemIniFile.h"
#include "core/SettingsChecker.h"
#include "core/SettingsText.h"
#include "core/StartupSwitch.h"
#include "core/TextEncoding.h"

namespace kestrix::check {

using namespace detail;

namespace {

// ReadSettingsFile's message names this limit as 16 MB, so the two must change together.
constexpr std::uintmax_t kMaxSettingsSize = 16u * 1024 * 1024;

// ---- program and autorun.inf

void CheckProgram(const DiscFiles& disc, Report& report) {
    const auto program = disc.Find(kProgramFile);
    if (!program || program->folder) {
        report.findings.push_back({kProgramFile, 0, Level::Error,
                                   "the menu program is not on the disc: Kestrix.exe belongs beside Kestrix.ini"});
        return;
    }
    constexpr std::uintmax_t kMaxProgramSize = 64u * 1024 * 1024;
    const auto bytes = disc.Read(*program, kMaxProgramSize);
    if (bytes && !bytes->starts_with("MZ"))
        report.findings.push_back({program->path, 0, Level::Error, "not a Windows program"});
}

void CheckAutorun(const DiscFiles& disc, Report& report) {
    const auto add = [&report](std::string file, int line, Level level, std::string message) {
        report.findings.push_back({std::move(file), line, level, std::move(message)});
    };
    const auto found = disc.Find(kAutorunFile);
    if (!found || found->folder) {
        add(kAutorunFile, 0, Level::Warning,
            "no autorun.inf: inserting the disc does not offer to start the menu");
        return;
    }
    const auto bytes = disc.Read(*found, 1024 * 1024);
    if (!bytes) {
        add(found->path, 0, Level::Error, "cannot be read: inserting the disc does not offer to start the menu");
        return;
    }
    const std::string text = SettingsText(*bytes);
    const IniLayout layout = SplitIniLines(text);
    int autorun = -1, header = 0;
    for (const IniLine& line : layout.lines) {
        // The first [autorun] section counts and a second one of that name is ignored. Its index
        // picks the entries below; its line number places the finding for a missing open line.
        if (line.kind == IniLine::Kind::Section && SameTextAscii(line.name, "autorun") && autorun < 0) {
            autorun = line.section;
            header = line.number;
        }
    }
    if (autorun < 0) {
        add(found->path, 0, Level::Error, "no [autorun] section: inserting the disc does not offer to start the menu");
        return;
    }
    const IniLine* open = nullptr;
    const IniLine* icon = nullptr;
    for (const IniLine& line : layout.lines) {
        if (line.section != autorun || line.kind != IniLine::Kind::Entry) continue;
        // Whichever of open and shellexecute comes first in the section wins; later ones are
        // ignored.
        if (!open && (SameTextAscii(line.name, "open") || SameTextAscii(line.name, "shellexecute"))) open = &line;
        if (!icon && SameTextAscii(line.name, "icon")) icon = &line;
    }
    if (!open) {
        add(found->path, header, Level::Error, "no `open=` line: inserting the disc does not offer to start the menu");
    } else {
        std::string_view command = open->value;
        std::string_view target, arguments;
        if (command.starts_with('"')) {
            // In `"Kestrix.exe" /runinstall` the closing quote is at 12, so the target is the 11
            // characters from 1 and the arguments start at 13. A value without a closing quote is
            // all target.
            const std::size_t close = command.find('"', 1);
            target = command.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1);
            arguments = close == std::string_view::npos ? std::string_view() : command.substr(close + 1);
        } else {
            const std::size_t blank = command.find(' ');
            target = command.substr(0, blank);
            arguments = blank == std::string_view::npos ? std::string_view() : command.substr(blank);
        }
        while (!arguments.empty() && arguments.front() == ' ') arguments.remove_prefix(1);
        const auto program = disc.Find(target);
        const auto parts = DiscFiles::SplitPath(target);
        // True when the target is the menu's bare file name, whether or not the program is on the
        // disc; the branches below need to tell these cases apart.
        const bool isMenu = parts && parts->size() == 1 && DiscFiles::SameName(parts->front(), kProgramFile);
        if (isMenu && (!program || program->folder)) {
            // Told with the program itself.
        } else if (target.empty() || !program || program->folder) {
            add(found->path, open->number, Level::Error,
                Show(target) + " is not on the disc: inserting the disc starts nothing");
        } else if (!isMenu) {
            add(found->path, open->number, Level::Warning,
                "starts " + Show(target) + ", not the menu `Kestrix.exe`");
        } else if (arguments.starts_with("/runinstall")) {
            add(found->path, open->number, Level::Note,
                "starts the menu with /runinstall: the setup runs as soon as the menu opens");
        }
    }
    if (icon) {
        std::string_view file = icon->value;
        // An index may follow the file: `Kestrix.exe,0` is cut to `Kestrix.exe`. The last comma is
        // used, so earlier ones stay in the name, and quotes come off after the cut because the
        // index may stand outside them.
        if (const std::size_t comma = file.rfind(','); comma != std::string_view::npos) file = file.substr(0, comma);
        file = WithoutEnclosingQuotes(file);
        const auto entry = disc.Find(file);
        const auto parts = DiscFiles::SplitPath(file);
        const bool menu = parts && parts->size() == 1 && DiscFiles::SameName(parts->front(), kProgramFile);
        // A missing menu program is left out here because CheckProgram already reports it; an
        // empty name, a folder or another missing file gets the warning.
        if (file.empty() || ((!entry || entry->folder) && !(menu && !disc.Find(kProgramFile))))
            add(found->path, icon->number, Level::Warning,
                "the icon " + Show(file) + " is not on the disc: Windows shows the drive's plain icon");
    }
}

std::string JsonString(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            // The cast matters where char is signed: the UTF-8 byte 0xC3 would be -61, less than
            // 0x20, and be escaped as a control character.
            if (static_cast<unsigned char>(c) < 0x20) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
                out += escaped;
            } else {
                out += c;
            }
        }
    }
    return out + "\"";
}

// The length of the well-formed UTF-8 character that text starts with; 0 for a byte
// that starts none (a stray continuation byte, a cut or bad sequence).
std::size_t CharacterLength(std::string_view text) {
    const auto lead = static_cast<unsigned char>(text.front());
    // Leads 0x80 to 0xC1 give 0, being continuation bytes or starts of overlong forms; 0xE2 gives
    // 3. This is only the length the lead promises, so the next line still checks that the text
    // holds that many bytes and that they are valid.
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xC2 ? 0 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    return length > 0 && length <= text.size() && IsValidUtf8(text.substr(0, length)) ? length : 0;
}

// A text for a terminal: the disc's names and values may carry control characters
// (an escape sequence could rewrite the author's screen or title), which are shown
// as JSON writes them, \u001b; C1 controls (U+0080 to U+009F) too, and a byte of
// that range outside any UTF-8 character (a file name in another encoding), which a
// terminal may take for the same control: 0x9B is a one-byte escape sequence. Tabs stay.
std::string TerminalSafe(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = CharacterLength(text.substr(i));
        const auto c = static_cast<unsigned char>(text[i]);
        unsigned control = 0x100;  // none
        if ((c < 0x20 && c != '\t') || c == 0x7F) control = c;
        else if (length == 2 && c == 0xC2 && static_cast<unsigned char>(text[i + 1]) <= 0x9F)
            control = static_cast<unsigned char>(text[i + 1]);  // U+0080..U+009F, C1
        else if (length == 0 && c >= 0x80 && c <= 0x9F) control = c;
        // A byte that starts no character is taken alone, so the loop still moves on and a good
        // character after it is recognised.
        const std::size_t taken = std::max<std::size_t>(length, 1);
        if (control == 0x100) {
            out.append(text.substr(i, taken));
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", control);
            out += escaped;
        }
        i += taken;
    }
    return out;
}

// With a null report the file is read silently, as ReadSetting needs; otherwise a missing and an
// unreadable file each add their own error. Both cases return nothing.
std::optional<std::string> ReadSettingsFile(const DiscFiles& disc, Report* report) {
    const auto found = disc.Find(kSettingsFile);
    if (!found || found->folder) {
        if (report)
            report->findings.push_back(
                {kSettingsFile, 0, Level::Error,
                 "no settings file: the menu shows key names instead of texts, an error box at start, and closes "
                 "at once"});
        return std::nullopt;
    }
    auto bytes = disc.Read(*found, kMaxSettingsSize);
    if (!bytes && report)
        report->findings.push_back({found->path, 0, Level::Error,
                                    "cannot be read (or larger than 16 MB): the menu shows an error box at start "
                                    "and ends"});
    return bytes;
}

void Sort(Report& report) {
    std::stable_sort(report.findings.begin(), report.findings.end(), [](const Finding& a, const Finding& b) {
        if (a.file != b.file) {
            // The settings file first: that is where authors work.
            if (a.file == kSettingsFile || b.file == kSettingsFile) return a.file == kSettingsFile;
            return a.file < b.file;
        }
        return a.line < b.line;
    });
}

}  // namespace

const char* LevelName(Level level) {
    switch (level) {
    case Level::Error: return "error";
    case Level::Warning: return "warning";
    case Level::Note: return "note";
    }
    return "?";
}

int Report::Count(Level level) const {
    return static_cast<int>(std::count_if(findings.begin(), findings.end(),
                                          [level](const Finding& f) { return f.level == level; }));
}

Report CheckSettingsText(std::string_view bytes, const DiscFiles& disc) {
    Report report;
    Checker(disc, report).Run(bytes);
    Sort(report);
    return report;
}

Report CheckDisc(const DiscFiles& disc, const CheckOptions& options) {
    Report report;
    const auto bytes = ReadSettingsFile(disc, &report);
    if (bytes) {
        // This Checker is handed to CheckLanguageFiles after its Run, so the two calls keep their
        // order. CheckStartedPrograms needs no Checker: it gets its values through ReadSetting.
        Checker settings(disc, report);
        settings.Run(*bytes);
        CheckLanguageFiles(disc, settings, report, options);
        CheckStartedPrograms(disc, report);
    } else {
        report.ran = false;
    }
    CheckProgram(disc, report);
    CheckAutorun(disc, report);
    Sort(report);
    return report;
}

// Reads and parses the settings file anew on every call. A key with an empty value gives an empty
// string, which callers can tell from nothing.
std::optional<std::string> ReadSetting(const DiscFiles& disc, std::string_view section, std::string_view key) {
    const auto bytes = ReadSettingsFile(disc, nullptr);
    if (!bytes) return std::nullopt;
    constexpr std::string_view kAbsent = "\n";  // no value holds a line end
    const std::string value = MemIniFile::Parse(SettingsText(*bytes)).ReadString(section, key, kAbsent);
    if (value == kAbsent) return std::nullopt;
    return value;
}

// Prefix, file name and message may carry text from the disc and are escaped; line number and
// level are made here. Joined, they read `D:\Kestrix.ini:12: warning: ` and then the message.
std::string FormatFinding(const Finding& finding, std::string_view prefix) {
    return TerminalSafe(std::string(prefix) + finding.file) + ":" + std::to_string(finding.line) + ": " +
           LevelName(finding.level) + ": " + TerminalSafe(finding.message);
}

// Puts each object on its own line; no findings give `[]`, with no line break inside.
std::string FindingsToJson(const std::vector<Finding>& findings, std::string_view prefix) {
    std::string out = "[";
    for (std::size_t i = 0; i < findings.size(); ++i) {
        const Finding& f = findings[i];
        out += i ? ",\n " : "\n ";
        out += "{\"file\": " + JsonString(std::string(prefix) + f.file) + ", \"line\": " + std::to_string(f.line) +
               ", \"level\": \"" + LevelName(f.level) + "\", \"message\": " + JsonString(f.message) + "}";
    }
    return out + (findings.empty() ? "]" : "\n]");
}

}  // namespace kestrix::check
