#pragma once
// Turning a command line or an icon file text into the path of the file it names.
#include <string>
#include <string_view>
#include <vector>

#include "platform/system.h"

namespace tavrel {

struct AppContext;

// The pieces of a PATH text, each ending in a backslash, in order. Every piece between
// two ";" counts, also an empty one; an empty piece after the last ";" does not.
std::vector<std::wstring> SplitPathDirectories(std::wstring_view path);

// Fills ctx.pathDirectories from the environment variable "Path" (none when it is missing).
void BuildPathDirectories(AppContext& ctx);

// The first directory + name that exists as a file, else the name unchanged. No
// extension is tried.
std::wstring SearchOnPath(System& system, const std::vector<std::wstring>& directories, std::wstring_view name);

// The program part of a command line: the text inside a leading pair of double quotes
// ("" inside stands for one quote; without a closing quote the whole text, quote
// included), otherwise the text before the first blank after the first character.
std::wstring ProgramOfCommandLine(std::wstring_view text);

// The path of the program or file the text names: ProgramOfCommandLine, environment
// variables expanded, then searched on the PATH directories unless it holds a ":". The
// result need not exist.
std::wstring ResolveProgramPath(System& system, const std::vector<std::wstring>& directories, std::wstring_view text);

}  // namespace tavrel
