// Services over the operating system: path placeholders, launching programs and
// documents, and the media presence check.
#pragma once
#include <windows.h>
#include <string>
#include <string_view>

namespace kestrix {

// The folder of the running executable, always with a trailing backslash.
std::string ProgramFolder();

// Replaces the placeholders {cf} {app} {win} {sys} {commappdata} {commapp} {commdoc}.
std::string ExpandConstants(std::string_view text);
std::string ExpandConstant(std::string_view token);
std::string GetSystemDir();

// Starts file through the shell and returns when the started process has ended,
// processing the application's messages every 100 ms meanwhile; returns at once
// when the shell started no process.
void ExecAndWait(const std::string& verb, const std::string& file, const std::string& parameters,
                 const std::string& directory, WORD show);

// Hands file to the shell's "open" and goes on; the result is not examined.
// Null parameters/directory are passed as null pointers.
void ShellOpen(HWND owner, const char* file, const char* parameters, const char* directory, int show);

// True when the drive holds readable media; a backslash (network path) is always true.
bool DiskInDrive(char letter);

}  // namespace kestrix
