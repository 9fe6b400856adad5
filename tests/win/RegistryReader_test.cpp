// ReadRegValue against Wine's real registry: every value is written by the test into
// its own key and removed again afterwards.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <ostream>

#include "WinTestSupport.h"
#include "core/Errors.h"
#include "services/RegistryReader.h"

namespace kestrix {
namespace {

using test::ScopedRegistryValues;

// Checks ReadRegValue by storing raw bytes in the registry and reading them back with defaults of
// different kinds. Raw, Value and Text pack type, bytes and size into a Stored, Store writes it
// under the case's own name, and the test compares the result or the error message. The kind of
// the default decides how the bytes are read, so each table pairs a default with stored data.
// Further tests cover missing keys, the two registry views, the choice of root and RegValue's text
// form.
constexpr std::uint32_t kCurrentUser = 0x80000001u;
constexpr std::uint32_t kLocalMachine = 0x80000002u;
// Both hives and both registry views are tested under this same path, so a result can differ only
// by where it was read.
const std::string kKey = "Software\\KestrixTests\\ReadRegValue";

// A registry value's type and bytes exactly as stored, NULs included.
struct Stored {
    DWORD type;
    // The longest data must fit here: the path C:\Prog\Kestrix has 15 characters and its NUL,
    // exactly 16 bytes.
    std::array<char, 16> data;
    DWORD size;
};

// Copies size bytes without a check, so size must not exceed 16 or the bytes behind data. A size
// of 0 copies nothing and stores a value without data.
Stored Raw(DWORD type, const void* data, DWORD size) {
    Stored s{type, {}, size};
    std::memcpy(s.data.data(), data, size);
    return s;
}
// The size comes from T, so the type named in a case matters: DWORD stores 4 bytes, std::int64_t
// and double 8.
template <typename T>
Stored Value(DWORD type, T value) { return Raw(type, &value, sizeof value); }
// The size is given by hand because counting to the first NUL would lose what follows it, and
// because some cases leave the NUL out: "ab\0cd" with 6 keeps both NULs, "abc" with 3 has none.
Stored Text(DWORD type, const char* text, DWORD size) { return Raw(type, text, size); }

void Store(ScopedRegistryValues& values, const std::string& name, const Stored& stored) {
    values.SetRaw(name, stored.type, stored.data.data(), stored.size);
}

}  // namespace

// How GoogleTest shows a value in a failure.
void PrintTo(const RegValue& v, std::ostream* out) { *out << "kind " << v.kind << " \"" << v.AsString() << '"'; }

namespace {

// The text in what is both the name of the registry value and the label in a failure, so it must
// be unique within the table.
struct ReadCase {
    const char* what;
    RegValue defaultValue;
    Stored stored;
    RegValue expected;
};

TEST(ReadRegValue, ReadsTheValueAsTheDefaultsKindAsks) {
    // Integer kinds read a full DWORD whatever their width: 300 with a byte default stays 300, and
    // 0xFFFFFFFF comes back as -1. A single default still reads an 8-byte double. Currency takes
    // the stored 64-bit number unscaled. For the kinds that read nothing, the default comes back
    // although a value is stored. The string cases with an empty result use "x" as default, so
    // falling back to the default would show.
    const ReadCase cases[] = {
        {"null reads an integer", RegValue::Of(kVarNull), Value<DWORD>(REG_DWORD, 300), RegValue::Integer(300)},
        {"16-bit default", RegValue::Of(kVarSmallint), Value<DWORD>(REG_DWORD, 70000), RegValue::Integer(70000)},
        {"32-bit default", RegValue::Integer(7), Value<DWORD>(REG_DWORD, 0xFFFFFFFF), RegValue::Integer(-1)},
        {"8-bit signed default", RegValue::Of(kVarShortInt), Value<DWORD>(REG_DWORD, 300), RegValue::Integer(300)},
        {"8-bit unsigned default", RegValue::Of(kVarByte), Value<DWORD>(REG_DWORD, 300), RegValue::Integer(300)},
        {"single reads a double", RegValue::Of(kVarSingle), Value(REG_BINARY, 2.5), RegValue::Double(2.5)},
        {"double", RegValue::Double(1), Value(REG_BINARY, -1.25e10), RegValue::Double(-1.25e10)},
        {"currency", RegValue::Currency(0), Value<std::int64_t>(REG_BINARY, 123456789), RegValue::Currency(123456789)},
        {"date", RegValue::Date(0), Value(REG_BINARY, 45000.75), RegValue::Date(45000.75)},
        {"boolean zero", RegValue::Boolean(true), Value<DWORD>(REG_DWORD, 0), RegValue::Boolean(false)},
        {"boolean non-zero", RegValue::Boolean(false), Value<DWORD>(REG_DWORD, 2), RegValue::Boolean(true)},
        {"string", RegValue::String("x"), Text(REG_SZ, "C:\\Prog\\Kestrix", 16), RegValue::String("C:\\Prog\\Kestrix")},
        {"expandable string stays unexpanded", RegValue::String(""), Text(REG_EXPAND_SZ, "%WINDIR%\\x", 11),
         RegValue::String("%WINDIR%\\x")},
        {"empty string with its NUL", RegValue::String("x"), Text(REG_SZ, "", 1), RegValue::String("")},
        {"string of no bytes", RegValue::String("x"), Text(REG_SZ, "", 0), RegValue::String("")},
        {"no bytes of another type, not checked", RegValue::String("x"), Text(REG_BINARY, "", 0), RegValue::String("")},
        {"cut at the first NUL", RegValue::String(""), Text(REG_SZ, "ab\0cd", 6), RegValue::String("ab")},
        {"text without a NUL", RegValue::String(""), Text(REG_SZ, "abc", 3), RegValue::String("abc")},
        {"empty kind reads nothing", RegValue::Of(kVarEmpty), Value<DWORD>(REG_DWORD, 5), RegValue::Of(kVarEmpty)},
        {"64-bit default reads nothing", RegValue{kVarInt64, std::int64_t{9}}, Value<std::int64_t>(REG_QWORD, 5),
         RegValue{kVarInt64, std::int64_t{9}}},
        {"unsigned default reads nothing", RegValue::Of(kVarLongWord), Text(REG_SZ, "7", 2), RegValue::Of(kVarLongWord)},
        {"wide string default reads nothing", RegValue::Of(kVarOleStr), Text(REG_SZ, "7", 2), RegValue::Of(kVarOleStr)},
    };
    // Lives through the whole loop; the cases don't disturb each other because their names differ.
    ScopedRegistryValues values(HKEY_LOCAL_MACHINE, kKey);
    for (const ReadCase& c : cases) {
        Store(values, c.what, c.stored);
        EXPECT_EQ(ReadRegValue(kLocalMachine, kKey, c.what, c.defaultValue), c.expected) << c.what;
    }
}

TEST(ReadRegValue, MissingKeyOrValueGivesTheDefaultAndCreatesNothing) {
    // Includes an empty string and a null default, so that these too come back unchanged instead
    // of raising an error.
    const RegValue defaults[] = {RegValue::String(""), RegValue::String("fallback"), RegValue::Integer(42),
                                 RegValue::Boolean(true), RegValue::Double(0.5), RegValue::Of(kVarNull)};
    const std::string missingKey = kKey + "\\Missing";
    ScopedRegistryValues values(HKEY_LOCAL_MACHINE, kKey);
    for (const RegValue& d : defaults) {
        // Two ways to find nothing: the key itself is missing, or only the value is.
        EXPECT_EQ(ReadRegValue(kLocalMachine, missingKey, "InstallPath", d), d);
        EXPECT_EQ(ReadRegValue(kLocalMachine, kKey, "NoSuchValue", d), d);
    }
    // A read that opened the key with a creating call would leave it behind. The second check
    // names the 64-bit view, since a key made there need not show in the 32-bit one.
    EXPECT_FALSE(test::KeyExists(HKEY_LOCAL_MACHINE, missingKey));
    EXPECT_FALSE(test::KeyExists(HKEY_LOCAL_MACHINE, missingKey, KEY_WOW64_64KEY));
}

// The message is a pattern whose %s stands for the value's name.
struct ErrorCase {
    const char* name;
    RegValue defaultValue;
    Stored stored;
    const char* message;
};

TEST(ReadRegValue, WrongTypeOrSizeRaisesARegistryErrorNamingTheValue) {
    const char* tooBig = "Fehler beim Holen der Daten für '%s'";
    const char* badType = "Ungültiger Datentyp für '%s'";
    // Size is judged before type: more than 4 bytes for an integer or boolean default, or more
    // than 8 for a double, currency or date, gives the size error even if the type is wrong too.
    // So "hello" with 6 bytes is too big for an integer, while "12" with 3 bytes fails on its
    // type. Data that is too short, such as 4 binary bytes for a single, counts as a wrong type.
    const ErrorCase cases[] = {
        {"Pfad", RegValue::String(""), Value<DWORD>(REG_DWORD, 1), badType},
        {"bin", RegValue::String(""), Text(REG_BINARY, "abc", 3), badType},
        {"multi", RegValue::String(""), Text(REG_MULTI_SZ, "a\0b\0", 5), badType},
        {"short text", RegValue::Integer(0), Text(REG_SZ, "12", 3), badType},
        {"long text", RegValue::Integer(0), Text(REG_SZ, "hello", 6), tooBig},
        {"eight bytes", RegValue::Of(kVarByte), Value(REG_BINARY, 1.0), tooBig},
        {"qword", RegValue::Boolean(false), Value<std::int64_t>(REG_QWORD, 1), tooBig},
        {"bool binary", RegValue::Boolean(false), Value<DWORD>(REG_BINARY, 1), badType},
        {"double dword", RegValue::Double(0), Value<DWORD>(REG_DWORD, 1), badType},
        {"four binary bytes", RegValue::Of(kVarSingle), Value<DWORD>(REG_BINARY, 1), badType},
        {"nine binary bytes", RegValue::Double(0), Text(REG_BINARY, "123456789", 9), tooBig},
        {"currency qword", RegValue::Currency(0), Value<std::int64_t>(REG_QWORD, 1), badType},
        {"date text", RegValue::Date(0), Text(REG_SZ, "30.12.1899", 11), tooBig},
    };
    ScopedRegistryValues values(HKEY_LOCAL_MACHINE, kKey);
    for (const ErrorCase& c : cases) {
        Store(values, c.name, c.stored);
        std::string expected = c.message;
        // Gives, for the first case, "Ungültiger Datentyp für 'Pfad'". A message without %s would
        // make replace throw.
        expected.replace(expected.find("%s"), 2, c.name);
        try {
            ReadRegValue(kLocalMachine, kKey, c.name, c.defaultValue);
            // Reached only if the read returned normally. It records a failure without leaving the
            // loop, so the remaining cases still run.
            ADD_FAILURE() << c.name << ": no error";
        } catch (const RegistryError& e) {
            EXPECT_EQ(std::string(e.what()), expected);
        }
    }
}

TEST(ReadRegValue, ReadsThe32BitView) {
    // At first the value exists only in the 64-bit view, so the read must miss it and give the
    // default.
    ScopedRegistryValues native(HKEY_LOCAL_MACHINE, kKey, KEY_WOW64_64KEY);
    native.SetString("InstallPath", "64-bit view");
    EXPECT_EQ(ReadRegValue(kLocalMachine, kKey, "InstallPath", RegValue::String("none")).AsString(), "none");

    // Made only after the first read, which would otherwise find this value. Now both views hold
    // one, and the 32-bit text must win.
    ScopedRegistryValues redirected(HKEY_LOCAL_MACHINE, kKey);
    redirected.SetString("InstallPath", "32-bit view");
    EXPECT_EQ(ReadRegValue(kLocalMachine, kKey, "InstallPath", RegValue::String("none")).AsString(), "32-bit view");
}

TEST(ReadRegValue, OnlyThePredefinedRootsCountOthersMeanCurrentUser) {
    // The same value name holds a different text in each hive, so the text returned tells which
    // root was used.
    ScopedRegistryValues user(HKEY_CURRENT_USER, kKey);
    user.SetString("Where", "current user");
    ScopedRegistryValues machine(HKEY_LOCAL_MACHINE, kKey);
    machine.SetString("Where", "local machine");
    // 0x7FFFFFFF and 0x80000007 lie just outside the predefined roots and fall back to the current
    // user. HKEY_USERS gives the default instead, which shows that a real root is not replaced
    // even when the key is missing there.
    const struct {
        std::uint32_t root;
        const char* expected;
    } cases[] = {
        {kLocalMachine, "local machine"}, {kCurrentUser, "current user"},
        {0x80000003u, "default"},  // HKEY_USERS: a real root, without the test's key
        {0, "current user"},  {0x7FFFFFFFu, "current user"}, {0x80000007u, "current user"},
        {0xFFFFFFFFu, "current user"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReadRegValue(c.root, kKey, "Where", RegValue::String("default")).AsString(), c.expected)
            << std::hex << c.root;
}

TEST(RegValue, TurnsEachPayloadIntoText) {
    // Currency counts in ten-thousandths, so 12345 reads as 1.2345. Empty and null both give an
    // empty text, and booleans are spelled with a capital.
    const struct {
        RegValue value;
        const char* text;
    } cases[] = {
        {RegValue::String("a b"), "a b"}, {RegValue::Of(kVarEmpty), ""},      {RegValue::Of(kVarNull), ""},
        {RegValue::Integer(-300), "-300"}, {RegValue::Boolean(true), "True"}, {RegValue::Boolean(false), "False"},
        {RegValue::Double(2.5), "2.5"},    {RegValue::Currency(12345), "1.2345"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.value.AsString(), c.text) << c.value.kind;
}

}  // namespace
}  // namespace kestrix
