// Checks of the Qt-free Windows parts of the host and of kestrin.dll, run on Windows or under
// Wine: argument conversion, window placement by DPI, the title-bar theme decision, is_tv, the
// export list of kestrin.dll and the executable's resources (version, icon 101, manifest).
// No test framework exists for this toolchain here; a failed check prints itself, and the exit
// code is the number of failures.
#include "CommandLine.h"
#include "TitleBarTheme.h"
#include "WindowPlacement.h"
#include "resource.h"

#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {
// Shared by all the checks through check(); main() returns it as the exit code, so 0 means
// success.
int failures = 0;

// A failure is counted and printed but does not end the caller. Code that goes on to use a checked
// pointer therefore needs its own null test, as isTv() and resources() have.
void check(bool ok, const char* what, const std::string& detail = {}) {
    if (ok)
        return;
    ++failures;
    std::fprintf(stderr, "FAILED: %s %s\n", what, detail.c_str());
}

// Makes a failing string readable on any console: bytes outside 0x20 to 0x7e are printed as hex
// escapes, so 0xc3 appears as \xc3. Taking the bytes as unsigned char matters, since a negative
// char would pass the first test and print sign-extended.
std::string quoted(const std::string& s) {
    std::string out = "\"";
    for (unsigned char c : s) {
        char buffer[8];
        std::snprintf(buffer, sizeof buffer, c < 0x20 || c > 0x7e ? "\\x%02x" : "%c", c);
        out += buffer;
    }
    return out + "\"";
}

void argumentConversion() {
    using tavelo::win32::utf8FromUtf16;
    struct Case {
        const wchar_t* text;
        std::string utf8;
    };
    // The UTF-8 literals are split before "cran" because a hex escape takes every hex digit that
    // follows it: \xa9c would otherwise be read as one value.
    const Case cases[] = {
        {L"", ""},
        {L"--capture", "--capture"},
        {L"\u00e9cran-\u03c4-\u753b\u9762.png", "\xc3\xa9"
                                                "cran-\xcf\x84-\xe7\x94\xbb\xe9\x9d\xa2.png"},
        {L"\xd83c\xdfac", "\xf0\x9f\x8e\xac"}, // a surrogate pair (U+1F3AC)
        {L"bad\xd800", ""},                    // a lone high surrogate
        {L"\xdc00tail", ""},                   // a lone low surrogate
        {L"\xdfac\xd83c", ""},                 // a pair in the wrong order
    };
    for (const Case& c : cases) {
        const std::string got = utf8FromUtf16(c.text);
        check(got == c.utf8, "utf8FromUtf16", quoted(got) + " != " + quoted(c.utf8));
    }

    // At most 32 767 wide characters are read; a longer argument is cut, not refused.
    const std::wstring longText(40000, L'a');
    check(utf8FromUtf16(longText) == std::string(32767, 'a'), "utf8FromUtf16 of a long argument");
    // A cut through a surrogate pair leaves a lone surrogate: that argument becomes "".
    std::wstring splitPair(32766, L'a');
    // 32766 letters plus two surrogates make 32768 units, one above the limit, so the cut keeps
    // the high surrogate and loses the low one.
    splitPair += L"\xd83c\xdfac";
    check(utf8FromUtf16(splitPair).empty(), "utf8FromUtf16 of a pair cut at the limit");

    using tavelo::win32::utf8Arguments;
    // Two different causes give an empty result here: x followed by a lone surrogate cannot be
    // converted, and "" is empty to begin with. Both must stay in the list, or "plain" would move
    // from index 4 to a lower one.
    const std::vector<std::string> split = utf8Arguments(
        L"C:\\Apps\\tavelo_app.exe --capture \"\u00e9cran \u03c4.png\" x\xd800 \"\" plain");
    const std::vector<std::string> expected = {"--capture",
                                               "\xc3\xa9"
                                               "cran \xcf\x84.png",
                                               "", "", "plain"};
    check(split == expected, "utf8Arguments drops the program and keeps every position");
    check(utf8Arguments(L"tavelo_app.exe").empty(), "utf8Arguments of the program alone");
    check(utf8Arguments(nullptr).empty(), "utf8Arguments of no command line");
}

void windowPlacement() {
    using namespace tavelo::win32;
    struct Case {
        unsigned dpi;
        WindowRect rect;
    };
    // Sizes and offsets scale by dpi/96 and fractions are dropped: at 120 dpi, 10 becomes 12.5 and
    // then 12, while 1280 becomes 1600; at 168 dpi, 10 becomes 17.5 and then 17. A dpi of 0 counts
    // as 96 and leaves the rectangle unscaled.
    const Case cases[] = {
        {96, {10, 10, 1280, 720}},   {120, {12, 12, 1600, 900}},  {144, {15, 15, 1920, 1080}},
        {192, {20, 20, 2560, 1440}}, {168, {17, 17, 2240, 1260}}, {0, {10, 10, 1280, 720}},
    };
    for (const Case& c : cases) {
        const WindowRect got = scaledForDpi(kInitialWindow, c.dpi);
        check(got == c.rect, "scaledForDpi",
              std::to_string(c.dpi) + " dpi gives " + std::to_string(got.x) + "," +
                  std::to_string(got.y) + " " + std::to_string(got.width) + "x" +
                  std::to_string(got.height));
    }
    // The real value depends on the machine running the checks, so only a plausible range is
    // required, from 96 (100 %) to 960 (1000 %).
    const unsigned dpi = dpiOfMonitorNearest(10, 10);
    check(dpi >= 96 && dpi <= 960, "dpiOfMonitorNearest", std::to_string(dpi));
}

void titleBarTheme() {
    using tavelo::win32::darkTitleBarFor;
    // The result has three states: no value means the title bar is not to be touched, which
    // differs from false, an explicit request for a light one.
    check(!darkTitleBarFor(std::nullopt).has_value(), "an unreadable value leaves the title bar");
    check(darkTitleBarFor(0u) == std::optional<bool>(true), "0 gives a dark title bar");
    check(darkTitleBarFor(1u) == std::optional<bool>(false), "1 gives a light title bar");
    check(darkTitleBarFor(2u) == std::optional<bool>(false), "any other value gives light");
    check(tavelo::win32::isThemeChangeMessage(WM_DWMCOLORIZATIONCOLORCHANGED),
          "the colourisation change re-applies the theme");
    check(!tavelo::win32::isThemeChangeMessage(WM_SIZE), "a size change does not");
    // Applying reads the user's setting and must be harmless whatever it holds.
    tavelo::win32::applyTitleBarTheme(nullptr);
}

using IsTvFunction = uint8_t (*)();

// The names kestrin.dll exports, read from its export directory.
std::vector<std::string> exportedNames(HMODULE module) {
    // A module handle from LoadLibraryW is the address where the image is mapped, so the relative
    // addresses in its headers become pointers by adding them to base.
    const auto* base = reinterpret_cast<const unsigned char*>(module);
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& entry =
        nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_EXPORT];
    std::vector<std::string> names;
    // A zero address means the module has no export directory; reading on would take the DOS
    // header for one.
    if (entry.VirtualAddress == 0)
        return names;
    const auto* exports =
        reinterpret_cast<const IMAGE_EXPORT_DIRECTORY*>(base + entry.VirtualAddress);
    // This is an array of relative addresses, one per name, each leading to a null-terminated
    // string. Functions exported by ordinal alone have no entry here and so do not show up in the
    // result.
    const auto* nameRvas = reinterpret_cast<const DWORD*>(base + exports->AddressOfNames);
    for (DWORD i = 0; i < exports->NumberOfNames; ++i)
        names.emplace_back(reinterpret_cast<const char*>(base + nameRvas[i]));
    return names;
}

void isTv() {
    HMODULE kestrin = LoadLibraryW(L"kestrin.dll");
    check(kestrin != nullptr, "kestrin.dll loads");
    if (kestrin == nullptr)
        return;
    check(exportedNames(kestrin) == std::vector<std::string>{"is_tv"},
          "kestrin.dll exports is_tv and nothing else");
    // GetProcAddress returns an untyped function pointer, so nothing checks this cast:
    // IsTvFunction has to be kept equal to the signature that kestrin.dll really exports.
    const auto is_tv =
        reinterpret_cast<IsTvFunction>(reinterpret_cast<void*>(GetProcAddress(kestrin, "is_tv")));
    check(is_tv != nullptr, "is_tv is found");
    if (is_tv != nullptr) {
        // The table of the Linux test. Windows has no empty variable: "" removes it.
        struct Case {
            const char* value; // nullptr: unset
            uint8_t tv;
        };
        const Case cases[] = {{"1", 1},     {"true", 1},  {"TRUE", 1}, {"Yes", 1}, {"oN", 1},
                              {"0", 0},     {"false", 0}, {"no", 0},   {"", 0},    {nullptr, 0},
                              {" true", 0}, {"true ", 0}, {"2", 0},    {"y", 0}};
        for (const Case& c : cases) {
            // The DLL stays loaded for the whole table, so is_tv() has to read the variable on
            // every call. An answer remembered from the first row, "1", would fail at the row for
            // "0".
            _putenv_s("APP_IS_TV", c.value ? c.value : "");
            const uint8_t got = is_tv();
            check(got == c.tv, "is_tv", c.value ? quoted(c.value) : "(unset)");
        }
        _putenv_s("APP_IS_TV", "");
    }
    // is_tv points into the module and must not be called after this.
    FreeLibrary(kestrin);
}

std::wstring ownPath() {
    std::wstring path(MAX_PATH, L'\0');
    // GetModuleFileNameW returns the number of characters without the terminator, so the resize
    // cuts off the unused zero padding. On failure it returns 0 and the path becomes empty.
    path.resize(GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size())));
    return path;
}

std::wstring versionString(const std::vector<unsigned char>& info, const wchar_t* name) {
    // The strings are looked up in one fixed language and code page block. A resource compiled
    // with another block gives an empty result, and the comparisons in resources() fail.
    std::wstring query = L"\\StringFileInfo\\040904e4\\";
    query += name;
    void* value = nullptr;
    UINT length = 0;
    if (!VerQueryValueW(info.data(), query.c_str(), &value, &length) || length == 0)
        return {};
    // For string values the length includes the terminating null, which is left out of the result.
    // The test for 0 above also keeps length - 1 from wrapping round to a huge unsigned count.
    return std::wstring(static_cast<const wchar_t*>(value), length - 1);
}

void resources() {
    const std::wstring path = ownPath();
    const DWORD size = GetFileVersionInfoSizeW(path.c_str(), nullptr);
    check(size > 0, "the executable has a version resource");
    if (size > 0) {
        // VerQueryValueW copies nothing: the pointers it hands out, fixed among them, lead into
        // this buffer, which must outlive them and keep its size.
        std::vector<unsigned char> info(size);
        GetFileVersionInfoW(path.c_str(), 0, size, info.data());
        VS_FIXEDFILEINFO* fixed = nullptr;
        UINT length = 0;
        check(VerQueryValueW(info.data(), L"\\", reinterpret_cast<void**>(&fixed), &length) &&
                  fixed != nullptr,
              "the fixed version block");
        if (fixed != nullptr) {
            // MAKELONG takes the low word first. The upper half of the version is 1.1 either way
            // round, but MAKELONG(12, 5) puts 5 in the high word and 12 in the low one, which
            // reads as 5.12.
            check(fixed->dwFileVersionMS == MAKELONG(1, 1) &&
                      fixed->dwFileVersionLS == MAKELONG(12, 5),
                  "file version 1.1.5.12");
            check(fixed->dwProductVersionMS == MAKELONG(1, 1) &&
                      fixed->dwProductVersionLS == MAKELONG(12, 5),
                  "product version 1.1.5.12");
        }
        check(versionString(info, L"ProductName") == L"tavelo_app", "ProductName");
        check(versionString(info, L"InternalName") == L"tavelo_app", "InternalName");
        check(versionString(info, L"OriginalFilename") == L"tavelo_app.exe", "OriginalFilename");
        check(versionString(info, L"FileVersion") == L"1.1.5+12", "FileVersion text");
    }
    check(FindResourceW(nullptr, MAKEINTRESOURCEW(IDI_APP_ICON), MAKEINTRESOURCEW(14)) != nullptr,
          "icon 101");
    // FindResourceW takes the resource's name first and its type second, both given as numbers
    // here; swapping them would look for something else.
    HRSRC manifest = FindResourceW(nullptr, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));
    check(manifest != nullptr, "the manifest");
    if (manifest != nullptr) {
        // Resource data is not null-terminated, so the string is built with the size from
        // SizeofResource. The memory belongs to the loaded executable and needs no release.
        const auto* text = static_cast<const char*>(LockResource(LoadResource(nullptr, manifest)));
        const std::string xml(text, SizeofResource(nullptr, manifest));
        for (const char* part :
             {"level=\"asInvoker\"", ">PerMonitorV2<", "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"})
            check(xml.find(part) != std::string::npos, "the manifest holds", part);
    }
}
} // namespace

// The groups do not depend on each other, and each one runs even after earlier failures, so one
// run reports everything that is wrong.
int main() {
    argumentConversion();
    windowPlacement();
    titleBarTheme();
    isTv();
    resources();
    if (failures == 0)
        std::printf("win32_host_checks: all passed\n");
    return failures;
}
