// The Windows pieces of the host, cross-compiled and run under Wine (or on
// Windows). A plain program: each check that fails prints one line, and the
// exit code is the number of failures. Calls that Wine only stubs (attaching
// to a parent's console, per-monitor DPI awareness, the DWM title-bar
// attribute) are answered through the injectable call tables, one case per
// result those calls can give.
//
// run_under_wine.sh passes the arguments listed in kPassedArguments.
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/win32/command_line.h"
#include "host/win32/console.h"
#include "host/win32/dpi_awareness.h"
#include "host/win32/title_bar_theme.h"
#include "host/win32/window_geometry.h"

namespace {

using namespace quillet::win32;

// Count of failed checks, which main returns as the exit code.
int failures = 0;

// Prints one line per failed check and keeps going, so one run reports every failure.
void check(bool ok, const std::string& what) {
    if (ok) return;
    ++failures;
    std::printf("FAILED: %s\n", what.c_str());
}

// Copies the UTF-8 bytes of a u8 literal into a std::string, the type the functions under test
// return.
std::string utf8(std::u8string_view text) {
    return std::string(text.begin(), text.end());
}

// Each part is quoted and followed by a space, e.g. {"a","b"} gives ["a" "b" ].
std::string join(const std::vector<std::string>& parts) {
    std::string out = "[";
    for (const auto& part : parts) out += "\"" + part + "\" ";
    return out + "]";
}

// The arguments the runner gives this program: a path with spaces, names in
// Cyrillic, Japanese and Arabic, and characters outside the basic plane.
const std::vector<std::string> kPassedArguments = {
    utf8(u8"C:\\My Files\\Договор аренды.pdf"),
    utf8(u8"契約書.pdf"),
    utf8(u8"عقد"),
    utf8(u8"\U0001F600\U0001D11E\U00020000"),
};

// Each case is a whole command line; the program name at its start never appears among the
// results.
void commandLineArguments() {
    struct Case {
        const char* what;
        std::wstring commandLine;
        std::vector<std::string> expected;
    };
    // The lone high surrogate sits inside the first argument, between X and Y.
    const std::wstring loneSurrogate = std::wstring(L"app X") + wchar_t(0xD800) + L"Y next";
    const std::wstring lowFirst = std::wstring(L"app ") + wchar_t(0xDC00) + wchar_t(0xD800);
    const Case cases[] = {
        {"program path only", L"quillet_app.exe", {}},
        {"quoted program path and a quoted file with spaces",
         L"\"C:\\Program Files\\Quillet\\quillet_app.exe\" \"C:\\My Files\\lease agreement.pdf\"",
         {"C:\\My Files\\lease agreement.pdf"}},
        {"non-Latin",
         L"app \x0414\x043E\x0433\x043E\x0432\x043E\x0440 \x5951\x7D04 \x0639\x0642\x062F",
         {utf8(u8"Договор"), utf8(u8"契約"), utf8(u8"عقد")}},
        {"astral characters as surrogate pairs",
         L"app \xD83D\xDE00 x\xD834\xDD1Ey",
         {utf8(u8"\U0001F600"), utf8(u8"x\U0001D11Ey")}},
        {"shell quoting rules", L"app \"a b\" \"\" c\\\"d \\\\\"e f\"", {"a b", "", "c\"d", "\\e f"}},
        {"a lone surrogate empties only its own argument", loneSurrogate, {"", "next"}},
        {"a low surrogate before a high one", lowFirst, {""}},
    };
    for (const auto& c : cases) {
        const auto got = utf8Arguments(c.commandLine.c_str());
        check(got == c.expected, std::string("arguments, ") + c.what + ": got " + join(got));
    }

    // A null pointer is accepted and gives an empty string.
    check(utf8FromUtf16(nullptr).empty(), "no text converts to empty");
    // kMaxArgumentUnits + 1000 units go in, and exactly kMaxArgumentUnits of them come out.
    const std::wstring longArgument(kMaxArgumentUnits + 1000, L'a');
    check(utf8FromUtf16(longArgument.c_str()) == std::string(kMaxArgumentUnits, 'a'),
          "only the first 32,767 units of an argument are converted");
    // The limit falls between the halves of a pair: what is looked at is invalid.
    const std::wstring splitPair = std::wstring(kMaxArgumentUnits - 1, L'a') + L"\xD83D\xDE00";
    // The whole argument is dropped, not only the stray half.
    check(utf8FromUtf16(splitPair.c_str()).empty(), "a pair cut by the limit converts to empty");

    // These come from the real process, so they match only when it was started with the arguments
    // of kPassedArguments.
    const auto passed = processArguments();
    check(passed == kPassedArguments, "the process's own arguments arrive in UTF-8: got " + join(passed));
}

// One situation the console start-up meets, and the calls it should make.
struct ConsoleCase {
    const char* what;
    bool attached;
    // The error attachToParent reports when it fails; it decides between owning a console already
    // and asking about a debugger.
    unsigned long attachError;
    bool debugger;
    bool allocated;
    // Only stdout can be marked as already having a handle, as when it is redirected; stderr never
    // is.
    bool stdoutHasHandle;
    // Whether reopenOnConsole succeeds for each stream. In these cases a failed reopen is followed
    // by a dup onto descriptor 1 for stdout or 2 for stderr.
    bool reopenStdout;
    bool reopenStderr;
    ConsoleOutcome expected;
    // The logged calls in order. streamHasHandle is asked but never logged.
    std::vector<std::string> calls;
};

// Stand-ins for the system calls that answer as `c` says and write each call into `log`.
ConsoleCalls recordingCalls(const ConsoleCase& c, std::vector<std::string>& log) {
    auto name = [](std::FILE* stream) { return std::string(stream == stdout ? "stdout" : "stderr"); };
    ConsoleCalls calls;
    // Each lambda holds references to c and log, so the returned calls must be used only while
    // both are alive, as consoleRules does within one loop pass.
    calls.attachToParent = [&c, &log](unsigned long& error) {
        log.push_back("attach");
        error = c.attachError;
        return c.attached;
    };
    calls.debuggerPresent = [&c, &log] {
        log.push_back("debugger");
        return c.debugger;
    };
    calls.allocateConsole = [&c, &log] {
        log.push_back("alloc");
        return c.allocated;
    };
    // Not logged, and true only for stdout when the case says it is redirected.
    calls.streamHasHandle = [&c](std::FILE* stream) { return stream == stdout && c.stdoutHasHandle; };
    calls.reopenOnConsole = [&c, &log, name](std::FILE* stream) {
        log.push_back("reopen " + name(stream));
        return stream == stdout ? c.reopenStdout : c.reopenStderr;
    };
    // Logged as dup and the descriptor number, e.g. dup 1 after stdout fails to reopen.
    calls.duplicateDescriptor = [&log](std::FILE*, int target) {
        log.push_back("dup " + std::to_string(target));
    };
    calls.synchroniseStreams = [&log] { log.push_back("sync"); };
    return calls;
}

// The expected rules: after a successful attach each stream without a handle is reopened, then
// sync. ERROR_ACCESS_DENIED means a console is already there, and nothing more is called. Any
// other error asks for a debugger, and only under one is a console allocated; its streams are
// reopened or, failing that, duplicated onto 1 or 2.
void consoleRules() {
    constexpr unsigned long kNoError = 0;
    using Case = ConsoleCase;
    // clang-format off
    const Case cases[] = {
        {"started from a console", true, kNoError, false, false, false, true, true, ConsoleOutcome::parent,
         {"attach", "reopen stdout", "reopen stderr", "sync"}},
        {"from a console with standard output redirected", true, kNoError, false, false, true, true, true,
         ConsoleOutcome::parent, {"attach", "reopen stderr", "sync"}},
        {"already has a console", false, ERROR_ACCESS_DENIED, true, true, false, true, true,
         ConsoleOutcome::ownConsole, {"attach"}},
        {"started normally", false, ERROR_INVALID_HANDLE, false, true, false, true, true, ConsoleOutcome::none,
         {"attach", "debugger"}},
        {"parent gone, under a debugger", false, ERROR_INVALID_PARAMETER, true, true, false, true, true,
         ConsoleOutcome::newConsole, {"attach", "debugger", "alloc", "reopen stdout", "reopen stderr", "sync"}},
        {"attach stubbed, under a debugger, no console to be had", false, ERROR_CALL_NOT_IMPLEMENTED, true, false,
         false, true, true, ConsoleOutcome::none, {"attach", "debugger", "alloc"}},
        {"standard output cannot be reopened", false, ERROR_INVALID_HANDLE, true, true, false, false, true,
         ConsoleOutcome::newConsole,
         {"attach", "debugger", "alloc", "reopen stdout", "dup 1", "reopen stderr", "sync"}},
        {"neither stream can be reopened", false, ERROR_INVALID_HANDLE, true, true, false, false, false,
         ConsoleOutcome::newConsole,
         {"attach", "debugger", "alloc", "reopen stdout", "dup 1", "reopen stderr", "dup 2", "sync"}},
    };
    // clang-format on
    for (const auto& c : cases) {
        std::vector<std::string> log;
        const ConsoleCalls calls = recordingCalls(c, log);
        const ConsoleOutcome got = attachConsole(calls);
        check(got == c.expected, std::string("console, ") + c.what + ": outcome " + std::to_string(int(got)));
        check(log == c.calls, std::string("console, ") + c.what + ": calls " + join(log));
    }
}

// Expected: success is set, and ERROR_ACCESS_DENIED means the manifest set it already.
// ERROR_INVALID_PARAMETER, or no function at all, is unsupported, and any other error is failed.
void dpiAwareness() {
    struct Case {
        const char* what;
        bool present;
        bool succeeds;
        unsigned long error;
        DpiAwareness expected;
    };
    const Case cases[] = {
        {"set now", true, true, 0, DpiAwareness::set},
        {"set by the manifest", true, false, ERROR_ACCESS_DENIED, DpiAwareness::alreadySet},
        {"version 2 unknown", true, false, ERROR_INVALID_PARAMETER, DpiAwareness::unsupported},
        {"no such function", false, false, 0, DpiAwareness::unsupported},
        {"a stub", true, false, ERROR_CALL_NOT_IMPLEMENTED, DpiAwareness::failed},
    };
    for (const auto& c : cases) {
        DpiAwarenessCalls calls;
        // When the case has no function, the table entry is left unset.
        if (c.present)
            calls.setPerMonitorV2 = [&](unsigned long& error) {
                error = c.error;
                return c.succeeds;
            };
        check(ensurePerMonitorDpiAwareness(calls) == c.expected, std::string("DPI awareness, ") + c.what);
    }
    // Whatever this system answers, it is one of the outcomes and nothing breaks.
    const DpiAwareness real = ensurePerMonitorDpiAwareness(systemDpiAwarenessCalls());
    // Printed, not checked, because the result depends on the system running the test.
    std::printf("DPI awareness on this system: %d\n", int(real));

    struct Geometry {
        unsigned dpi;
        PhysicalRect expected;
    };
    // Each value scales by dpi/96: at 144, 10 gives 15 and 1280 gives 1920; at 168, 10 gives 17.5,
    // kept as 17.
    const Geometry geometries[] = {
        {96, {10, 10, 1280, 720}},
        {120, {12, 12, 1600, 900}},
        {144, {15, 15, 1920, 1080}},
        {168, {17, 17, 2240, 1260}},  // 17.5 is truncated
    };
    for (const auto& g : geometries)
        check(physicalRect(10, 10, 1280, 720, g.dpi) == g.expected,
              "window geometry at " + std::to_string(g.dpi) + " dpi");
}

// Writes (or with nothing, deletes) AppsUseLightTheme in this prefix's HKCU.
void storeLightTheme(std::optional<DWORD> value) {
    if (!value) {
        RegDeleteKeyValueW(HKEY_CURRENT_USER, kPersonalizeKey, kLightThemeValue);
        return;
    }
    // &*value points at the DWORD inside the optional, which lives for the whole call.
    RegSetKeyValueW(HKEY_CURRENT_USER, kPersonalizeKey, kLightThemeValue, REG_DWORD, &*value, sizeof(DWORD));
}

void titleBarTheme() {
    storeLightTheme(0);
    check(appsUseLightTheme() == false, "theme: 0 in the registry reads as dark");
    storeLightTheme(1);
    check(appsUseLightTheme() == true, "theme: 1 in the registry reads as light");
    storeLightTheme(7);
    check(appsUseLightTheme() == true, "theme: any other number reads as light");
    storeLightTheme(std::nullopt);
    check(!appsUseLightTheme().has_value(), "theme: a missing value reads as nothing");
    // Two wide characters, "0" and its terminator: a string value of the right name but not a
    // DWORD.
    RegSetKeyValueW(HKEY_CURRENT_USER, kPersonalizeKey, kLightThemeValue, REG_SZ, L"0", 2 * sizeof(wchar_t));
    check(!appsUseLightTheme().has_value(), "theme: a value that is not a DWORD reads as nothing");
    // Deletes the value again so the prefix is left without it after this test.
    storeLightTheme(std::nullopt);

    struct Case {
        const char* what;
        std::optional<bool> light;
        HRESULT answer;
        TitleBarTheme expected;
        std::optional<BOOL> darkAttribute;  // what the window was given, if anything
    };
    // A failed HRESULT still means the attribute was given, so the window got TRUE or FALSE and
    // the outcome is unsupported. With no stored choice, nothing is called.
    const Case cases[] = {
        {"dark", false, S_OK, TitleBarTheme::dark, TRUE},
        {"light", true, S_OK, TitleBarTheme::light, FALSE},
        {"no stored choice", std::nullopt, S_OK, TitleBarTheme::unchanged, std::nullopt},
        {"attribute unknown to this Windows", false, E_INVALIDARG, TitleBarTheme::unsupported, TRUE},
        {"attribute not implemented", false, E_NOTIMPL, TitleBarTheme::unsupported, TRUE},
        {"any other failure", true, E_FAIL, TitleBarTheme::unsupported, FALSE},
    };
    // A made-up handle that only the stub sees; the stub checks that it arrives unchanged.
    const HWND window = reinterpret_cast<HWND>(0x1234);
    for (const auto& c : cases) {
        std::optional<BOOL> given;
        bool rightCall = true;
        // The stub records the BOOL it was handed and clears rightCall if the window, the
        // attribute number or the size differ. With no call, both keep their starting values.
        TitleBarCalls calls{[&](HWND target, DWORD attribute, const void* value, DWORD size) {
            rightCall = target == window && attribute == 20 && size == sizeof(BOOL);
            given = *static_cast<const BOOL*>(value);
            return c.answer;
        }};
        check(applyTitleBarTheme(window, c.light, calls) == c.expected, std::string("title bar, ") + c.what);
        check(rightCall && given == c.darkAttribute, std::string("title bar attribute, ") + c.what);
    }
    // Only the colourisation message counts; a setting change is not taken as a theme change.
    check(isThemeChangeMessage(WM_DWMCOLORIZATIONCOLORCHANGED),
          "the colourisation message changes the theme");
    check(!isThemeChangeMessage(WM_SETTINGCHANGE) && !isThemeChangeMessage(WM_PAINT),
          "other messages do not change the theme");
}

// Reads one named string from the 040904e4 block of the string table, and a missing string gives
// empty. One unit is dropped from length for the terminating null.
std::wstring versionString(const std::vector<BYTE>& info, const wchar_t* name) {
    wchar_t* value = nullptr;
    UINT length = 0;
    const std::wstring path = std::wstring(L"\\StringFileInfo\\040904e4\\") + name;
    if (!VerQueryValueW(info.data(), path.c_str(), reinterpret_cast<void**>(&value), &length) || !value)
        return {};
    return std::wstring(value, length > 0 ? length - 1 : 0);
}

void versionResource() {
    // The running program's own file, so the checks read the resources built into this test.
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    const DWORD size = GetFileVersionInfoSizeW(path, nullptr);
    std::vector<BYTE> info(size);
    check(size > 0 && GetFileVersionInfoW(path, 0, size, info.data()), "the program has a version resource");
    // With no resource there is nothing to query, and the failure is already recorded.
    if (size == 0) return;

    struct Translation {
        WORD language;
        WORD codePage;
    };
    Translation* translation = nullptr;
    UINT length = 0;
    // length must cover one whole Translation before its fields are read.
    check(VerQueryValueW(info.data(), L"\\VarFileInfo\\Translation", reinterpret_cast<void**>(&translation),
                         &length) &&
              length >= sizeof(Translation) && translation->language == 0x409 &&
              translation->codePage == 1252,
          "version resource: English (United States), code page 1252");

    const std::pair<const wchar_t*, const wchar_t*> strings[] = {
        {L"ProductName", L"Quillet"},
        {L"FileDescription", L"Quillet by morvane"},
        {L"CompanyName", L"morvane"},
        {L"InternalName", L"quillet_app"},
        {L"OriginalFilename", L"quillet_app.exe"},
        {L"FileVersion", L"1.0.4+5"},
        {L"ProductVersion", L"1.0.4+5"},
    };
    for (const auto& [name, expected] : strings)
        check(versionString(info, name) == expected, "version resource string " + utf8FromUtf16(name));

    VS_FIXEDFILEINFO* fixed = nullptr;
    check(VerQueryValueW(info.data(), L"\\", reinterpret_cast<void**>(&fixed), &length) && fixed &&
              fixed->dwFileVersionMS == MAKELONG(0, 1) && fixed->dwFileVersionLS == MAKELONG(5, 4),
          "version resource: numeric version 1.0.4.5");

    HMODULE self = GetModuleHandleW(nullptr);
    check(LoadImageW(self, MAKEINTRESOURCEW(101), IMAGE_ICON, 32, 32, 0) != nullptr,
          "icon resource 101 loads");
    // Without a manifest, text stays empty and the check below fails.
    HRSRC manifest = FindResourceW(self, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));
    std::string text;
    if (manifest) {
        const char* bytes = static_cast<const char*>(LockResource(LoadResource(self, manifest)));
        // Copied by the resource's size, not up to a terminator.
        text.assign(bytes, SizeofResource(self, manifest));
    }
    check(text.find("PerMonitorV2") != std::string::npos && text.find("asInvoker") != std::string::npos &&
              text.find("8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a") != std::string::npos,
          "the manifest asks for the invoker's level, per-monitor DPI v2 and declares Windows 10");
}

// A plain window made as the host makes its frame: hidden at creation, moved
// to the rectangle Windows suggests on a DPI change, and shown when the
// engine says its first frame is drawn (a message posted to the window, as
// the engine's next-frame callback arrives through the message loop).
constexpr UINT kFirstFrameMessage = WM_APP + 1;

// Handles only the DPI change and the first-frame message; everything else goes to DefWindowProcW.
LRESULT CALLBACK frameProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_DPICHANGED:
            // lParam points at the RECT Windows suggests for the new DPI.
            moveToSuggestedRect(window, lParam);
            return 0;
        case kFirstFrameMessage:
            ShowWindow(window, SW_SHOWNORMAL);
            return 0;
        default:
            return DefWindowProcW(window, message, wParam, lParam);
    }
}

// Dispatches whatever is queued and returns once the queue is empty, so the test never blocks
// waiting for messages.
void pumpMessages() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

void hiddenWindowShownAfterFirstFrame() {
    HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = frameProcedure;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(101));
    windowClass.lpszClassName = L"QuilletTestFrame";
    check(RegisterClassExW(&windowClass) != 0, "the frame's class registers with icon 101");

    const PhysicalRect rect = physicalRect(10, 10, 1280, 720, kLogicalDpi);
    // There is no WS_VISIBLE in the style, so the window exists hidden until something shows it.
    HWND window = CreateWindowExW(0, windowClass.lpszClassName, L"Quillet", WS_OVERLAPPEDWINDOW, rect.x,
                                  rect.y, rect.width, rect.height, nullptr, nullptr, instance, nullptr);
    check(window != nullptr, "the frame window is created");
    if (!window) return;
    check(!IsWindowVisible(window), "the frame is hidden at creation");
    check(GetClassLongPtrW(window, GCLP_HICON) != 0, "the frame carries icon 101");

    // The theme on a real window: whatever DWM answers is one of the outcomes.
    const TitleBarTheme theme = applyTitleBarTheme(window, false, systemTitleBarCalls());
    // Dark is the only success possible, since false asks for a dark bar.
    check(theme == TitleBarTheme::dark || theme == TitleBarTheme::unsupported,
          "a real window takes the theme");

    // Small enough for any screen: Windows keeps a window within its screen's size.
    RECT suggested{30, 40, 30 + 900, 40 + 600};
    // SendMessageW runs the procedure before returning, so the window has moved by the next line.
    SendMessageW(window, WM_DPICHANGED, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&suggested));
    RECT now{};
    GetWindowRect(window, &now);
    check(now.left == 30 && now.top == 40 && now.right - now.left == 900 && now.bottom - now.top == 600,
          "a DPI change moves the frame to the suggested rectangle, not " + std::to_string(now.left) + "," +
              std::to_string(now.top) + " " + std::to_string(now.right - now.left) + "x" +
              std::to_string(now.bottom - now.top));
    check(!IsWindowVisible(window), "a DPI change does not show the hidden frame");

    // Nothing queued so far shows the window; only the posted first-frame message may.
    pumpMessages();
    check(!IsWindowVisible(window), "the frame stays hidden until its first frame");
    // PostMessageW only queues the message, so the window is shown by the pump that follows.
    PostMessageW(window, kFirstFrameMessage, 0, 0);
    pumpMessages();
    check(IsWindowVisible(window), "the frame is shown after its first frame");
    GetWindowRect(window, &now);
    check(now.left == 30 && now.top == 40, "showing the frame keeps its place");

    // The window goes first, because a class with a live window cannot be unregistered.
    DestroyWindow(window);
    check(UnregisterClassW(windowClass.lpszClassName, instance), "the class unregisters after the window");
}

}  // namespace

int main() {
    commandLineArguments();
    consoleRules();
    dpiAwareness();
    titleBarTheme();
    versionResource();
    hiddenWindowShownAfterFirstFrame();
    std::printf("%s: %d failure(s)\n", failures ? "FAILED" : "passed", failures);
    // An exit code of zero means every check passed; otherwise it is how many failed.
    return failures;
}
