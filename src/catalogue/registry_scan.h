#pragma once
// The scan that fills the row model from the registry: per-user UserChoice keys first,
// then the extensions of the per-user and the all-users classes hive, then (by ReadScope)
// the file types no extension row shows. Every row is appended; the caller sorts.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/name_set.h"
#include "catalogue/program_icon.h"
#include "catalogue/type_readers.h"
#include "platform/registry.h"

namespace tavrel {

struct AppContext;

// The working state of one scan.
struct ScanState {
  explicit ScanState(const TextCompare& text) : seenExtensions(text), seenTypes(text), icons(text) {}

  NameSet seenExtensions;  // extensions given a row, or claimed by a UserChoice
  NameSet seenTypes;       // file types that need no row of their own
  // The subkey names of each hive's Software\Classes, in enumeration order, by scope code.
  std::array<std::vector<std::wstring>, 3> hiveKeyNames;
  int extensionRowCount = 0;
  int fileTypeRowCount = 0;
  IconCache icons;  // images of this scan, by file and icon index
  IndirectStringCache descriptions;  // FriendlyTypeName sources resolved in this scan
};

// The hive whose Software\Classes holds keys of this scope: HKCU for 2, HKLM otherwise.
Hive HiveOfScope(int scope);

// The status text after a scan with these counts.
std::wstring ScanStatusText(int fileTypeRowCount, int extensionRowCount);

// Scans everything into ctx.rows (appending) and shows the status text with the counts.
void ScanRegistry(AppContext& ctx);

void ScanUserChoices(AppContext& ctx, ScanState& state);
void AddUserChoiceRow(AppContext& ctx, ScanState& state, std::wstring_view extension, std::wstring_view progId);
void ScanExtensions(AppContext& ctx, ScanState& state, Hive hive, int scope);
void ReadExtensionKey(AppContext& ctx, ScanState& state, Hive hive, std::wstring_view extension, int scope);
void AddExtensionRow(AppContext& ctx, ScanState& state, std::wstring_view extension, std::wstring_view fileType,
                     int scope);
void ScanFileTypes(AppContext& ctx, ScanState& state, Hive hive, int scope);
void AddFileTypeRow(AppContext& ctx, ScanState& state, Hive hive, std::wstring_view name, int scope);

}  // namespace tavrel
