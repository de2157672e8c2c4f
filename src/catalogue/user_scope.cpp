#include "catalogue/user_scope.h"

#include "catalogue/definitions.h"

namespace tavrel {

std::wstring_view UserLetter(int scope) {
  if (scope < 0 || scope >= static_cast<int>(kUserLetters.size())) return kUserLetters[kScopeNone];
  return kUserLetters[static_cast<std::size_t>(scope)];
}

int ScopeOfLetter(std::wstring_view letter) {
  if (letter.empty()) return -1;
  const auto pos = kUserLetterOrder.find(letter);
  return pos == std::wstring_view::npos ? -1 : static_cast<int>(pos);
}

int FindClassScope(Registry& registry, std::wstring_view name) {
  if (name.empty()) return kScopeNone;
  std::wstring path(kClassesPrefix);
  path += name;
  if (registry.KeyExists(Hive::CurrentUser, path)) return kScopePerUser;

  // Only a name that is an extension has a UserChoice key. The key is asked for all
  // access, so a UserChoice that Explorer protects against writing counts as absent.
  std::wstring choice(kFileExtsPrefix);
  choice += name;
  choice += kUserChoiceSuffix;
  {
    RegKey key;
    if (registry.Open(Hive::CurrentUser, choice, kKeyAllAccess, key).ok()) return kScopePerUser;
  }

  if (registry.KeyExists(Hive::LocalMachine, path)) return kScopeAllUsers;
  return kScopeNone;
}

std::wstring UserMarkOfPair(Registry& registry, std::wstring_view extension, std::wstring_view fileType) {
  if (extension.empty() && fileType.empty()) return {};
  const int e = FindClassScope(registry, extension);
  const int c = FindClassScope(registry, fileType);
  const bool onlyMachine = (e == kScopeAllUsers && c <= kScopeAllUsers) || (e == kScopeNone && c == kScopeAllUsers);
  if (onlyMachine) return std::wstring(UserLetter(kScopeAllUsers));
  std::wstring mark(UserLetter(kScopePerUser));
  if (e > kScopeNone && c > kScopeNone) {
    mark += L' ';
    mark += UserLetter(e);
    mark += UserLetter(c);
  }
  return mark;
}

std::wstring UserMarkOfRow(Registry& registry, int extensionScope, std::wstring_view extension,
                           std::wstring_view fileType) {
  const int s = extensionScope;
  const int c = FindClassScope(registry, fileType);
  // An all-users extension pointing at a per-user file type still involves the per-user
  // hive, so the file type's scope decides the form then.
  const int t = (s == kScopeAllUsers && !extension.empty() && !fileType.empty()) ? c : s;
  if (t == kScopePerUser && c > kScopeNone) {
    std::wstring mark(UserLetter(t));
    mark += L' ';
    mark += UserLetter(s);
    mark += UserLetter(c);
    return mark;
  }
  return std::wstring(UserLetter(s));
}

}  // namespace tavrel
