#pragma once
#include "platform/registry.h"

namespace tavrel {

// The registry port over advapi32. Status codes are the Win32 error numbers the calls return.
class Win32Registry final : public Registry {
 public:
  RegStatus Open(Hive hive, std::wstring_view path, std::uint32_t access, RegKey& key) override;
  RegStatus Create(Hive hive, std::wstring_view path, std::uint32_t access, RegKey& key) override;
  RegStatus DeleteTree(Hive hive, std::wstring_view path) override;
  bool KeyExists(Hive hive, std::wstring_view path) override;
};

}  // namespace tavrel
