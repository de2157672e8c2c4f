/*
 * Provides names unique to each run, plus scratch places that clean up after themselves.
 * ScratchFolder makes a folder under the temp path and removes its whole tree on destruction.
 * ScratchKey creates a unique key under a shared parent and, on destruction, deletes that key and
 * then the parent once nothing else is left in it. UniqueName joins the process id, the tick count
 * and a counter shared across the process.
 */
#include "win/support/win_scratch.h"

#include <atomic>

namespace tavrel::test {

std::wstring UniqueName(const std::wstring& prefix) {
  // The atomic counter keeps two calls within the same tick distinct, even across threads.
  static std::atomic<unsigned> counter{0};
  return prefix + std::to_wstring(GetCurrentProcessId()) + L"_" + std::to_wstring(GetTickCount64()) + L"_" +
         std::to_wstring(counter++);
}

bool RemoveFolderTree(const std::wstring& path) {
  WIN32_FIND_DATAW found;
  const HANDLE search = FindFirstFileW((path + L"\\*").c_str(), &found);
  if (search != INVALID_HANDLE_VALUE) {
    do {
      const std::wstring name = found.cFileName;
      if (name == L"." || name == L"..") continue;
      const std::wstring full = path + L"\\" + name;
      if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        RemoveFolderTree(full);
      } else {
        // Clearing attributes lets DeleteFileW remove read-only files.
        SetFileAttributesW(full.c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileW(full.c_str());
      }
    } while (FindNextFileW(search, &found));
    FindClose(search);
  }
  // True when the folder was removed or was already absent.
  return RemoveDirectoryW(path.c_str()) || GetFileAttributesW(path.c_str()) == INVALID_FILE_ATTRIBUTES;
}

ScratchFolder::ScratchFolder() {
  wchar_t temp[MAX_PATH + 1] = {};
  GetTempPathW(MAX_PATH + 1, temp);
  std::wstring base = temp;
  while (!base.empty() && base.back() == L'\\') base.pop_back();
  path_ = base + L"\\" + UniqueName(L"tavrel_");
  CreateDirectoryW(path_.c_str(), nullptr);
}

ScratchFolder::~ScratchFolder() { RemoveFolderTree(path_); }

ScratchKey::ScratchKey(Registry& registry, Hive hive, const std::wstring& parent)
    : registry_(registry), hive_(hive), parent_(parent), path_(JoinKeyPath(parent, UniqueName(L"run_"))) {
  RegKey key;
  // An empty path marks a failed create, so the destructor then does nothing.
  if (!registry_.Create(hive_, path_, kKeyAllAccess, key).ok()) path_.clear();
}

ScratchKey::~ScratchKey() {
  if (path_.empty()) return;
  (void)registry_.DeleteTree(hive_, path_);
  // The shared parent goes too once no other run uses it.
  RegKey parent;
  // The parent is deleted only when no subkeys and no values remain. It is closed first so the
  // delete does not act on an open handle.
  if (registry_.Open(hive_, parent_, kKeyRead, parent).ok() && parent.Info().subkeys == 0 &&
      parent.Info().values == 0) {
    parent.Close();
    (void)registry_.DeleteTree(hive_, parent_);
  }
}

}  // namespace tavrel::test
