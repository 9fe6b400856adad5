// The programs the menu starts from the disc (the setup, the registration, the
// trial programs, the update checker) as Windows' reputation check sees them before
// they run: a program without an Authenticode signature gets a note, one packed by
// an executable packer a warning.
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "core/DiscCheck.h"

namespace kestrix::check {

// What the checker reads of a Windows program's headers.
struct ProgramImage {
    bool hasSignature = false;  // the security directory names data inside the file
    std::string packer;         // the packer its section names tell ("UPX"), or ""
    std::string packerSection;  // the first section name that told it
};

// The headers of a PE image (32- or 64-bit); nothing for bytes that are none.
std::optional<ProgramImage> ReadProgramImage(std::string_view bytes);

// Adds the findings for the programs the disc's settings file names on the disc.
void CheckStartedPrograms(const DiscFiles& disc, Report& report);

}  // namespace kestrix::check
