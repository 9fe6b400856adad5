// The program's own sources against the settings catalogue: every key the menu
// looks up, in whatever way the call is written, is a key of the catalogue.
#include "core/SettingsCatalog.h"
#include "core/tests/SourceTree.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace kestrix::catalog {
namespace {

namespace fs = std::filesystem;

using test::kSource;
using test::ReadFile;

// A rough C++ tokenizer: enough to find calls and their arguments.
struct Token {
    enum Kind { Identifier, String, Other } kind;
    std::string text;  // a string literal without its quotes and escapes undone
    int line;
};

std::vector<Token> Tokenize(const std::string& source) {
    std::vector<Token> tokens;
    int line = 1;
    for (std::size_t i = 0; i < source.size();) {
        const char c = source[i];
        if (c == '\n') ++line;
        if (source.compare(i, 2, "//") == 0) {
            i = source.find('\n', i);
            if (i == std::string::npos) break;
            continue;
        }
        if (source.compare(i, 2, "/*") == 0) {
            const std::size_t end = source.find("*/", i + 2);
            line += static_cast<int>(std::count(source.begin() + static_cast<long>(i),
                                                source.begin() + static_cast<long>(std::min(end, source.size())), '\n'));
            i = end == std::string::npos ? source.size() : end + 2;
            continue;
        }
        if (c == '"' || c == '\'') {
            std::string text;
            std::size_t j = i + 1;
            for (; j < source.size() && source[j] != c; ++j) {
                if (source[j] == '\\' && j + 1 < source.size()) ++j;
                text += source[j];
            }
            if (c == '"') tokens.push_back({Token::String, text, line});
            i = j + 1;
            continue;
        }
        if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') {
            std::size_t j = i;
            while (j < source.size() && (std::isalnum(static_cast<unsigned char>(source[j])) || source[j] == '_')) ++j;
            tokens.push_back({Token::Identifier, source.substr(i, j - i), line});
            i = j;
            continue;
        }
        if (!std::isspace(static_cast<unsigned char>(c))) tokens.push_back({Token::Other, std::string(1, c), line});
        ++i;
    }
    return tokens;
}

struct SourceFile {
    std::string path;
    std::vector<Token> tokens;
};

// The arguments of the call whose "(" is at open: token ranges [begin, end).
std::vector<std::pair<std::size_t, std::size_t>> Arguments(const std::vector<Token>& t, std::size_t open) {
    std::vector<std::pair<std::size_t, std::size_t>> args;
    int depth = 0;
    std::size_t start = open + 1;
    for (std::size_t i = open; i < t.size(); ++i) {
        const std::string& s = t[i].text;
        if (t[i].kind != Token::Other) continue;
        if (s == "(" || s == "{" || s == "[") ++depth;
        if (s == ")" || s == "}" || s == "]") {
            if (--depth == 0) {
                if (i > start) args.emplace_back(start, i);
                return args;
            }
        }
        if (s == "," && depth == 1) {
            args.emplace_back(start, i);
            start = i + 1;
        }
    }
    return args;
}

// "const char* key", "std::string_view key": a parameter in a declaration, not an
// argument of a call.
bool IsParameterDeclaration(const std::vector<Token>& t, std::pair<std::size_t, std::size_t> arg) {
    if (arg.second - arg.first < 2 || t[arg.second - 1].kind != Token::Identifier) return false;
    const Token& before = t[arg.second - 2];
    return before.kind == Token::Identifier || before.text == "*" || before.text == "&" || before.text == ">";
}

// What the scan found the program looking up.
struct Lookups {
    std::set<std::string> keys;      // [Misc] keys looked up as written
    std::set<std::string> families;  // stems of keys built with a slot number
    std::set<std::string> startup;   // keys read before the settings, with the profile reader
    std::vector<std::string> unresolved;
};

class Scan {
public:
    explicit Scan(std::vector<SourceFile> files) : files_(std::move(files)) {
        for (const SourceFile& file : files_) {
            const auto& t = file.tokens;
            for (std::size_t i = 0; i + 1 < t.size(); ++i) {
                if (t[i].kind != Token::Identifier || t[i + 1].text != "(") continue;
                const auto args = Arguments(t, i + 1);
                if (args.empty() || IsParameterDeclaration(t, args.back())) continue;
                if (t[i].text == "GetMiscText" && args.size() == 1) {
                    Follow(file, args[0], found_.keys, 0);
                } else if (t[i].text.starts_with("GetPrivateProfileString") && args.size() >= 2 &&
                           t[args[0].first].kind == Token::String && t[args[0].first].text == "Misc") {
                    Follow(file, args[1], found_.startup, 0);
                } else if (t[i].text == "ReadStartupSwitch" && args.size() == 2) {
                    // The same first-occurrence read from the decoded settings file.
                    Follow(file, args[1], found_.startup, 0);
                }
            }
        }
    }
    const Lookups& Found() const { return found_; }

private:
    std::string Where(const SourceFile& file, std::size_t token) const {
        return file.path + ":" + std::to_string(file.tokens[token].line);
    }

    // Resolves one argument that names a key: a literal, a key built from a family
    // literal and a number, or a parameter of the enclosing function, followed to
    // that function's calls.
    void Follow(const SourceFile& file, std::pair<std::size_t, std::size_t> arg, std::set<std::string>& into,
                int depth) {
        const auto& t = file.tokens;
        const std::size_t first = arg.first;
        if (arg.second - first == 1 && t[first].kind == Token::String) {
            into.insert(t[first].text);
            return;
        }
        // family + number: F("Stem", n), possibly followed by .c_str()
        if (t[first].kind == Token::Identifier && first + 2 < arg.second && t[first + 1].text == "(" &&
            t[first + 2].kind == Token::String && first + 3 < arg.second && t[first + 3].text == ",") {
            found_.families.insert(t[first + 2].text);
            return;
        }
        // "Stem" + std::to_string(n)
        if (t[first].kind == Token::String && first + 1 < arg.second && t[first + 1].text == "+") {
            found_.families.insert(t[first].text);
            return;
        }
        if (t[first].kind == Token::Identifier && depth < 3) {
            const std::string name = t[first].text;
            const bool plain = arg.second - first == 1 ||
                               (arg.second - first == 5 && t[first + 1].text == "." && t[first + 2].text == "c_str");
            if (plain && FollowParameter(file, first, name, into, depth)) return;
        }
        found_.unresolved.push_back(Where(file, first));
    }

    // name is a parameter of the function or lambda around token at, or the
    // variable of a range-for over a braced list of literals.
    bool FollowParameter(const SourceFile& file, std::size_t at, const std::string& name, std::set<std::string>& into,
                         int depth) {
        const auto& t = file.tokens;
        for (std::size_t i = at; i-- > 0;) {
            if (t[i].text != "(" || i == 0) continue;
            const auto params = Arguments(t, i);
            if (params.empty() || params.back().second >= at) continue;
            // range-for: for (T name : { "A", "B" })
            if (t[i - 1].text == "for") {
                for (const auto& p : params) {
                    for (std::size_t k = p.first; k + 1 < p.second; ++k) {
                        if (t[k].text != name || t[k + 1].text != ":") continue;
                        bool any = false;
                        for (std::size_t m = k + 2; m < p.second; ++m)
                            if (t[m].kind == Token::String) into.insert(t[m].text), any = true;
                        return any;
                    }
                }
                continue;
            }
            for (std::size_t index = 0; index < params.size(); ++index) {
                const auto [b, e] = params[index];
                if (e == 0 || t[e - 1].text != name) continue;
                // The function's name, or the name a lambda is stored under.
                std::size_t n = i - 1;
                if (t[n].text == "]") {
                    while (n > 0 && t[n].text != "[") --n;
                    if (n < 2 || t[n - 1].text != "=") return false;
                    n -= 2;
                }
                if (t[n].kind != Token::Identifier) return false;
                const std::string function = t[n].text;
                bool called = false;
                for (const SourceFile& other : files_) {
                    const auto& u = other.tokens;
                    for (std::size_t j = 0; j + 1 < u.size(); ++j) {
                        if (u[j].text != function || u[j + 1].text != "(" || (&other == &file && j == n)) continue;
                        const auto args = Arguments(u, j + 1);
                        if (args.size() != params.size()) continue;
                        if (IsParameterDeclaration(u, args[index])) continue;
                        Follow(other, args[index], into, depth + 1);
                        called = true;
                    }
                }
                return called;
            }
        }
        return false;
    }

    std::vector<SourceFile> files_;
    Lookups found_;
};

// The Windows side: every C++ file outside the core, the tests, the sample and the tools.
std::vector<SourceFile> ProgramSources() {
    const std::set<std::string> skipped{"core", "tests", "sample", "tools", "build", "docs", "scripts", "cmake"};
    std::vector<SourceFile> files;
    for (auto it = fs::recursive_directory_iterator(kSource); it != fs::recursive_directory_iterator(); ++it) {
        const std::string name = it->path().filename().string();
        if (it->is_directory() && (name.starts_with(".") || (it.depth() == 0 && skipped.contains(name)))) {
            it.disable_recursion_pending();
            continue;
        }
        const std::string extension = it->path().extension().string();
        if (!it->is_regular_file() || (extension != ".cpp" && extension != ".h")) continue;
        files.push_back({fs::relative(it->path(), kSource).string(), Tokenize(ReadFile(it->path()))});
    }
    return files;
}

TEST(ProgramSources, LookUpOnlyKeysOfTheCatalogue) {
    const std::vector<SourceFile> files = ProgramSources();
    ASSERT_FALSE(files.empty()) << "no program sources under " << kSource;
    const Scan scan(files);
    const Lookups& found = scan.Found();
    // A scan that finds nothing proves nothing: a rename must not make this pass.
    ASSERT_FALSE(found.keys.empty()) << "no GetMiscText(\"...\") lookup found in the program's sources";
    ASSERT_FALSE(found.families.empty()) << "no trial key built from a family and a slot number found";
    ASSERT_FALSE(found.startup.empty()) << "no start-up read of [Misc] found";
    EXPECT_TRUE(found.unresolved.empty()) << "lookups the scan cannot follow (extend it): "
                                          << ::testing::PrintToString(found.unresolved);

    for (const std::string& key : found.keys)
        EXPECT_NE(FindMiscKey(key), nullptr) << "the program looks up `" << key << "`, which the catalogue lacks";
    for (const std::string& key : found.startup) {
        const MiscKey* entry = FindMiscKey(key);
        ASSERT_NE(entry, nullptr) << "the start-up reads `" << key << "`, which the catalogue lacks";
        EXPECT_TRUE(entry->readAtStartup) << key;
    }
    for (const std::string& stem : found.families) {
        const MiscKey* entry = FindMiscKey(stem + "1");
        EXPECT_TRUE(entry && entry->slots == kTrialSlots && entry->name == stem)
            << "the program builds keys from `" << stem << "`, which is no family of the catalogue";
    }

    // And the other way: a key of the catalogue that nothing reads any more is stale.
    for (const MiscKey& key : MiscKeys()) {
        const std::string name(key.name);
        const bool read = key.slots ? found.families.contains(name)
                          : key.readAtStartup ? found.startup.contains(name)
                                              : found.keys.contains(name);
        EXPECT_TRUE(read) << "the catalogue lists `" << name << "`, but the scan found no lookup of it";
    }
}

TEST(ProgramSources, ScanFollowsTheWaysKeysAreWritten) {
    // The forms the screens use today, and one that a rename could bring.
    const std::vector<SourceFile> files{
        {"a.cpp", Tokenize(R"(
            void Feedback(Label& l, const char* infoKey, int n) { l.Set(GetMiscText(infoKey)); }
            void Enter() { Feedback(info, "GAZETTA", 1); }
            std::string SlotKey(const char* family, int n) { return family + std::to_string(n); }
            void Slot(int n) { GetMiscText(SlotKey("SWTestBtn", n)); Feedback(info, SlotKey("InfoTXT", n).c_str(), n); }
            void Start() {
                const auto read = [&path](const char* key) { ::GetPrivateProfileStringA("Misc", key, "0", v, 9, p); };
                read("ShowUpdate");
                for (const char* key : {"CatalogLnk", "NewsLnk"}) Open(GetMiscText(key));
                GetMiscText("ShopLnk" /* a remark */);  // GetMiscText("NotAKey")
                GetMiscText("UpdateChecker" "File");
            }
        )")}};
    const Lookups found = Scan(files).Found();
    EXPECT_EQ(found.keys, (std::set<std::string>{"GAZETTA", "CatalogLnk", "NewsLnk", "ShopLnk"}));
    EXPECT_EQ(found.families, (std::set<std::string>{"SWTestBtn", "InfoTXT"}));
    EXPECT_EQ(found.startup, (std::set<std::string>{"ShowUpdate"}));
    // Adjacent literals are one string to the compiler; the scan says it cannot follow them.
    EXPECT_EQ(found.unresolved.size(), 1u);
}

}  // namespace
}  // namespace kestrix::catalog
