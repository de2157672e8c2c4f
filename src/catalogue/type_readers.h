#pragma once
// Readers of a file-type key, shared by the scan, deletion, the application catalogue and
// associating from the application list.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/registry.h"
#include "platform/system.h"

namespace tavrel {

struct TypeCommand {
  std::wstring verb;
  std::wstring command;
  std::wstring icon;
};

// Reads the default verb, its command line and the DefaultIcon value of the type key at
// path (relative to hive), opening each key with access. All three start empty. Returns
// false, reading nothing else, when path + "\shell" does not open.
bool ReadTypeCommand(Registry& registry, Hive hive, std::wstring_view path, TypeCommand& out,
                     std::uint32_t access = kKeyRead);

// The verb to show for an open shell key: its default value; failing that, the first
// subkey named "open" in any case, spelled as stored; failing that, the first subkey.
std::wstring PickDefaultVerb(const RegKey& shellKey);

// Indirect strings already resolved (or not) during one scan, by their source text: the
// shell loads a resource file for every call, and many file types share a source.
using IndirectStringCache = std::unordered_map<std::wstring, std::optional<std::wstring>>;

// The kind-of-file text of an open type key: FriendlyTypeName resolved through the shell
// when it is set and resolves, otherwise the default value. Empty when the key is not open.
std::wstring ReadTypeDescription(const RegKey& typeKey, System& system, IndirectStringCache* cache = nullptr);

}  // namespace tavrel
