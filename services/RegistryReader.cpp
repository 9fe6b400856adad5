#include "services/RegistryReader.h"

#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <vector>

#include "core/Errors.h"
#include "core/Messages.h"
#include "winapi/Scoped.h"
#include "winapi/Text.h"

namespace kestrix {
namespace {

using winapi::UniqueRegKey;

// The menu ships as a 32-bit program; the 64-bit test build must see the same keys.
constexpr REGSAM kView = KEY_WOW64_32KEY;

// Predefined keys are sign-extended 32-bit constants, also in a 64-bit build.
HKEY RootKey(std::uint32_t root) {
    if (root < 0x80000000u || root > 0x80000006u) return HKEY_CURRENT_USER;
    return reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(static_cast<LONG>(root)));
}

// Asks for less and less access, so that a key readable only in part still opens.
winapi::UniqueRegKey OpenForReading(HKEY root, const std::string& key) {
    static constexpr REGSAM kTries[] = {
        KEY_READ, STANDARD_RIGHTS_READ | KEY_QUERY_VALUE | KEY_ENUMERATE_SUB_KEYS, KEY_QUERY_VALUE};
    for (REGSAM access : kTries) {
        HKEY opened = nullptr;
        if (::RegOpenKeyExW(root, winapi::Wide(key).c_str(), 0, access | kView, &opened) == ERROR_SUCCESS)
            return winapi::UniqueRegKey(opened);
    }
    return winapi::UniqueRegKey();
}

struct ValueInfo {
    DWORD type = REG_NONE;
    DWORD size = 0;
};

bool QueryInfo(HKEY key, const std::string& name, ValueInfo& info) {
    return ::RegQueryValueExW(key, winapi::Wide(name).c_str(), nullptr, &info.type, nullptr, &info.size) ==
           ERROR_SUCCESS;
}

[[noreturn]] void Fail(const messages::Message& message, const std::string& name) {
    throw RegistryError(message, {name});
}

bool IsText(DWORD type) {
    return type == REG_SZ || type == REG_EXPAND_SZ || type == REG_MULTI_SZ;
}

// The size in bytes a text value had for the reader in the ANSI code page that menus
// of this kind always used. Only its size is asked, never the text itself.
DWORD AnsiTextSize(HKEY key, const std::wstring& name, DWORD wideSize) {
    std::vector<wchar_t> text((wideSize + 1) / sizeof(wchar_t));
    DWORD size = static_cast<DWORD>(text.size() * sizeof(wchar_t));
    if (text.empty() ||
        ::RegQueryValueExW(key, name.c_str(), nullptr, nullptr, reinterpret_cast<BYTE*>(text.data()), &size) !=
            ERROR_SUCCESS)
        return wideSize;
    return static_cast<DWORD>(::WideCharToMultiByte(CP_ACP, 0, text.data(), static_cast<int>(size / sizeof(wchar_t)),
                                                    nullptr, 0, nullptr, nullptr));
}

// Fills at most `capacity` bytes; larger data makes the query itself fail. A text
// value (which is no number anyway) counts as larger by its size in the ANSI code
// page, as it always did, so that of the two errors the same one is raised as before
// the registry was read in UTF-16.
ValueInfo GetData(HKEY key, const std::string& name, void* buffer, DWORD capacity) {
    const std::wstring wideName = winapi::Wide(name);
    ValueInfo info{REG_NONE, capacity};
    const LSTATUS status = ::RegQueryValueExW(key, wideName.c_str(), nullptr, &info.type,
                                              static_cast<BYTE*>(buffer), &info.size);
    ValueInfo stored;
    if ((status == ERROR_SUCCESS || status == ERROR_MORE_DATA) && QueryInfo(key, name, stored) &&
        IsText(stored.type)) {
        if (AnsiTextSize(key, wideName, stored.size) > capacity) Fail(messages::kRegGetDataFailed, name);
        return stored;  // of a text type: the caller's type check fails
    }
    if (status != ERROR_SUCCESS) Fail(messages::kRegGetDataFailed, name);
    return info;
}

std::int32_t ReadDword(HKEY key, const std::string& name) {
    std::int32_t value = 0;
    if (GetData(key, name, &value, sizeof value).type != REG_DWORD)
        Fail(messages::kRegInvalidDataType, name);
    return value;
}

template <typename T>
T ReadBinary8(HKEY key, const std::string& name) {
    static_assert(sizeof(T) == 8);
    T value{};
    const ValueInfo info = GetData(key, name, &value, sizeof value);
    if (info.type != REG_BINARY || info.size != sizeof value)
        Fail(messages::kRegInvalidDataType, name);
    return value;
}

constexpr int kStringReadTries = 4;

}  // namespace

std::string ReadRegString(HKEY key, const std::string& name, DWORD size) {
    const std::wstring wideName = winapi::Wide(name);
    std::vector<wchar_t> buffer;
    for (int attempt = 1; size != 0; ++attempt) {
        buffer.resize((size + 1) / sizeof(wchar_t));  // sizes are in bytes; an odd last byte is no character
        ValueInfo info{REG_NONE, static_cast<DWORD>(buffer.size() * sizeof(wchar_t))};
        const LSTATUS status = ::RegQueryValueExW(key, wideName.c_str(), nullptr, &info.type,
                                                  reinterpret_cast<BYTE*>(buffer.data()), &info.size);
        if (status == ERROR_MORE_DATA && attempt < kStringReadTries) {
            size = info.size;  // grew since the size was asked: the new size, and again
            continue;
        }
        if (status != ERROR_SUCCESS) Fail(messages::kRegGetDataFailed, name);
        if (info.type != REG_SZ && info.type != REG_EXPAND_SZ) Fail(messages::kRegInvalidDataType, name);
        buffer.resize(info.size / sizeof(wchar_t));
        return winapi::Narrow(std::wstring_view(buffer.data(), ::wcsnlen(buffer.data(), buffer.size())));
    }
    return {};
}

namespace {

// Reads the value as the default's kind asks; kinds outside the table read nothing.
RegValue ReadAs(HKEY key, const std::string& name, DWORD size, RegValue fallback) {
    switch (fallback.kind) {
    case kVarNull: case kVarSmallint: case kVarInteger: case kVarShortInt: case kVarByte:
        return RegValue::Integer(ReadDword(key, name));
    case kVarSingle: case kVarDouble:
        return RegValue::Double(ReadBinary8<double>(key, name));
    case kVarCurrency:
        return RegValue::Currency(ReadBinary8<std::int64_t>(key, name));
    case kVarDate:
        return RegValue::Date(ReadBinary8<double>(key, name));
    case kVarBoolean:
        return RegValue::Boolean(ReadDword(key, name) != 0);
    case kVarString:
        return RegValue::String(ReadRegString(key, name, size));
    default:
        return fallback;
    }
}

std::string FormatDouble(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

template <typename... F>
struct Overloaded : F... { using F::operator()...; };

}  // namespace

std::string RegValue::AsString() const {
    return std::visit(
        Overloaded{
            [](std::monostate) { return std::string(); },
            [](std::int32_t v) { return std::to_string(v); },
            [](double v) { return FormatDouble(v); },
            [](std::int64_t tenThousandths) { return FormatDouble(tenThousandths / 10000.0); },
            [](bool v) { return std::string(v ? "True" : "False"); },
            [](const std::string& v) { return v; },
        },
        payload);
}

std::string ProductKey(std::string_view appName) {
    return "Software\\VELTRANO\\" + std::string(appName);
}

RegValue ReadRegValue(std::uint32_t root, const std::string& key, const std::string& name,
                      RegValue defaultValue) {
    const winapi::UniqueRegKey opened = OpenForReading(RootKey(root), key);
    ValueInfo info;
    if (!opened || !QueryInfo(opened.Get(), name, info)) return defaultValue;
    return ReadAs(opened.Get(), name, info.size, std::move(defaultValue));
}

std::string RegistryInstallPath::InstallPath(std::string_view appName) const {
    return ReadRegValue(kLocalMachine, ProductKey(appName), "InstallPath", RegValue::String("")).AsString();
}

}  // namespace kestrix
