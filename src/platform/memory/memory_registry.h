#pragma once
// A registry held in memory that behaves like the Windows one where the logic can tell:
//
// - key and value names compare case-insensitively (UpperCase) and keep the spelling
//   they were created with; writing an existing value keeps its name and its place;
// - subkeys enumerate sorted by upper-cased name (ordinal), values in creation order;
// - HKEY_CLASSES_ROOT is the merged view of HKCU\Software\Classes and
//   HKLM\Software\Classes: a key exists there when either side has it; its values are
//   read from, and written to, the per-user key when that exists at open time, else the
//   machine key; its subkeys enumerate as the union of both sides, each name once (the
//   per-user spelling wins); deleting through it deletes the per-user key when it exists,
//   else the machine key. Creating through it opens whichever side exists (per-user
//   first); a key that exists on neither side is created under HKLM\Software\Classes,
//   which is where Windows puts it for a process running as administrator (the way the
//   program runs under Wine and, elevated, on Windows);
// - an open key stays usable when its key is deleted: it reads as empty and writes fail
//   with kKeyDeleted;
// - writes through a key opened without KEY_SET_VALUE fail with kAccessDenied.
//
// Lookups are hashed or sorted-map searches, so 20,000-key trees scan quickly.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/registry.h"

namespace tavrel {

class MemoryRegistry final : public Registry {
 public:
  // Faults a test places on one key path (exact path, compared case-insensitively).
  // A fault on a HKEY_CLASSES_ROOT path applies to operations through the merged view;
  // a fault on a HKCU or HKLM path also applies when the merged view resolves to it.
  enum class Fault {
    CannotOpen,     // Open and Create of the key fail with kAccessDenied; KeyExists says no
    DenyAllAccess,  // opening with more than read rights fails with kAccessDenied
    CannotCreate,   // Create fails with kAccessDenied when it would have to make the key
    CannotDelete,   // DeleteTree of the key, or of a key above it, fails with kAccessDenied
    CannotWrite,    // SetValue and DeleteValue on the key fail with kAccessDenied
  };

  MemoryRegistry();
  ~MemoryRegistry() override;
  MemoryRegistry(const MemoryRegistry&) = delete;
  MemoryRegistry& operator=(const MemoryRegistry&) = delete;

  RegStatus Open(Hive hive, std::wstring_view path, std::uint32_t access, RegKey& key) override;
  RegStatus Create(Hive hive, std::wstring_view path, std::uint32_t access, RegKey& key) override;
  RegStatus DeleteTree(Hive hive, std::wstring_view path) override;
  bool KeyExists(Hive hive, std::wstring_view path) override;

  void InjectFault(Hive hive, std::wstring_view path, Fault fault);
  void ClearFaults();

  // Calls of Open, Create and KeyExists (each one key open on Windows), successful or not.
  std::uint64_t OpenCount() const;
  // Changes made: keys created or deleted, values set or deleted.
  std::uint64_t WriteCount() const;
  // Keys opened and not closed yet: a test can check that every key was closed.
  std::size_t OpenHandleCount() const;
  void ResetCounters();

  // Paths more than this many keys deep are refused with kInvalidParameter (the Windows limit).
  static constexpr std::size_t kMaxDepth = 512;

  struct State;  // shared with the open keys, which may outlive a call

 private:
  std::shared_ptr<State> state_;
};

}  // namespace tavrel
