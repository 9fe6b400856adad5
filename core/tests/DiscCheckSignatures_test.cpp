// The checker's view of the programs the menu starts: signed, unsigned and packed
// images, 32- and 64-bit, and which settings' programs it looks at.
#include "core/DiscCheckSignatures.h"

#include <gtest/gtest.h>

#include "core/DiscFiles.h"

namespace kestrix::check {
namespace {

// Writes the low `size` bytes of `value` lowest byte first, the order PE headers use: 0x80 in 4
// bytes at 0x3C becomes 80 00 00 00. It overwrites in place, so `image` must already reach `at +
// size`, and `size` must not exceed 4, the width of `value`.
void Put(std::string& image, std::size_t at, std::uint32_t value, std::size_t size) {
    for (std::size_t i = 0; i < size; ++i) image[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

// A PE image as a linker lays it out, reduced to what the checker reads: the DOS
// header's pointer, the COFF header, the optional header's magic and data
// directories, the section table, and a signature blob at the end when signed.
std::string MakeImage(bool pe32plus, bool withSignature, std::vector<std::string> sections) {
    constexpr std::size_t kPe = 0x80;
    const std::size_t optionalSize = pe32plus ? 240 : 224;
    // 24 is the 4-byte PE mark plus the 20-byte COFF header. The section table therefore starts at
    // 128 + 24 + 224 = 376 in a 32-bit image and at 392 in a 64-bit one.
    const std::size_t table = kPe + 24 + optionalSize;
    std::string image(table + sections.size() * 40 + 0x200, '\0');
    image[0] = 'M', image[1] = 'Z';
    Put(image, 0x3C, kPe, 4);
    // The length is given because the literal's zero bytes would otherwise end the string after
    // "PE".
    image.replace(kPe, 4, std::string("PE\0\0", 4));
    Put(image, kPe + 4, pe32plus ? 0x8664 : 0x14c, 2);
    Put(image, kPe + 6, static_cast<std::uint32_t>(sections.size()), 2);
    Put(image, kPe + 20, static_cast<std::uint32_t>(optionalSize), 2);
    const std::size_t optional = kPe + 24;
    Put(image, optional, pe32plus ? 0x20b : 0x10b, 2);
    // The two optional header sizes follow from this offset: 96 or 112 bytes, then 16 directories
    // of 8 bytes, give 224 or 240. The directory count sits in the 4 bytes just before.
    const std::size_t directories = optional + (pe32plus ? 112 : 96);
    Put(image, directories - 4, 16, 4);
    // A name fills the first 8 of an entry's 40 bytes, with zeros behind a shorter one; `.MPRESS1`
    // takes all 8. Replacing as many bytes as the name has keeps later offsets in place.
    for (std::size_t i = 0; i < sections.size(); ++i) image.replace(table + i * 40, sections[i].size(), sections[i]);
    if (withSignature) {
        // Taken before the blob is appended, so it is the offset of its first byte. Directory 4,
        // the certificate table, holds a file offset and a size, unlike the other directories,
        // which hold memory addresses.
        const std::size_t blob = image.size();
        image += std::string(0x100, 'S');
        Put(image, directories + 4 * 8, static_cast<std::uint32_t>(blob), 4);
        Put(image, directories + 4 * 8 + 4, 0x100, 4);
    }
    return image;
}

TEST(ProgramImage, SignatureAndPackerFromTheHeaders) {
    const struct {
        const char* name;
        std::string bytes;
        bool pe;
        bool signature;
        const char* packer;
    } cases[] = {
        {"unsigned 32-bit", MakeImage(false, false, {".text", ".data"}), true, false, ""},
        {"signed 32-bit", MakeImage(false, true, {".text"}), true, true, ""},
        {"signed 64-bit", MakeImage(true, true, {".text", ".rsrc"}), true, true, ""},
        {"UPX packed", MakeImage(false, false, {"UPX0", "UPX1", ".rsrc"}), true, false, "UPX"},
        {"MPRESS packed, signed", MakeImage(true, true, {".MPRESS1", ".MPRESS2"}), true, true, "MPRESS"},
        {"a section merely like a packer's", MakeImage(false, false, {"UPX", ".upx0"}), true, false, ""},
        {"no PE header", std::string("MZ stand-in for a program"), false, false, ""},
        {"not a program", std::string("%PDF-1.4"), false, false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<ProgramImage> image = ReadProgramImage(c.bytes);
        ASSERT_EQ(image.has_value(), c.pe);
        if (!image) continue;
        EXPECT_EQ(image->hasSignature, c.signature);
        EXPECT_EQ(image->packer, c.packer);
    }
}

TEST(ProgramImage, ASignatureDirectoryPointingPastTheEndCountsAsNone) {
    std::string image = MakeImage(false, true, {".text"});
    // The image shrinks from 1184 to 1056 bytes, while its directory still claims 928 to 1184.
    image.resize(image.size() - 0x80);  // cut off half-way through the signature
    ASSERT_TRUE(ReadProgramImage(image));
    EXPECT_FALSE(ReadProgramImage(image)->hasSignature);
    // 0x90 ends inside the COFF header, before the optional header's size at 0x94.
    EXPECT_FALSE(ReadProgramImage(image.substr(0, 0x90))) << "headers cut off are no image";
}

TEST(StartedPrograms, EachProgramOnTheDiscThatTheMenuStartsIsLookedAt) {
    MemoryDisc disc;
    disc.AddFile("Kestrix.ini",
                 "[Misc]\nSetupFile=setup.exe\nRegBtnFunc=tools\\reg.exe\nUpdateCheckerFile={app}\\upd.exe\n"
                 "SWTestLnk1=trial\\one.exe\nSWTestLnk2=trial\\ONE.exe\nSWTestLnk3=trial\\two.exe\n"
                 "SWTestLnk4=https://example.com/x.exe\nShopLnk=shop.exe\n");
    disc.AddFile("setup.exe", MakeImage(false, false, {".text"}));
    disc.AddFile("tools/reg.exe", MakeImage(false, true, {".text"}));
    disc.AddFile("trial/one.exe", MakeImage(false, false, {"UPX0", "UPX1"}));
    // Has the MZ mark but no PE header, so there is nothing to judge as signed or packed.
    disc.AddFile("trial/two.exe", "MZ stand-in");
    disc.AddFile("shop.exe", MakeImage(false, false, {".text"}));
    Report report;
    CheckStartedPrograms(disc, report);
    std::vector<std::string> got;
    // Each finding becomes one string, such as "setup.exe note smartscreen", so that the
    // comparison below covers file, level, order and number at once.
    for (const Finding& f : report.findings)
        got.push_back(f.file + " " + LevelName(f.level) + (f.message.find("SmartScreen") != std::string::npos ? " smartscreen" : ""));
    EXPECT_EQ(got, (std::vector<std::string>{"setup.exe note smartscreen", "trial/one.exe warning smartscreen",
                                             "trial/one.exe note smartscreen"}))
        << "signed reg.exe, the placeholder, the address, a stand-in, a program twice and the shop's link give nothing more";
    EXPECT_NE(report.findings[1].message.find("UPX"), std::string::npos);
}

}  // namespace
}  // namespace kestrix::check
