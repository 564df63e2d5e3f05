// Console output of a GUI program: the parent's console when started from one, a new one when a
// debugger is attached, none otherwise.
#pragma once

namespace tavelo::win32 {

void attachConsole();

} // namespace tavelo::win32
