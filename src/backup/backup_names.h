#pragma once
// What one row's backup hands to tvback.bat: the name of its .reg file, the registry keys
// behind the row, and the quoted argument list.
#include <string>
#include <string_view>
#include <vector>

#include "platform/registry.h"

namespace tavrel {

// The .reg file of a row: the extension without its leading ".", "+", the file type and
// ".reg". The file type's first backslash becomes "-" (Applications\foo.exe gives
// Applications-foo.exe) and the file type "*" becomes the full-width "＊", which a file name
// may hold.
std::wstring BackupFileName(std::wstring_view ext, std::wstring_view type);

// Whether a text reaches a batch file unchanged as one argument in double quotes. cmd.exe
// ends the quotes at a double quote, expands %NAME% (Wine's cmd also drops lone "%"), and
// ends the command at a line break, after which the rest could run as a command of its own.
bool CanPassToBatch(std::wstring_view text);

// The keys of a row that exist, as "HKCU\..." and "HKLM\..." paths in the order the batch
// file gets them: the extension's Explorer key and class keys (user, then machine), then the
// file type's class keys (user, then machine). An empty extension or file type adds none.
std::vector<std::wstring> BackupKeyPaths(Registry& registry, std::wstring_view ext, std::wstring_view type);

// The texts, each in double quotes, separated by one blank.
std::wstring QuoteArguments(const std::vector<std::wstring>& texts);

// The folder without trailing backslashes.
std::wstring WithoutTrailingDelimiter(std::wstring_view folder);

}  // namespace tavrel
