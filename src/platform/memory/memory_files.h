#pragma once
// Files and folders held in memory, named by Windows paths (case-insensitive, either
// separator), with faults a test can inject.
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace tavrel {

class MemoryFiles {
 public:
  bool FileExists(std::wstring_view path) const;
  // Drives ("C:") and shares always exist.
  bool DirectoryExists(std::wstring_view path) const;
  // Creates the folder and its missing parents. Fails when a part is a file or a folder
  // to be made lies at or below a path given to FailCreateDirectory; folders made before
  // the failure stay, as on Windows.
  bool CreateDirectories(std::wstring_view path);
  // Fails for a missing file, a folder, or a path given to FailDelete.
  bool DeleteFile(std::wstring_view path);
  // Replaces the file. Fails when its folder is missing, the path is a folder, or the
  // path was given to FailWrite.
  bool WriteFile(std::wstring_view path, const std::vector<std::uint8_t>& bytes);
  std::optional<std::vector<std::uint8_t>> ReadFile(std::wstring_view path) const;

  // Test set-up: puts the file there with its folders, whatever faults are injected.
  void PutFile(std::wstring_view path, std::vector<std::uint8_t> bytes = {});
  void PutDirectory(std::wstring_view path);

  void FailCreateDirectory(std::wstring_view path);
  void FailWrite(std::wstring_view path);
  void FailDelete(std::wstring_view path);
  void ClearFaults();

  // Every file's path as first written, ordered by its key.
  std::vector<std::wstring> FilePaths() const;
  // Every folder made by CreateDirectories or PutDirectory, ordered by its key.
  std::vector<std::wstring> DirectoryPaths() const;

 private:
  struct File {
    std::wstring path;
    std::vector<std::uint8_t> bytes;
  };
  bool ParentExists(const std::vector<std::wstring>& parts) const;
  bool CreationFails(const std::wstring& key) const;

  std::map<std::wstring, File> files_;              // by key
  std::map<std::wstring, std::wstring> folders_;    // key -> spelling
  std::set<std::wstring> failCreate_, failWrite_, failDelete_;
};

}  // namespace tavrel
