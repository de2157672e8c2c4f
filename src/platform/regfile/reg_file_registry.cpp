// Applying a .reg model to a registry, and exporting a registry tree to one.
#include "platform/regfile/reg_file.h"

namespace tavrel {
namespace {

// Appends the registry's numeric code to the reason as "(error" and the code, and keeps the
// RegStatus itself for callers.
RegFileStatus RegistryFailure(RegStatus registry, std::wstring reason) {
  RegFileStatus status;
  status.registry = registry;
  status.reason = std::move(reason) + L" (error " + std::to_wstring(registry.code) + L")";
  return status;
}

}  // namespace

RegFileStatus ApplyRegFile(const RegFile& file, Registry& registry) {
  RegFileStatus first;
  // Keeps only the first failure; later blocks still run, but their failures are not reported.
  auto note = [&first](RegFileStatus status) {
    if (first.ok() && !status.ok()) first = std::move(status);
  };
  for (const auto& block : file.keys) {
    if (block.remove) {
      const RegStatus status = registry.DeleteTree(block.hive, block.path);
      // A missing key is what a deletion aims for, so kNotFound counts as success.
      if (!status.ok() && status.code != RegStatus::kNotFound) {
        note(RegistryFailure(status, L"cannot delete " + block.FullPath()));
      }
      continue;
    }
    RegKey key;
    // A key that cannot be created skips all of its values, and the next block still runs.
    const RegStatus opened = registry.Create(block.hive, block.path, kKeyAllAccess, key);
    if (!opened.ok()) {
      note(RegistryFailure(opened, L"cannot create " + block.FullPath()));
      continue;
    }
    for (const auto& value : block.values) {
      if (value.remove) {
        const RegStatus status = key.DeleteValue(value.name);
        if (!status.ok() && status.code != RegStatus::kNotFound) {
          note(RegistryFailure(status, L"cannot delete the value \"" + value.name + L"\" of " + block.FullPath()));
        }
        continue;
      }
      const RegStatus status = key.SetValue(value.name, value.value);
      if (!status.ok()) {
        note(RegistryFailure(status, L"cannot write the value \"" + value.name + L"\" of " + block.FullPath()));
      }
    }
  }
  return first;
}

RegFileStatus ExportRegTree(Registry& registry, Hive hive, std::wstring_view path, RegFile& file) {
  // Depth first without recursion: each key before its subkeys, subkeys in enumeration order.
  std::vector<std::wstring> pending{std::wstring(path)};
  // top marks the requested key: failing to open it is an error, while a subkey that vanishes
  // between listing and opening is skipped.
  bool top = true;
  while (!pending.empty()) {
    std::wstring current = std::move(pending.back());
    pending.pop_back();
    RegKey key;
    const RegStatus status = registry.Open(hive, current, kKeyRead, key);
    if (!status.ok()) {
      // probe exists only to format the key's full path for the message.
      RegFileKey probe;
      probe.hive = hive;
      probe.path = current;
      if (top || status.code != RegStatus::kNotFound) {
        return RegistryFailure(status, L"cannot open " + probe.FullPath());
      }
      continue;  // deleted while the export ran
    }
    top = false;
    RegFileKey& block = file.AddKey(hive, current);
    for (auto& [name, value] : key.Values()) block.Set(name, std::move(value));
    const auto names = key.SubkeyNames();
    // Subkeys are pushed in reverse so the stack pops them in enumeration order: A, B, C are
    // pushed as C, B, A, and A with all its descendants is exported before B.
    for (auto it = names.rbegin(); it != names.rend(); ++it) pending.push_back(JoinKeyPath(current, *it));
  }
  return {};
}

}  // namespace tavrel
