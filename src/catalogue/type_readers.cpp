#include "catalogue/type_readers.h"

#include "base/text.h"
#include "catalogue/definitions.h"

namespace tavrel {
namespace {

// The shell's indirect-string loader is given a buffer of this many characters.
constexpr std::size_t kIndirectStringBuffer = 1024;

}  // namespace

bool ReadTypeCommand(Registry& registry, Hive hive, std::wstring_view path, TypeCommand& out, std::uint32_t access) {
  out = {};
  const std::wstring shellPath = JoinKeyPath(path, L"shell");
  {
    RegKey shell;
    if (!registry.Open(hive, shellPath, access, shell).ok()) return false;
    out.verb = PickDefaultVerb(shell);
  }
  // A shell key with no default verb and no subkeys gives an empty verb; there is then no
  // command key to read (a registry path has no empty parts).
  if (!out.verb.empty()) {
    RegKey command;
    if (registry.Open(hive, shellPath + L'\\' + out.verb + L"\\command", access, command).ok()) {
      out.command = command.DefaultText();
    }
  }
  {
    RegKey icon;
    if (registry.Open(hive, JoinKeyPath(path, L"DefaultIcon"), access, icon).ok()) out.icon = icon.DefaultText();
  }
  return true;
}

std::wstring PickDefaultVerb(const RegKey& shellKey) {
  std::wstring verb = shellKey.DefaultText();
  if (!verb.empty()) return verb;
  const std::vector<std::wstring> names = shellKey.SubkeyNames();
  if (names.empty()) return verb;
  for (const auto& name : names) {
    if (AsciiLower(name) == L"open") return name;
  }
  return names.front();
}

std::wstring ReadTypeDescription(const RegKey& typeKey, System& system, IndirectStringCache* cache) {
  if (!typeKey.IsOpen()) return {};
  const std::wstring friendly = typeKey.TextOrEmpty(kFriendlyTypeNameValueName);
  if (friendly.empty()) return typeKey.DefaultText();
  std::optional<std::wstring> resolved;
  if (cache != nullptr) {
    auto [it, added] = cache->try_emplace(friendly);
    if (added) it->second = system.LoadIndirectString(friendly);
    resolved = it->second;
  } else {
    resolved = system.LoadIndirectString(friendly);
  }
  if (!resolved) return typeKey.DefaultText();
  std::wstring text = std::move(*resolved);
  const auto nul = text.find(L'\0');
  if (nul != std::wstring::npos) text.resize(nul);
  // The loader's buffer holds this many characters with the closing NUL.
  if (text.size() >= kIndirectStringBuffer) text.resize(kIndirectStringBuffer - 1);
  return text;
}

}  // namespace tavrel
