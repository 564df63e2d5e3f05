#include "HostConsole.h"

#include <windows.h>

#include <cstdio>
#include <iostream>

namespace tavelo::win32 {
namespace {
// A GUI program starts without standard streams: bind them to the console unless the caller
// redirected them (to a file or a pipe), then let the C++ streams follow the C ones.
void bindStandardStreams() {
    FILE* unused = nullptr;
    if (GetStdHandle(STD_OUTPUT_HANDLE) == nullptr)
        freopen_s(&unused, "CONOUT$", "w", stdout);
    if (GetStdHandle(STD_ERROR_HANDLE) == nullptr)
        freopen_s(&unused, "CONOUT$", "w", stderr);
    std::ios::sync_with_stdio();
}
} // namespace

void attachConsole() {
    if (AttachConsole(ATTACH_PARENT_PROCESS)) {
        bindStandardStreams();
        return;
    }
    if (IsDebuggerPresent() && AllocConsole()) {
        FILE* unused = nullptr;
        freopen_s(&unused, "CONOUT$", "w", stdout);
        freopen_s(&unused, "CONOUT$", "w", stderr);
        std::ios::sync_with_stdio();
    }
}

} // namespace tavelo::win32
