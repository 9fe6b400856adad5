// ReadRegValue against Wine's real registry: every value is written by the test into
// its own key and removed again afterwards.
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "WinTestSupport.h"
#include "core/Errors.h"
#include "services/SaveToReg.h"

namespace kestrix {
namespace {

using test::ScopedRegistryValues;

// Exercises ReadRegValue from services/SaveToReg.h with tables of stored bytes, a default and the
// expected outcome. BytesOf and TextBytes turn numbers and text into byte vectors, Store writes
// them with their registry type, and ReadRegValue fetches them again through the same key and
// name. One table expects values and another expects an ERegistryException with an exact message.
// The other tests look at absent entries, the 32-bit view, unknown roots and the text form of a
// RegValue.
constexpr std::uint32_t kCurrentUser = 0x80000001u;
constexpr std::uint32_t kLocalMachine = 0x80000002u;
// The scopes below take the hive as an HKEY while ReadRegValue gets it as a number, so a test must
// name the same hive in both for the read to find its data.
const std::string kKey = "Software\\KestrixTests\\ReadRegValue";

// Copies the memory as it lies, so numbers come out in the machine's byte order, low byte first on
// Windows: the DWORD 300 becomes 2C 01 00 00.
std::vector<BYTE> Bytes(const void* data, std::size_t size) {
    const auto* p = static_cast<const BYTE*>(data);
    // Two pointers in braces choose the vector's range constructor, as a pointer can't become a
    // BYTE; the result holds size bytes, or none for 0.
    return {p, p + size};
}
// The argument is a local copy whose bytes are copied before it goes away. T sets the length, so
// cases name DWORD or std::int64_t where a plain literal would have another size.
template <typename T>
std::vector<BYTE> BytesOf(T value) { return Bytes(&value, sizeof value); }
// The size counts the closing NUL where a case wants it stored: "7" with 2 includes it, "abc" with
// 3 does not.
std::vector<BYTE> TextBytes(const char* text, std::size_t size) { return Bytes(text, size); }

// The vector carries its own length, so the data may be of any size, and an empty one stands for a
// value stored without bytes.
struct Stored {
    DWORD type;
    std::vector<BYTE> data;
};

void Store(ScopedRegistryValues& values, const std::string& name, const Stored& stored) {
    // An empty vector may give a null pointer here; the size of 0 goes with it.
    values.SetRaw(name, stored.type, stored.data.data(), static_cast<DWORD>(stored.data.size()));
}

}  // namespace

// How GoogleTest shows a value in a failure.
void PrintTo(const RegValue& v, std::ostream* out) { *out << "kind " << v.kind << " \"" << v.AsString() << '"'; }

namespace {

// Holds one stored value and what reading it should give; what serves as value name and failure
// label alike, so two cases must not share it.
struct ReadCase {
    const char* what;
    RegValue defaultValue;
    Stored stored;
    RegValue expected;
};

TEST(ReadRegValue, ReadsTheValueAsTheDefaultsKindAsks) {
    // The default's kind picks the reading, not its width: 70000 passes through a 16-bit default
    // uncut. Any non-zero DWORD, such as 2, reads as true. Strings end at the first NUL, or at the
    // end of the data if there is none, and %WINDIR% is left as it stands. A value without bytes
    // gives an empty string even when its type is REG_BINARY, a type that is refused once it has
    // data. Empty, 64-bit, unsigned 32-bit and wide string defaults come back untouched.
    const ReadCase cases[] = {
        {"null reads an integer", RegValue::Of(kVarNull), {REG_DWORD, BytesOf<DWORD>(300)}, RegValue::Integer(300)},
        {"16-bit default", RegValue::Of(kVarSmallint), {REG_DWORD, BytesOf<DWORD>(70000)}, RegValue::Integer(70000)},
        {"32-bit default", RegValue::Integer(7), {REG_DWORD, BytesOf<DWORD>(0xFFFFFFFF)}, RegValue::Integer(-1)},
        {"8-bit signed default", RegValue::Of(kVarShortInt), {REG_DWORD, BytesOf<DWORD>(300)}, RegValue::Integer(300)},
        {"8-bit unsigned default", RegValue::Of(kVarByte), {REG_DWORD, BytesOf<DWORD>(300)}, RegValue::Integer(300)},
        {"single reads a double", RegValue::Of(kVarSingle), {REG_BINARY, BytesOf(2.5)}, RegValue::Double(2.5)},
        {"double", RegValue::Double(1), {REG_BINARY, BytesOf(-1.25e10)}, RegValue::Double(-1.25e10)},
        {"currency", RegValue::Currency(0), {REG_BINARY, BytesOf<std::int64_t>(123456789)}, RegValue::Currency(123456789)},
        {"date", RegValue::Date(0), {REG_BINARY, BytesOf(45000.75)}, RegValue::Date(45000.75)},
        {"boolean zero", RegValue::Boolean(true), {REG_DWORD, BytesOf<DWORD>(0)}, RegValue::Boolean(false)},
        {"boolean non-zero", RegValue::Boolean(false), {REG_DWORD, BytesOf<DWORD>(2)}, RegValue::Boolean(true)},
        {"string", RegValue::String("x"), {REG_SZ, TextBytes("C:\\Prog\\Kestrix", 16)}, RegValue::String("C:\\Prog\\Kestrix")},
        {"expandable string stays unexpanded", RegValue::String(""), {REG_EXPAND_SZ, TextBytes("%WINDIR%\\x", 11)},
         RegValue::String("%WINDIR%\\x")},
        {"empty string with its NUL", RegValue::String("x"), {REG_SZ, TextBytes("", 1)}, RegValue::String("")},
        {"string of no bytes", RegValue::String("x"), {REG_SZ, {}}, RegValue::String("")},
        {"no bytes of another type, not checked", RegValue::String("x"), {REG_BINARY, {}}, RegValue::String("")},
        {"cut at the first NUL", RegValue::String(""), {REG_SZ, TextBytes("ab\0cd", 6)}, RegValue::String("ab")},
        {"text without a NUL", RegValue::String(""), {REG_SZ, TextBytes("abc", 3)}, RegValue::String("abc")},
        {"empty kind reads nothing", RegValue::Of(kVarEmpty), {REG_DWORD, BytesOf<DWORD>(5)}, RegValue::Of(kVarEmpty)},
        {"64-bit default reads nothing", RegValue{kVarInt64, std::int64_t{9}}, {REG_QWORD, BytesOf<std::int64_t>(5)},
         RegValue{kVarInt64, std::int64_t{9}}},
        {"unsigned default reads nothing", RegValue::Of(kVarLongWord), {REG_SZ, TextBytes("7", 2)}, RegValue::Of(kVarLongWord)},
        {"wide string default reads nothing", RegValue::Of(kVarOleStr), {REG_SZ, TextBytes("7", 2)}, RegValue::Of(kVarOleStr)},
    };
    // Keeps the key in place until all cases are read.
    ScopedRegistryValues values(HKEY_LOCAL_MACHINE, kKey);
    for (const ReadCase& c : cases) {
        Store(values, c.what, c.stored);
        EXPECT_EQ(ReadRegValue(kLocalMachine, kKey, c.what, c.defaultValue), c.expected) << c.what;
    }
}

TEST(ReadRegValue, MissingKeyOrValueGivesTheDefaultAndCreatesNothing) {
    // One default for each of several kinds, with two strings, so that a result made from the kind
    // alone would not pass for the default itself.
    const RegValue defaults[] = {RegValue::String(""), RegValue::String("fallback"), RegValue::Integer(42),
                                 RegValue::Boolean(true), RegValue::Double(0.5), RegValue::Of(kVarNull)};
    const std::string missingKey = kKey + "\\Missing";
    ScopedRegistryValues values(HKEY_LOCAL_MACHINE, kKey);
    for (const RegValue& d : defaults) {
        // The first read fails at the key, the second at the value; both must return the default
        // without an error.
        EXPECT_EQ(ReadRegValue(kLocalMachine, missingKey, "InstallPath", d), d);
        EXPECT_EQ(ReadRegValue(kLocalMachine, kKey, "NoSuchValue", d), d);
    }
    EXPECT_FALSE(test::KeyExists(HKEY_LOCAL_MACHINE, missingKey));
    // Asks for the 64-bit view by name, because Windows keeps separate 32-bit and 64-bit copies of
    // Software and a stray key could sit in either.
    EXPECT_FALSE(test::KeyExists(HKEY_LOCAL_MACHINE, missingKey, KEY_WOW64_64KEY));
}

// Here name is a real part of the result: it must turn up inside the message in place of %s.
struct ErrorCase {
    const char* name;
    RegValue defaultValue;
    Stored stored;
    const char* message;
};

TEST(ReadRegValue, WrongTypeOrSizeRaisesARegistryErrorNamingTheValue) {
    // The ü is written as the single byte FC, so the comparison doesn't depend on how the source
    // file is encoded. A hex escape runs on over every hex digit after it; r and l are none, so it
    // ends where it should.
    const char* tooBig = "Fehler beim Holen der Daten f\xFCr '%s'";
    const char* badType = "Ung\xFCltiger Datentyp f\xFCr '%s'";
    // Integer and boolean defaults have room for 4 bytes, double, single, currency and date for 8,
    // and going over is reported before the type is looked at. A REG_QWORD of 8 bytes is thus too
    // big for a boolean, but for currency it fits and fails on its type. Strings have no size
    // error here, only wrong types.
    const ErrorCase cases[] = {
        {"Pfad", RegValue::String(""), {REG_DWORD, BytesOf<DWORD>(1)}, badType},
        {"bin", RegValue::String(""), {REG_BINARY, TextBytes("abc", 3)}, badType},
        {"multi", RegValue::String(""), {REG_MULTI_SZ, TextBytes("a\0b\0", 5)}, badType},
        {"short text", RegValue::Integer(0), {REG_SZ, TextBytes("12", 3)}, badType},
        {"long text", RegValue::Integer(0), {REG_SZ, TextBytes("hello", 6)}, tooBig},
        {"eight bytes", RegValue::Of(kVarByte), {REG_BINARY, BytesOf(1.0)}, tooBig},
        {"qword", RegValue::Boolean(false), {REG_QWORD, BytesOf<std::int64_t>(1)}, tooBig},
        {"bool binary", RegValue::Boolean(false), {REG_BINARY, BytesOf<DWORD>(1)}, badType},
        {"double dword", RegValue::Double(0), {REG_DWORD, BytesOf<DWORD>(1)}, badType},
        {"four binary bytes", RegValue::Of(kVarSingle), {REG_BINARY, BytesOf<DWORD>(1)}, badType},
        {"nine binary bytes", RegValue::Double(0), {REG_BINARY, TextBytes("123456789", 9)}, tooBig},
        {"currency qword", RegValue::Currency(0), {REG_QWORD, BytesOf<std::int64_t>(1)}, badType},
        {"date text", RegValue::Date(0), {REG_SZ, TextBytes("30.12.1899", 11)}, tooBig},
    };
    ScopedRegistryValues values(HKEY_LOCAL_MACHINE, kKey);
    for (const ErrorCase& c : cases) {
        Store(values, c.name, c.stored);
        std::string expected = c.message;
        // The two characters of %s give way to the name, so the "bin" case expects 'bin' in quotes
        // at the end.
        expected.replace(expected.find("%s"), 2, c.name);
        try {
            ReadRegValue(kLocalMachine, kKey, c.name, c.defaultValue);
            // Without this line a read that raises nothing would pass unnoticed. Exceptions of
            // other types are not caught here and end the test.
            ADD_FAILURE() << c.name << ": no error";
        } catch (const ERegistryException& e) {
            EXPECT_EQ(std::string(e.what()), expected);
        }
    }
}

TEST(ReadRegValue, ReadsThe32BitView) {
    // Stays in scope to the end, so the second read has to choose between two values of the same
    // name.
    ScopedRegistryValues native(HKEY_LOCAL_MACHINE, kKey, KEY_WOW64_64KEY);
    native.SetString("InstallPath", "64-bit view");
    EXPECT_EQ(ReadRegValue(kLocalMachine, kKey, "InstallPath", RegValue::String("none")).AsString(), "none");

    // The order matters: this value must not exist before the first read, which expects "none".
    ScopedRegistryValues redirected(HKEY_LOCAL_MACHINE, kKey);
    redirected.SetString("InstallPath", "32-bit view");
    EXPECT_EQ(ReadRegValue(kLocalMachine, kKey, "InstallPath", RegValue::String("none")).AsString(), "32-bit view");
}

TEST(ReadRegValue, OnlyThePredefinedRootsCountOthersMeanCurrentUser) {
    // Both hives are filled before any read, so a wrong root gives the other text rather than the
    // default.
    ScopedRegistryValues user(HKEY_CURRENT_USER, kKey);
    user.SetString("Where", "current user");
    ScopedRegistryValues machine(HKEY_LOCAL_MACHINE, kKey);
    machine.SetString("Where", "local machine");
    // Numbers that are no predefined root, 0 and 0xFFFFFFFF among them, lead to the current user.
    // 0x80000003 is kept as asked, finds no such key and so returns "default".
    const struct {
        std::uint32_t root;
        const char* expected;
    } cases[] = {
        {kLocalMachine, "local machine"}, {kCurrentUser, "current user"},
        {0x80000003u, "default"},  // HKEY_USERS: a real root, without the test's key
        {0, "current user"},  {0x7FFFFFFFu, "current user"}, {0x80000007u, "current user"},
        {0xFFFFFFFFu, "current user"},
    };
    // The root is shown in hexadecimal on failure, as it is written in the table.
    for (const auto& c : cases)
        EXPECT_EQ(ReadRegValue(c.root, kKey, "Where", RegValue::String("default")).AsString(), c.expected)
            << std::hex << c.root;
}

TEST(RegValue, TurnsEachPayloadIntoText) {
    // The payload 12345 of a currency is in ten-thousandths, hence "1.2345". The kinds without a
    // payload, empty and null, give "" instead of an error.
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
