/*
 * Turns a row's extension and file type into the pieces of tvback.bat's command line: the .reg
 * file name, the registry key paths that exist, the quoted argument line and the folder without
 * trailing backslashes. BackupKeyPaths only asks the registry whether keys exist.
 */
#include "backup/backup_names.h"

#include "catalogue/definitions.h"

namespace tavrel {

std::wstring BackupFileName(std::wstring_view ext, std::wstring_view type) {
  // substr(1) drops the first character whatever it is, so .txt with file type txtfile gives
  // txt+txtfile.reg.
  std::wstring name(ext.empty() ? std::wstring_view() : ext.substr(1));
  name += L'+';
  if (type == L"*") {
    name += L'＊';
  } else {
    std::wstring part(type);
    const auto slash = part.find(L'\\');
    // Only the first backslash is replaced; a later one stays in the name, and BackupRow then
    // rejects the file name.
    if (slash != std::wstring::npos) part[slash] = L'-';
    name += part;
  }
  name += L".reg";
  return name;
}

bool CanPassToBatch(std::wstring_view text) {
  for (const wchar_t c : text) {
    // c < L' ' catches every control character, tabs and line breaks included.
    if (c == L'"' || c == L'%' || c < L' ') return false;
  }
  return true;
}

std::vector<std::wstring> BackupKeyPaths(Registry& registry, std::wstring_view ext, std::wstring_view type) {
  struct Candidate {
    Hive hive;
    std::wstring_view hiveName;
    std::wstring path;
  };
  std::vector<Candidate> candidates;
  if (!ext.empty()) {
    candidates.push_back({Hive::CurrentUser, L"HKCU\\", std::wstring(kFileExtsPrefix).append(ext)});
    candidates.push_back({Hive::CurrentUser, L"HKCU\\", std::wstring(kClassesPrefix).append(ext)});
    candidates.push_back({Hive::LocalMachine, L"HKLM\\", std::wstring(kClassesPrefix).append(ext)});
  }
  if (!type.empty()) {
    candidates.push_back({Hive::CurrentUser, L"HKCU\\", std::wstring(kClassesPrefix).append(type)});
    candidates.push_back({Hive::LocalMachine, L"HKLM\\", std::wstring(kClassesPrefix).append(type)});
  }
  std::vector<std::wstring> keys;
  for (const Candidate& c : candidates) {
    if (registry.KeyExists(c.hive, c.path)) keys.push_back(std::wstring(c.hiveName).append(c.path));
  }
  return keys;
}

std::wstring QuoteArguments(const std::vector<std::wstring>& texts) {
  std::wstring line;
  for (const std::wstring& text : texts) {
    if (!line.empty()) line += L' ';
    line.append(L"\"").append(text).append(L"\"");
  }
  return line;
}

std::wstring WithoutTrailingDelimiter(std::wstring_view folder) {
  while (!folder.empty() && folder.back() == L'\\') folder.remove_suffix(1);
  return std::wstring(folder);
}

}  // namespace tavrel
