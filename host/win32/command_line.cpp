#include "host/win32/command_line.h"

// windows.h comes first.
// clang-format off
#include <windows.h>
#include <shellapi.h>
// clang-format on

#include <cwchar>
#include <memory>

namespace quillet::win32 {

std::string utf8FromUtf16(const wchar_t* text) {
    if (!text) return {};
    const int units = static_cast<int>(wcsnlen(text, kMaxArgumentUnits));
    if (units == 0) return {};
    const int bytes =
        WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text, units, nullptr, 0, nullptr, nullptr);
    if (bytes <= 0) return {};
    std::string result(static_cast<std::size_t>(bytes), '\0');
    if (WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text, units, result.data(), bytes, nullptr,
                            nullptr) != bytes)
        return {};
    return result;
}

std::vector<std::string> utf8Arguments(const wchar_t* commandLine) {
    int count = 0;
    // CommandLineToArgvW of an empty line gives the program's own path; that
    // element is dropped below like any other first element.
    std::unique_ptr<wchar_t*, decltype(&LocalFree)> list(CommandLineToArgvW(commandLine, &count), &LocalFree);
    std::vector<std::string> arguments;
    if (!list) return arguments;
    for (int i = 1; i < count; ++i) arguments.push_back(utf8FromUtf16(list.get()[i]));
    return arguments;
}

std::vector<std::string> processArguments() {
    return utf8Arguments(GetCommandLineW());
}

}  // namespace quillet::win32
