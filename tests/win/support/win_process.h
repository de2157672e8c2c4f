#pragma once
// Running a system program from a Windows test and waiting for it.
#include "platform/win32/win_api.h"

#include <string>

namespace tavrel::test {

// Runs the command line and waits at most timeoutMs; the exit code, or -1 when it did not
// start or did not end in time.
long RunAndWait(std::wstring commandLine, DWORD timeoutMs = 120000);

}  // namespace tavrel::test
