/*
 * Models a file system as two maps keyed by the upper-cased normalized path: one of files with
 * their spelling and bytes, one of folders mapping key to spelling, plus three sets of injected
 * fault keys. Each public operation splits the path into parts, checks roots, parents, faults and
 * clashes between file and folder keys, then changes the maps. The Put methods skip every fault
 * and parent check, for test set-up.
 */
#include "platform/memory/memory_files.h"

#include "base/text.h"
#include "platform/memory/memory_paths.h"

namespace tavrel {
namespace {

std::wstring Join(const std::vector<std::wstring>& parts, std::size_t count) {
  std::wstring out;
  for (std::size_t i = 0; i < count; ++i) {
    if (i > 0) out += L'\\';
    out += parts[i];
  }
  return out;
}

// True when key names the folder `ancestor` or something inside it.
bool IsAtOrBelow(const std::wstring& key, const std::wstring& ancestor) {
  // The character after the prefix must be a backslash, so a fault on "C:\A" covers "C:\A\B" but
  // not "C:\AB".
  if (key.size() < ancestor.size() || key.compare(0, ancestor.size(), ancestor) != 0) return false;
  return key.size() == ancestor.size() || key[ancestor.size()] == L'\\';
}

}  // namespace

bool MemoryFiles::FileExists(std::wstring_view path) const { return files_.count(WindowsPathKey(path)) > 0; }

bool MemoryFiles::DirectoryExists(std::wstring_view path) const {
  const auto parts = SplitWindowsPath(path);
  if (parts.empty()) return false;
  // A lone drive or share root exists without being recorded in folders_.
  if (parts.size() == 1 && IsWindowsPathRoot(parts[0])) return true;
  return folders_.count(UpperCase(Join(parts, parts.size()))) > 0;
}

bool MemoryFiles::ParentExists(const std::vector<std::wstring>& parts) const {
  if (parts.size() <= 1) return true;  // a bare name lives in the current folder
  // A file directly under a root, as parts {"C:", "x.txt"}, has a parent that always exists.
  if (parts.size() == 2 && IsWindowsPathRoot(parts[0])) return true;
  return folders_.count(UpperCase(Join(parts, parts.size() - 1))) > 0;
}

bool MemoryFiles::CreationFails(const std::wstring& key) const {
  for (const auto& bad : failCreate_) {
    if (IsAtOrBelow(key, bad)) return true;
  }
  return false;
}

bool MemoryFiles::CreateDirectories(std::wstring_view path) {
  const auto parts = SplitWindowsPath(path);
  if (parts.empty()) return false;
  // Roots are never stored, so the walk starts one part below the root: for "C:\a\b" it visits
  // "C:\a" and then "C:\a\b".
  const std::size_t first = IsWindowsPathRoot(parts[0]) ? 1 : 0;
  for (std::size_t n = first + 1; n <= parts.size(); ++n) {
    const std::wstring spelled = Join(parts, n);
    const std::wstring key = UpperCase(spelled);
    // A file anywhere along the prefixes stops creation; folders made on earlier steps are kept.
    if (files_.count(key) > 0) return false;
    if (folders_.count(key) > 0) continue;
    if (CreationFails(key)) return false;
    folders_.emplace(key, spelled);
  }
  return true;
}

bool MemoryFiles::DeleteFile(std::wstring_view path) {
  const std::wstring key = WindowsPathKey(path);
  if (failDelete_.count(key) > 0) return false;
  // Folders are only in folders_, so a folder path finds nothing here and the call returns false.
  return files_.erase(key) > 0;
}

bool MemoryFiles::WriteFile(std::wstring_view path, const std::vector<std::uint8_t>& bytes) {
  const auto parts = SplitWindowsPath(path);
  if (parts.empty()) return false;
  const std::wstring spelled = Join(parts, parts.size());
  const std::wstring key = UpperCase(spelled);
  // The key equals WindowsPathKey of the path, since both join the same parts and upper-case them.
  if (failWrite_.count(key) > 0 || folders_.count(key) > 0 || !ParentExists(parts)) return false;
  // A bare drive or share path cannot be written as a file.
  if (parts.size() == 1 && IsWindowsPathRoot(parts[0])) return false;
  auto it = files_.find(key);
  if (it == files_.end()) {
    files_.emplace(key, File{spelled, bytes});
  } else {
    it->second.bytes = bytes;  // an overwritten file keeps its name's spelling
  }
  return true;
}

std::optional<std::vector<std::uint8_t>> MemoryFiles::ReadFile(std::wstring_view path) const {
  const auto it = files_.find(WindowsPathKey(path));
  if (it == files_.end()) return std::nullopt;
  return it->second.bytes;
}

void MemoryFiles::PutDirectory(std::wstring_view path) {
  const auto parts = SplitWindowsPath(path);
  // An empty path gives no parts and the loop makes nothing.
  const std::size_t first = !parts.empty() && IsWindowsPathRoot(parts[0]) ? 1 : 0;
  for (std::size_t n = first + 1; n <= parts.size(); ++n) {
    const std::wstring spelled = Join(parts, n);
    folders_.emplace(UpperCase(spelled), spelled);
  }
}

void MemoryFiles::PutFile(std::wstring_view path, std::vector<std::uint8_t> bytes) {
  auto parts = SplitWindowsPath(path);
  if (parts.empty()) return;
  // The parent folders are recorded so that later WriteFile calls next to this file find their
  // parent.
  if (parts.size() > 1) PutDirectory(Join(parts, parts.size() - 1));
  const std::wstring spelled = Join(parts, parts.size());
  // Unlike WriteFile, this replaces the stored spelling as well as the bytes.
  files_[UpperCase(spelled)] = File{spelled, std::move(bytes)};
}

// Fault keys are normalized like lookups, so "c:/A/./b" and "C:\a\B" name the same fault.
void MemoryFiles::FailCreateDirectory(std::wstring_view path) { failCreate_.insert(WindowsPathKey(path)); }
void MemoryFiles::FailWrite(std::wstring_view path) { failWrite_.insert(WindowsPathKey(path)); }
void MemoryFiles::FailDelete(std::wstring_view path) { failDelete_.insert(WindowsPathKey(path)); }

void MemoryFiles::ClearFaults() {
  failCreate_.clear();
  failWrite_.clear();
  failDelete_.clear();
}

std::vector<std::wstring> MemoryFiles::FilePaths() const {
  std::vector<std::wstring> out;
  for (const auto& [key, file] : files_) out.push_back(file.path);
  return out;
}

std::vector<std::wstring> MemoryFiles::DirectoryPaths() const {
  std::vector<std::wstring> out;
  for (const auto& [key, spelled] : folders_) out.push_back(spelled);
  return out;
}

}  // namespace tavrel
