#pragma once
// Scratch places for tests against the real system: a registry key under HKCU and a folder
// under %TEMP%, each with a name no other run uses, removed again at the end.
#include "platform/win32/win_api.h"

#include <string>

#include "platform/registry.h"

namespace tavrel::test {

// A name unique to this process and call: "<prefix><pid>_<ticks>_<n>".
std::wstring UniqueName(const std::wstring& prefix);

// Deletes a folder and everything in it; true when it is gone.
bool RemoveFolderTree(const std::wstring& path);

class ScratchFolder {
 public:
  ScratchFolder();
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::wstring& path() const { return path_; }
  std::wstring operator/(const std::wstring& name) const { return path_ + L"\\" + name; }

 private:
  std::wstring path_;
};

class ScratchKey {
 public:
  // hive\<parent>\<unique>; created at once.
  ScratchKey(Registry& registry, Hive hive, const std::wstring& parent);
  ~ScratchKey();
  ScratchKey(const ScratchKey&) = delete;
  ScratchKey& operator=(const ScratchKey&) = delete;

  Hive hive() const { return hive_; }
  const std::wstring& path() const { return path_; }
  std::wstring operator/(const std::wstring& name) const { return JoinKeyPath(path_, name); }

 private:
  Registry& registry_;
  Hive hive_;
  std::wstring parent_;
  std::wstring path_;
};

}  // namespace tavrel::test
