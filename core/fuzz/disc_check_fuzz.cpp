// The disc checker on any settings text, with a small disc in memory for the files
// it names: it must answer without fault, point only at lines the file has, speak
// valid UTF-8 whatever bytes it quotes, and say the same twice. (It reads the
// settings with the menu's own line splitter: ini_lines_fuzz.)
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/DiscCheck.h"
#include "core/DiscFiles.h"
#include "core/SettingsText.h"
#include "core/TextEncoding.h"
#include "core/TextRules.h"

using namespace kestrix;

namespace {

void Require(bool condition) {
    if (!condition) std::abort();
}

// A JPEG header of the given size that the menu's checks pass.
std::string Jpeg(int width, int height) {
    std::string b = "\xFF\xD8\xFF\xC0";
    b += std::string("\x00\x11\x08", 3);
    b += static_cast<char>(height >> 8);
    b += static_cast<char>(height & 0xFF);
    b += static_cast<char>(width >> 8);
    b += static_cast<char>(width & 0xFF);
    b += std::string("\x03\x01\x22\x00\x02\x11\x01\x03\x11\x01", 10);
    b += std::string("\xFF\xDA\x00\x08\x01\x01\x00\x00\x3F\x00", 10);
    return b + "\xFF\xD9";
}

const MemoryDisc& Disc() {
    static const MemoryDisc disc = [] {
        MemoryDisc d;
        d.AddFile("Kestrix.exe", "MZ");
        d.AddFile("setup.exe", "MZ");
        d.AddFile("autorun.inf", "[autorun]\r\nopen=Kestrix.exe\r\nicon=Kestrix.exe,0\r\n");
        for (const char* name : {"product.jpg", "registry.jpg", "prgtest.jpg", "support.jpg", "gazetta.jpg",
                                 "newsletter.jpg", "support_forum.jpg", "update_checker.jpg"})
            d.AddFile(std::string("pictures/") + name, Jpeg(414, 404));
        d.AddFile("pictures/shop.jpg", Jpeg(800, 600));
        d.AddFile("trial/trial1.jpg", Jpeg(64, 48));
        d.AddFile("trial/trial2.bmp", "BM broken");
        d.AddUnreadable("trial/trial3.jpg");
        d.AddFile("trial/Notes/Setup.exe", "MZ");
        d.AddFolder("programs");
        return d;
    }();
    return disc;
}

int LineCount(std::string_view text) {
    int lines = 1;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (text[i] == '\n' || (text[i] == '\r' && (i + 1 >= text.size() || text[i + 1] != '\n'))) ++lines;
    return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::string text = SettingsText(bytes);

    const check::Report report = check::CheckSettingsText(bytes, Disc());
    const int lines = LineCount(text);
    for (const check::Finding& finding : report.findings) {
        Require(!finding.file.empty() && !finding.message.empty());
        Require(finding.line >= 0 && finding.line <= lines);
        Require(IsValidUtf8(finding.message));
    }
    const std::string json = check::FindingsToJson(report.findings, "disc/");
    for (const char c : json) Require(static_cast<unsigned char>(c) >= 0x20 || c == '\n');

    const check::Report again = check::CheckSettingsText(bytes, Disc());
    Require(again.findings.size() == report.findings.size());
    for (std::size_t i = 0; i < again.findings.size(); ++i)
        Require(again.findings[i].message == report.findings[i].message && again.findings[i].line == report.findings[i].line);
    return 0;
}
