// Reading one registry value whose kind is chosen by the caller's default.
#pragma once
#include <windows.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace kestrix {

// Kind codes of OLE Automation variants, plus kVarString for the 8-bit string.
enum : std::uint16_t {
    kVarEmpty = 0,
    kVarNull = 1,
    kVarSmallint = 2,
    kVarInteger = 3,
    kVarSingle = 4,
    kVarDouble = 5,
    kVarCurrency = 6,
    kVarDate = 7,
    kVarOleStr = 8,
    kVarBoolean = 11,
    kVarShortInt = 16,
    kVarByte = 17,
    kVarWord = 18,
    kVarLongWord = 19,
    kVarInt64 = 20,
    kVarString = 256,
};

// A value that carries its own kind. The payload matches the kind: int32 for the
// integer kinds, double for the float and date kinds, int64 ten-thousandths for
// currency, bool for boolean, text for string; kinds without a payload of ours
// (empty, null, unsigned, 64-bit, wide string) carry none.
struct RegValue {
    using Payload = std::variant<std::monostate, std::int32_t, double, std::int64_t, bool, std::string>;

    std::uint16_t kind = kVarEmpty;
    Payload payload;

    static RegValue Of(std::uint16_t kind) { return {kind, {}}; }
    static RegValue Integer(std::int32_t v) { return {kVarInteger, v}; }
    static RegValue Double(double v) { return {kVarDouble, v}; }
    static RegValue Currency(std::int64_t tenThousandths) { return {kVarCurrency, tenThousandths}; }
    static RegValue Date(double days) { return {kVarDate, days}; }
    static RegValue Boolean(bool v) { return {kVarBoolean, v}; }
    static RegValue String(std::string v) { return {kVarString, std::move(v)}; }

    // The text the callers use: the string itself, "" without a payload, integers in
    // decimal, booleans as "True"/"False", floats, dates and currency as %g.
    std::string AsString() const;

    bool operator==(const RegValue&) const = default;
};

// HKEY_LOCAL_MACHINE as the reader's root number.
inline constexpr std::uint32_t kLocalMachine = 0x80000002u;

// The key below HKEY_LOCAL_MACHINE whose value "InstallPath" holds where the
// product appName is installed.
std::string ProductKey(std::string_view appName);

// Reads value `name` of `key` below `root` (a predefined root key as a 32-bit number;
// anything outside HKEY_CLASSES_ROOT..HKEY_DYN_DATA means HKEY_CURRENT_USER) from the
// 32-bit registry view. The default's kind decides how the value is read; a missing
// key or value gives the default. Data of the wrong type or size raises
// RegistryError. Never creates or changes anything.
RegValue ReadRegValue(std::uint32_t root, const std::string& key, const std::string& name,
                      RegValue defaultValue);

// Where the installation watch learns the product's install path ("" while it is
// not installed). The menu reads the registry; an author's preview may answer a
// path of its own, leaving the registry as it is.
class InstallPathSource {
public:
    virtual std::string InstallPath(std::string_view appName) const = 0;

protected:
    ~InstallPathSource() = default;
};

// The registry's answer: "InstallPath" of ProductKey(appName) below
// HKEY_LOCAL_MACHINE, as ReadRegValue reads it (RegistryError on data of the wrong type).
class RegistryInstallPath final : public InstallPathSource {
public:
    std::string InstallPath(std::string_view appName) const override;
};

// Reads string value `name` of an open key, whose size was found to be `size` bytes
// a moment ago. A setup may rewrite the value meanwhile: when it grew, the size is
// asked again and the read repeated, a few times at most.
std::string ReadRegString(HKEY key, const std::string& name, DWORD size);

}  // namespace kestrix
