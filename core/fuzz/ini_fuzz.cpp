// Parses arbitrary bytes as a settings file and checks what every parse must give.
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>

#include "core/MemIniFile.h"

using kestrix::MemIniFile;

namespace {

// Values never hold a line end, so this can never be a found value.
constexpr std::string_view kFallback = "\n<fallback>\n";

// A failed check ends in abort, which the fuzzer reports as a crash. Unlike assert, it also works
// in builds that define NDEBUG.
void Require(bool condition) {
    if (!condition) std::abort();
}

// Byte 32 and everything below it count as blank, tab and NUL included. The cast keeps bytes from
// 0x80 up out: as signed chars they would be negative and pass the test.
bool IsBlank(char c) { return static_cast<unsigned char>(c) <= 32; }

void RequireClean(std::string_view s) {
    Require(s.empty() || (!IsBlank(s.front()) && !IsBlank(s.back())));
    // The explicit length of 3 keeps the NUL in the search set; a view made from the bare literal
    // would end before it.
    Require(s.find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos);
}

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + ('a' - 'A'));
    }
    return out;
}

std::string SwapCase(std::string_view s) {
    std::string out(s);
    for (char& c : out) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) c ^= 0x20;
    }
    return out;
}

// Write relies on these rules: a bare value holding "=" would be read back as a keyed entry, and
// one starting with ";" as a comment.
void CheckShape(const MemIniFile& ini) {
    for (const auto& section : ini.Sections()) {
        RequireClean(section.name);
        for (const auto& e : section.entries) {
            RequireClean(e.key);
            RequireClean(e.value);
            Require(e.key.find('=') == std::string::npos);
            if (e.hasKey) {
                Require(e.key.empty() || e.key.front() != ';');
            } else {
                Require(e.key.empty() && !e.value.empty());
                Require(e.value.find('=') == std::string::npos && e.value.front() != ';');
            }
        }
    }
}

std::string Write(const MemIniFile& ini) {
    std::string text;
    for (const auto& section : ini.Sections()) {
        text += "[" + section.name + "]\n";
        // hasKey decides, not an empty key: the entry of "=x" has an empty key and must keep its
        // "=", or it would come back as the bare line "x".
        for (const auto& e : section.entries) text += (e.hasKey ? e.key + "=" : "") + e.value + "\n";
    }
    return text;
}

bool SameContent(const MemIniFile& a, const MemIniFile& b) {
    const auto& x = a.Sections();
    const auto& y = b.Sections();
    if (x.size() != y.size()) return false;
    for (std::size_t i = 0; i < x.size(); ++i) {
        // Comparing the entry counts here keeps the index j valid for both sections below.
        if (x[i].name != y[i].name || x[i].entries.size() != y[i].entries.size()) return false;
        for (std::size_t j = 0; j < x[i].entries.size(); ++j) {
            const auto& e = x[i].entries[j];
            const auto& f = y[i].entries[j];
            if (e.key != f.key || e.value != f.value || e.hasKey != f.hasKey) return false;
        }
    }
    return true;
}

// CR LF and CR alone become LF: the parse must not notice.
std::string UnixLineEnds(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r') out += text[i];
        else if (i + 1 >= text.size() || text[i + 1] != '\n') out += '\n';
    }
    return out;
}

// What every lookup must answer, built forwards: later sections and keys overwrite.
using Expected = std::map<std::string, std::map<std::string, std::string>>;

Expected Answers(const MemIniFile& ini) {
    Expected answers;
    for (const auto& section : ini.Sections()) {
        auto& keys = answers[Lower(section.name)];
        // A repeated section name replaces the earlier section as a whole, without merging: after
        // [A] x=1 and [a] y=2, only y has an answer.
        keys.clear();
        for (const auto& e : section.entries) {
            // Bare lines have no key, so no lookup can find them and they are left out here.
            if (e.hasKey) keys[Lower(e.key)] = e.value;
        }
    }
    return answers;
}

void CheckLookup(const MemIniFile& ini, const Expected& answers, std::string_view section,
                 std::string_view key) {
    const std::string* expected = nullptr;
    if (const auto s = answers.find(Lower(section)); s != answers.end()) {
        if (const auto k = s->second.find(Lower(key)); k != s->second.end()) expected = &k->second;
    }
    const std::string got = ini.ReadString(section, key, kFallback);
    // The pointer tells a missing key from an empty value: "x=" must give an empty string, a
    // missing x the fallback.
    Require(expected ? got == *expected : got == kFallback);
}

void CheckLookups(const MemIniFile& ini, std::string_view text) {
    const Expected answers = Answers(ini);
    for (const auto& section : ini.Sections()) {
        for (const auto& e : section.entries) {
            CheckLookup(ini, answers, section.name, e.key);
            CheckLookup(ini, answers, SwapCase(section.name), SwapCase(e.key));
        }
        CheckLookup(ini, answers, section.name, "");
    }
    // Names cut from the raw input, blanks and junk included.
    for (std::size_t i = 0; i + 1 < text.size() && i < 64; i += 7) {
        // The first byte sets the length, 1 to 16, and substr shortens it at the end of the text.
        // For "A" (65) that is 2 bytes, the second of which is then the key. Without the cast a
        // negative char would give a wrong length.
        const std::string_view piece = text.substr(i, 1 + static_cast<unsigned char>(text[i]) % 16);
        CheckLookup(ini, answers, piece, piece.substr(piece.size() / 2));
        CheckLookup(ini, answers, "Misc", piece);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const MemIniFile ini = MemIniFile::Parse(text);
    CheckShape(ini);
    Require(SameContent(ini, MemIniFile::Parse(Write(ini))));
    // Cutting at the first NUL before the line ends are changed also checks that nothing behind a
    // NUL reaches the parse. Without a NUL, find gives npos and substr keeps the whole text.
    Require(SameContent(ini, MemIniFile::Parse(UnixLineEnds(text.substr(0, text.find('\0'))))));
    CheckLookups(ini, text);
    return 0;
}
