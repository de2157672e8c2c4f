#pragma once
// A process environment in memory: names compare ignoring case, and %NAME% expands as
// ExpandEnvironmentStringsW expands it.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tavrel {

class MemoryEnvironment {
 public:
  std::optional<std::wstring> Get(std::wstring_view name) const;
  // Replaces a variable of the same name in any case; it keeps its first spelling.
  void Set(std::wstring_view name, std::wstring_view value);
  void Remove(std::wstring_view name);
  void Clear() { variables_.clear(); }

  // Each %NAME% of a defined variable becomes its value (not expanded again). An
  // undefined %NAME% stays as written, and the text after a lone "%" is copied as it
  // stands. No length limit.
  std::wstring Expand(std::wstring_view text) const;

 private:
  std::vector<std::pair<std::wstring, std::wstring>> variables_;
};

}  // namespace tavrel
