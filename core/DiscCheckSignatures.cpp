/*
 * Looks inside the programs that the settings file names for starting, for a packer's section
 * names and for signature data. CheckStartedPrograms goes through StartingKeys, looks each value
 * up with ReadSetting and then on the disc, and gives the bytes to ReadProgramImage, which works
 * on the headers alone. Values, files and images that cannot be followed are passed over without a
 * finding. Header numbers go through Read, which gives nothing past the end of the bytes.
 */
#include "core/DiscCheckSignatures.h"

#include <cstdint>
#include <set>
#include <vector>

#include "core/DiscFiles.h"

namespace kestrix::check {
namespace {

constexpr std::uintmax_t kMaxProgramSize = 256u * 1024 * 1024;
constexpr std::size_t kSecurityDirectory = 4;
constexpr std::size_t kSectionHeaderSize = 40;

// Little-endian, for sizes up to 4: bytes 0B 02 give 0x20B. Subtracting at from the size, once it
// is known to be no larger, keeps the bounds check from overflowing.
std::optional<std::uint32_t> Read(std::string_view bytes, std::size_t at, std::size_t size) {
    if (at > bytes.size() || bytes.size() - at < size) return std::nullopt;
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < size; ++i) value |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
    return value;
}

// Section names executable packers give their images, by packer.
struct PackerSection {
    const char* section;
    const char* packer;
};
constexpr PackerSection kPackerSections[] = {
    {"UPX0", "UPX"},       {"UPX1", "UPX"},         {"UPX2", "UPX"},         {".MPRESS1", "MPRESS"},
    {".MPRESS2", "MPRESS"}, {".aspack", "ASPack"},   {".adata", "ASPack"},    {".petite", "Petite"},
    {"pec1", "PECompact"}, {"pec2", "PECompact"},   {".nsp0", "NsPack"},     {".nsp1", "NsPack"},
    {".themida", "Themida"}, {".vmp0", "VMProtect"}, {".vmp1", "VMProtect"},
};

// The keys whose values the menu starts as programs, and what starts them.
struct StartedBy {
    std::string key;
    std::string button;
};

// The order decides which button a finding names when several keys start the same program: the
// first in this list.
std::vector<StartedBy> StartingKeys() {
    std::vector<StartedBy> keys = {{"SetupFile", "the Install button"},
                                   {"RegBtnFunc", "the Register button"},
                                   {"UpdateCheckerFile", "the Update button"}};
    for (int n = 1; n <= 6; ++n) keys.push_back({"SWTestLnk" + std::to_string(n), "trial button " + std::to_string(n)});
    return keys;
}

}  // namespace

std::optional<ProgramImage> ReadProgramImage(std::string_view bytes) {
    if (!bytes.starts_with("MZ")) return std::nullopt;
    const auto pe = Read(bytes, 0x3C, 4);
    if (!pe || bytes.substr(*pe, 4) != std::string_view("PE\0\0", 4)) return std::nullopt;
    const std::size_t coff = *pe + 4;
    const auto sections = Read(bytes, coff + 2, 2), optionalSize = Read(bytes, coff + 16, 2);
    const std::size_t optional = coff + 20;
    const auto magic = Read(bytes, optional, 2);
    if (!sections || !optionalSize || !magic || (*magic != 0x10b && *magic != 0x20b)) return std::nullopt;
    // The directories start 96 bytes into the optional header of a 32-bit image and 112 into that
    // of a 64-bit one (magic 0x20b); their count is the 4 bytes just before, at 92 or 108.
    const std::size_t directories = optional + (*magic == 0x20b ? 112 : 96);
    const auto directoryCount = Read(bytes, directories - 4, 4);
    if (!directoryCount || directories > optional + *optionalSize) return std::nullopt;

    ProgramImage image;
    if (*directoryCount > kSecurityDirectory) {
        // The security directory's address is a file offset, not a virtual address.
        const auto address = Read(bytes, directories + kSecurityDirectory * 8, 4);
        const auto size = Read(bytes, directories + kSecurityDirectory * 8 + 4, 4);
        // Address and size must be non-zero and the range must lie within the file; the signature
        // itself is not examined. In a file of 1000 bytes, address 900 allows a size up to 100.
        // Subtracting avoids a sum that could wrap.
        image.hasSignature = address && size && *address != 0 && *size != 0 && *address <= bytes.size() &&
                             *size <= bytes.size() - *address;
    }
    const std::size_t table = optional + *optionalSize;
    for (std::uint32_t i = 0; i < *sections && image.packer.empty(); ++i) {
        const std::size_t at = table + i * kSectionHeaderSize;
        // A section table cut off before a packer is found makes the whole result nothing, so the
        // signature is not judged either.
        if (at + 8 > bytes.size()) return std::nullopt;
        std::string_view name = bytes.substr(at, 8);
        name = name.substr(0, name.find('\0'));
        for (const PackerSection& known : kPackerSections)
            if (name == known.section) {
                image.packer = known.packer;
                image.packerSection = std::string(name);
                break;
            }
    }
    return image;
}

void CheckStartedPrograms(const DiscFiles& disc, Report& report) {
    std::set<std::string> seen;
    for (const StartedBy& started : StartingKeys()) {
        const std::optional<std::string> value = ReadSetting(disc, "Misc", started.key);
        // Placeholders and absolute paths name the customer's machine; the setting's
        // own checks tell about those and about files missing from the disc.
        if (!value || value->empty() || value->find('{') != std::string::npos) continue;
        const std::optional<DiscEntry> program = disc.Find(*value);
        // Keyed by the path Find returns, so values that lead to the same path count once. The
        // path is entered before the file is read, so an unreadable program is not tried again for
        // a later key.
        if (!program || program->folder || !seen.insert(program->path).second) continue;
        const std::optional<std::string> bytes = disc.Read(*program, kMaxProgramSize);
        if (!bytes) continue;
        const std::optional<ProgramImage> image = ReadProgramImage(*bytes);
        if (!image) continue;
        if (!image->packer.empty())
            report.findings.push_back(
                {program->path, 0, Level::Warning,
                 "packed by " + image->packer + " (section " + image->packerSection + "), started by " +
                     started.button + ": virus scanners and SmartScreen often distrust packed programs; "
                                      "ship it unpacked and signed"});
        if (!image->hasSignature)
            report.findings.push_back(
                {program->path, 0, Level::Note,
                 "has no Authenticode signature, started by " + started.button +
                     ": SmartScreen may warn customers before it runs; sign it (the guide's section on signing)"});
    }
}

}  // namespace kestrix::check
