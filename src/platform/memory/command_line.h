#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace tavrel {

// Splits a command line into arguments as CommandLineToArgvW does: blanks and tabs
// separate; double quotes group (a doubled quote inside quotes is one quote); 2n
// backslashes before a quote give n backslashes, 2n+1 give n and a literal quote;
// other backslashes are literal.
std::vector<std::wstring> SplitCommandLine(std::wstring_view commandLine);

}  // namespace tavrel
