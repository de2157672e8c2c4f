/*
 * Runs the list command without a window. It picks a registry, either a memory registry filled
 * from the --reg files or the live one, and builds an AppContext from headless parts: a silent
 * prompter, a view that only keeps the status text, and an image list that only counts. It then
 * runs the same ReloadRegistry as the program, so the rows come out scanned and sorted exactly as
 * the main list would be. Finally it writes one TSV or JSONL line per row to out, and the status
 * text to err.
 */
#include "cli/list_command.h"

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "app/app_context.h"
#include "base/text.h"
#include "catalogue/reload.h"
#include "cli/row_format.h"
#include "platform/headless.h"
#include "platform/memory/memory_registry.h"
#include "platform/memory/memory_system.h"
#include "platform/regfile/reg_file.h"

namespace tavrel::cli {
namespace {

// tavrelc shows no pictures: images are counted, not kept.
class NoImages final : public IconList {
 public:
  void Reset(int) override { count_ = 0; }
  // A valid icon gets the count before adding as its index, so indices run 0, 1, 2, and so on. An
  // icon that tests false gets -1 and is not counted.
  int Add(const Icon& icon) override { return icon ? count_++ : -1; }
  int Count() const override { return count_; }

 private:
  int count_ = 0;
};

void WriteText(std::FILE* stream, std::wstring_view text) {
  const std::string bytes = ToUtf8(text);
  std::fwrite(bytes.data(), 1, bytes.size(), stream);
}

// Reads the file in 64 KiB chunks. When the open fails, bytes is left untouched and reason gets
// the strerror text. A read error also sets reason, but the bytes read so far stay in the vector.
bool ReadWholeFile(const std::wstring& name, std::vector<std::uint8_t>& bytes, std::wstring& reason) {
#ifdef _WIN32
  std::FILE* file = _wfopen(name.c_str(), L"rb");
#else
  std::FILE* file = std::fopen(ToUtf8(name).c_str(), "rb");
#endif
  if (file == nullptr) {
    reason = FromUtf8(std::strerror(errno));
    return false;
  }
  bytes.clear();
  std::uint8_t buffer[65536];
  std::size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) bytes.insert(bytes.end(), buffer, buffer + n);
  const bool failed = std::ferror(file) != 0;
  if (failed) reason = FromUtf8(std::strerror(errno));
  std::fclose(file);
  return !failed;
}

// Loads the files in order, as regedit would import them one after the other.
bool LoadRegFiles(const std::vector<std::wstring>& names, Registry& registry, std::FILE* err) {
  // The first file that cannot be read, parsed or applied stops the loop, and later files are not
  // looked at. Its message has the form "name:line: reason".
  for (const auto& name : names) {
    std::vector<std::uint8_t> bytes;
    std::wstring reason;
    if (!ReadWholeFile(name, bytes, reason)) {
      WriteText(err, name + L": 読み込めません: " + reason + L"\n");
      return false;
    }
    RegFile file;
    const RegFileStatus parsed = ParseRegFile(bytes, file);
    if (!parsed.ok()) {
      WriteText(err, name + L":" + ToWide(parsed.line) + L": " + parsed.reason + L"\n");
      return false;
    }
    const RegFileStatus applied = ApplyRegFile(file, registry);
    if (!applied.ok()) {
      std::wstring where = name;
      // An apply error adds a line number only when it is positive.
      if (applied.line > 0) where += L":" + ToWide(applied.line);
      WriteText(err, where + L": " + applied.reason + L"\n");
      return false;
    }
  }
  return true;
}

}  // namespace

// With --reg files given, the live registry is ignored even when there is one, and the scan runs
// on the memory registry alone.
int RunList(const ListOptions& options, const LivePlatform& live, const TextCompare& text, std::FILE* out,
            std::FILE* err) {
  MemoryRegistry offlineRegistry;
  MemorySystem offlineSystem;
  Registry* registry = live.registry;
  System* system = live.system;
  if (!options.regFiles.empty()) {
    if (!LoadRegFiles(options.regFiles, offlineRegistry, err)) return 1;
    // An export is scanned as it stands, not against this machine's files.
    registry = &offlineRegistry;
    system = &offlineSystem;
  } else if (registry == nullptr || system == nullptr) {
    WriteText(err, L"tavrelc: このシステムにはレジストリがありません. --reg で .reg ファイルを指定してください.\n");
    WriteText(err, FromUtf8(kListUsage));
    return 2;
  }

  SilentPrompter prompter;
  StatusOnlyView view;
  NoImages icons;
  AssociationList rows;
  Settings settings;
  // With showIcons off, the list gets an icon width of 0, and NoImages only counts what the scan
  // adds.
  settings.showIcons = false;
  settings.readScope = options.scope;
  AppContext ctx{*registry, *system, prompter, text, view, icons, rows, settings};
  ReloadRegistry(ctx);

  std::string output;
  // Rows are in ReloadRegistry's order, sorted by extension. The whole output is built first and
  // then written with a single call.
  for (const auto& row : rows.Rows()) {
    output += options.format == ListFormat::Jsonl ? FormatJsonlLine(row) : FormatTsvLine(row);
  }
  std::fwrite(output.data(), 1, output.size(), out);
  std::fflush(out);
  WriteText(err, view.Status() + L"\n");
  return 0;
}

}  // namespace tavrel::cli
