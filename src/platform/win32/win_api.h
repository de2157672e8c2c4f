#pragma once
// <windows.h> for the adapters and their tests. The A/W macros below share their names with
// methods of the ports (System::DeleteFile, System::CreateProcess, ...); left defined they
// would rename those methods in every file that includes this one. Code here calls the W
// functions by their full names.
#include <windows.h>
#include <shellapi.h>

#undef CreateProcess
#undef DeleteFile
#undef ExpandEnvironmentStrings
#undef GetEnvironmentVariable
#undef ShellExecute
