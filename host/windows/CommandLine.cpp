/*
 * Turns a UTF-16 command line into UTF-8 arguments without the program name.
 * processUtf8Arguments() hands the process's own line to utf8Arguments(), which lets Windows split
 * it and converts each piece through utf8FromUtf16(). An argument that cannot be converted stays
 * in the list as an empty string, so those after it keep their positions.
 */
#include "CommandLine.h"

#include <windows.h>

#include <shellapi.h>

#include <memory>

namespace tavelo::win32 {

std::string utf8FromUtf16(std::wstring_view text) {
    if (text.size() > kMaxArgumentLength)
        text = text.substr(0, kMaxArgumentLength);
    if (text.empty())
        return {};
    const int length = static_cast<int>(text.size());
    // This call only measures. As the length is explicit, no terminating null is counted: a lone
    // U+00E9 gives 2 bytes.
    const int bytes = WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text.data(), length,
                                          nullptr, 0, nullptr, nullptr);
    if (bytes <= 0)
        return {};
    std::string result(static_cast<std::size_t>(bytes), '\0');
    if (WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text.data(), length, result.data(),
                            bytes, nullptr, nullptr) != bytes)
        return {};
    return result;
}

std::vector<std::string> utf8Arguments(const wchar_t* commandLine) {
    std::vector<std::string> arguments;
    if (commandLine == nullptr)
        return arguments;
    int count = 0;
    // The array comes from LocalAlloc and is freed with LocalFree however this ends.
    const std::unique_ptr<LPWSTR, decltype(&LocalFree)> argv(
        CommandLineToArgvW(commandLine, &count), &LocalFree);
    if (!argv)
        return arguments;
    for (int i = 1; i < count; ++i) {
        const wchar_t* argument = argv.get()[i];
        arguments.push_back(
            utf8FromUtf16(std::wstring_view(argument, wcsnlen(argument, kMaxArgumentLength))));
    }
    return arguments;
}

std::vector<std::string> processUtf8Arguments() {
    return utf8Arguments(GetCommandLineW());
}

} // namespace tavelo::win32
