#include "catalogue/program_path.h"

#include "app/app_context.h"

namespace tavrel {

std::vector<std::wstring> SplitPathDirectories(std::wstring_view path) {
  std::vector<std::wstring> directories;
  auto add = [&directories](std::wstring_view piece) {
    std::wstring dir(piece);
    if (dir.empty() || dir.back() != L'\\') dir += L'\\';
    directories.push_back(std::move(dir));
  };
  std::size_t start = 0;
  for (std::size_t semi = path.find(L';'); semi != std::wstring_view::npos; semi = path.find(L';', start)) {
    add(path.substr(start, semi - start));
    start = semi + 1;
  }
  if (start < path.size()) add(path.substr(start));
  return directories;
}

void BuildPathDirectories(AppContext& ctx) {
  // The port reads the variable at whatever length it has, so a PATH longer than a first
  // guess of 260 characters arrives whole.
  const std::optional<std::wstring> path = ctx.system.GetEnvironmentVariable(L"Path");
  ctx.pathDirectories = SplitPathDirectories(path.value_or(std::wstring()));
}

std::wstring SearchOnPath(System& system, const std::vector<std::wstring>& directories, std::wstring_view name) {
  for (const auto& dir : directories) {
    std::wstring candidate = dir;
    candidate += name;
    if (system.FileExists(candidate)) return candidate;
  }
  return std::wstring(name);
}

std::wstring ProgramOfCommandLine(std::wstring_view text) {
  if (text.empty()) return {};
  if (text.front() == L'"') {
    std::wstring program;
    for (std::size_t i = 1; i < text.size(); ++i) {
      if (text[i] != L'"') {
        program += text[i];
      } else if (i + 1 < text.size() && text[i + 1] == L'"') {
        program += L'"';
        ++i;
      } else {
        return program;
      }
    }
    return std::wstring(text);  // no closing quote
  }
  const auto blank = text.find(L' ', 1);
  return std::wstring(text.substr(0, blank));
}

std::wstring ResolveProgramPath(System& system, const std::vector<std::wstring>& directories, std::wstring_view text) {
  // The port expands at whatever length the result needs: a long expansion is neither cut
  // at 260 characters nor left undefined.
  std::wstring expanded = system.ExpandEnvironmentStrings(ProgramOfCommandLine(text));
  const auto nul = expanded.find(L'\0');
  if (nul != std::wstring::npos) expanded.resize(nul);
  if (expanded.find(L':') == std::wstring::npos) return SearchOnPath(system, directories, expanded);
  return expanded;
}

}  // namespace tavrel
