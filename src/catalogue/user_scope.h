#pragma once
// Where an association's keys live, and the user text the list shows for it.
//
// Scope codes: 0 in neither hive, 1 all users (HKLM\Software\Classes), 2 per user
// (HKCU\Software\Classes, or the extension has a per-user UserChoice key).
#include <string>
#include <string_view>

#include "platform/registry.h"

namespace tavrel {

inline constexpr int kScopeNone = 0;
inline constexpr int kScopeAllUsers = 1;
inline constexpr int kScopePerUser = 2;

// The letter of a scope code: " ", "A" or "P"; a code outside 0..2 gives " ".
std::wstring_view UserLetter(int scope);
// The code of a letter: its position in " AP", or -1 for any other text (and for "").
int ScopeOfLetter(std::wstring_view letter);

// The scope of an extension or class key name. Opens up to three keys, each closed again
// before it returns; a key that cannot be opened counts as absent.
int FindClassScope(Registry& registry, std::wstring_view name);

// The user text for an association of this extension with this file type, after it was
// written: "", "A", "P", or "P" + blank + the two scope letters.
std::wstring UserMarkOfPair(Registry& registry, std::wstring_view extension, std::wstring_view fileType);

// The user text of a scanned extension row whose key was found in the hive of scope
// extensionScope (1 or 2).
std::wstring UserMarkOfRow(Registry& registry, int extensionScope, std::wstring_view extension,
                           std::wstring_view fileType);

}  // namespace tavrel
