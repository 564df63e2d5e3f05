// The host's entry arguments: the process's wide command line, split and converted to UTF-8.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tavelo::win32 {

// Wide characters read of one argument; the rest of a longer one is dropped.
inline constexpr std::size_t kMaxArgumentLength = 32767;

// Strict UTF-16 to UTF-8: an unpaired surrogate (or any text the system refuses) gives "".
std::string utf8FromUtf16(std::wstring_view text);

// The arguments of `commandLine` after the program name, each through utf8FromUtf16().
std::vector<std::string> utf8Arguments(const wchar_t* commandLine);

// The same for this process (GetCommandLineW).
std::vector<std::string> processUtf8Arguments();

} // namespace tavelo::win32
