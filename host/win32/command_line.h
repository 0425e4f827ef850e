#pragma once

#include <string>
#include <vector>

namespace quillet::win32 {

// No more UTF-16 units of one argument than this are converted (the longest
// command line Windows passes to a process).
inline constexpr std::size_t kMaxArgumentUnits = 32767;

// UTF-8 form of a UTF-16 string, looking at no more than kMaxArgumentUnits
// units of it; empty when the units are not valid UTF-16 (a lone surrogate).
std::string utf8FromUtf16(const wchar_t* text);

// The arguments of a command line split by the shell's rules
// (CommandLineToArgvW), without the program's own path, each in UTF-8.
std::vector<std::string> utf8Arguments(const wchar_t* commandLine);

// The arguments of the running process (GetCommandLineW).
std::vector<std::string> processArguments();

}  // namespace quillet::win32
