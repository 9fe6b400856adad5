/*
 * Reads an ini file beside the program into a read-only object and takes texts from it.
 * LoadIniFile checks that the file exists, reads it whole and parses it. GetMiscText looks in the
 * shared SettingsIni, so that must be set before the first lookup that wants real texts rather
 * than keys. TranslateForms works on the settings it is passed and does not touch SettingsIni.
 */
#include "startup/IniLang.h"

#include <windows.h>

#include "core/Errors.h"
#include "core/Messages.h"
#include "core/TextRules.h"
#include "services/globals.h"
#include "ui/Form.h"
#include "ui/Scoped.h"
#include "ui/SystemError.h"

namespace kestrix {

std::unique_ptr<const MemIniFile> SettingsIni;

namespace {

std::string ReadWholeFile(const std::string& path) {
    // Write sharing lets the open succeed while another program holds the file open for writing.
    ui::UniqueHandle file(::CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                        OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) ui::ThrowFileOpenError(path, ::GetLastError());
    std::string text;
    char buffer[64 * 1024];
    DWORD read = 0;
    for (;;) {
        if (!::ReadFile(file.Get(), buffer, sizeof buffer, &read, nullptr))
            ui::ThrowFileOpenError(path, ::GetLastError());
        // A successful read of zero bytes marks the end of the file.
        if (read == 0) break;
        text.append(buffer, read);
    }
    return text;
}

}  // namespace

std::unique_ptr<const MemIniFile> LoadIniFile(const std::string& fileName) {
    const std::string path = ProgramFolder() + fileName;
    const DWORD attributes = ::GetFileAttributesA(path.c_str());
    // Any failed attribute query counts as no file, and so does a folder of that name; only a
    // failure to open or read the file afterwards throws.
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY)) return nullptr;
    return std::make_unique<const MemIniFile>(MemIniFile::Parse(ReadWholeFile(path)));
}

std::string GetMiscText(std::string_view key) {
    if (!SettingsIni) return std::string(key);
    return ConvertLineBreaks(SettingsIni->ReadString("Misc", key, ""));
}

void SetStrPropByName(ui::Component& component, std::string_view property, std::string_view text) {
    if (!text.empty()) component.SetTextProperty(property, text);
}

void TranslateForms(ui::Form* const* forms, int count, const MemIniFile& settings) {
    for (int i = 0; i < count; ++i) {
        ui::Form* form = forms[i];
        // Null entries in the array are skipped.
        if (!form) continue;
        const std::string& section = form->Name();
        const std::string caption = settings.ReadString(section, section + ".Caption", "");
        if (!caption.empty()) form->SetCaption(caption);
        const auto& components = form->Components();
        const size_t total = components.size();
        for (size_t c = 0; c < total; ++c) {
            ui::Component& component = *components[c];
            // The form's name is both the section and the start of the key: component InstallBtn
            // on form MainFrm reads MainFrm.InstallBtn.Caption in section [MainFrm].
            const std::string prefix = section + "." + component.Name();
            SetStrPropByName(component, "Caption", settings.ReadString(section, prefix + ".Caption", ""));
            SetStrPropByName(component, "Hint", settings.ReadString(section, prefix + ".Hint", ""));
        }
    }
}

}  // namespace kestrix
