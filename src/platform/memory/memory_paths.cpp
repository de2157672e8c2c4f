/*
 * Splits Windows paths into an optional root and name parts, resolving "." and ".." on the text
 * alone, and rebuilds a normalized spelling and an upper-cased key from those parts.
 */
#include "platform/memory/memory_paths.h"

#include "base/text.h"

namespace tavrel {

bool IsWindowsPathRoot(std::wstring_view part) {
  if (part.size() == 2 && part[1] == L':') return true;
  return part.size() > 2 && part[0] == L'\\' && part[1] == L'\\';
}

std::vector<std::wstring> SplitWindowsPath(std::wstring_view path) {
  std::wstring text(path);
  for (auto& c : text) {
    if (c == L'/') c = L'\\';
  }

  std::vector<std::wstring> parts;
  std::size_t pos = 0;
  bool rooted = false;
  // For "\\srv\sh\dir" the root part is "\\srv\sh"; for just "\\srv" the whole text becomes the
  // root.
  if (text.size() >= 2 && text[0] == L'\\' && text[1] == L'\\') {
    // A share's root is "\\server\share": two parts that ".." never climbs out of.
    std::size_t end = text.find(L'\\', 2);
    if (end != std::wstring::npos) end = text.find(L'\\', end + 1);
    if (end == std::wstring::npos) end = text.size();
    parts.push_back(text.substr(0, end));
    pos = end;
    rooted = true;
  } else if (text.size() >= 2 && text[1] == L':') {
    parts.push_back(text.substr(0, 2));
    pos = 2;
    rooted = true;
  }

  while (pos < text.size()) {
    std::size_t end = text.find(L'\\', pos);
    if (end == std::wstring::npos) end = text.size();
    std::wstring part = text.substr(pos, end - pos);
    pos = end + 1;
    if (part.empty() || part == L".") continue;
    if (part == L"..") {
      // With a root, ".." stops at one part, without one at none, so "..\a" gives just "a".
      if (parts.size() > (rooted ? 1u : 0u)) parts.pop_back();
      continue;
    }
    parts.push_back(std::move(part));
  }
  return parts;
}

std::wstring NormalizeWindowsPath(std::wstring_view path) {
  std::wstring out;
  for (const auto& part : SplitWindowsPath(path)) {
    if (!out.empty()) out += L'\\';
    out += part;
  }
  return out;
}

std::wstring WindowsPathKey(std::wstring_view path) { return UpperCase(NormalizeWindowsPath(path)); }

}  // namespace tavrel
