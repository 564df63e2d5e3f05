#pragma once

#include <QList>
#include <sys/types.h>

namespace tavelo::test {

// The processes started under this one: its children and theirs (the web engine's helpers, a
// demo backend).
QList<pid_t> descendantProcesses();

// For a binary that ran the web engine: once the results are printed it leaves at once, after
// killing every process started under it. The engine's shutdown may never return, and a helper
// left alive keeps the output open, so the test runner would wait out its time-out. Call it once,
// before RUN_ALL_TESTS().
void leaveAfterResultsEndingHelpers();

} // namespace tavelo::test
