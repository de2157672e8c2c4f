#pragma once
// Windows path handling for the memory platform: both separators, "." and "..", and the
// case-insensitive comparison that NTFS gives.
#include <string>
#include <string_view>
#include <vector>

namespace tavrel {

// The parts of a path: the root ("C:", "\\server\share") first when there is one, then
// one entry per folder or file. "/" counts as "\"; empty parts and "." vanish; ".." takes
// the part before it away (never the root).
std::vector<std::wstring> SplitWindowsPath(std::wstring_view path);

// The parts joined again with single backslashes: one spelling per path.
std::wstring NormalizeWindowsPath(std::wstring_view path);

// The normalized path upper-cased: equal keys name the same file.
std::wstring WindowsPathKey(std::wstring_view path);

// True for a drive ("C:") or a share ("\\server\share"), which always exist.
bool IsWindowsPathRoot(std::wstring_view part);

}  // namespace tavrel
