/*
 * Keeps variables as an ordered list of name/value pairs searched linearly with case-insensitive
 * names, and expands %NAME% references against that list.
 */
#include "platform/memory/memory_environment.h"

#include <algorithm>

#include "base/text.h"

namespace tavrel {

std::optional<std::wstring> MemoryEnvironment::Get(std::wstring_view name) const {
  for (const auto& [n, v] : variables_) {
    if (EqualsIgnoreCase(n, name)) return v;
  }
  return std::nullopt;
}

// The first match is updated in place, so its stored spelling stays; an unknown name is appended
// at the end.
void MemoryEnvironment::Set(std::wstring_view name, std::wstring_view value) {
  for (auto& [n, v] : variables_) {
    if (EqualsIgnoreCase(n, name)) {
      v = value;
      return;
    }
  }
  variables_.emplace_back(name, value);
}

void MemoryEnvironment::Remove(std::wstring_view name) {
  std::erase_if(variables_, [&](const auto& entry) { return EqualsIgnoreCase(entry.first, name); });
}

std::wstring MemoryEnvironment::Expand(std::wstring_view text) const {
  // The same scan as the system's: after an undefined name the closing "%" is consumed
  // with it, so "%X%Y%" with X undefined and Y defined gives "%X%Y%".
  std::wstring out;
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::size_t open = text.find(L'%', pos);
    if (open == std::wstring_view::npos) {
      out.append(text.substr(pos));
      break;
    }
    out.append(text.substr(pos, open - pos));
    const std::size_t close = text.find(L'%', open + 1);
    if (close == std::wstring_view::npos) {
      out.append(text.substr(open));
      break;
    }
    const std::wstring_view name = text.substr(open + 1, close - open - 1);
    // "%%" gives an empty name, which is never looked up, so it is copied through as "%%".
    const auto value = name.empty() ? std::nullopt : Get(name);
    if (value) {
      out += *value;
    } else {
      out.append(text.substr(open, close - open + 1));
    }
    // Scanning resumes in the input after the closing percent, so a substituted value containing
    // "%" is never expanded again.
    pos = close + 1;
  }
  return out;
}

}  // namespace tavrel
