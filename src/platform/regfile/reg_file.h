#pragma once
// The regedit file format (.reg): one model, one reader, one writer.
//
// Reading accepts "Windows Registry Editor Version 5.00" and "REGEDIT4" files, as UTF-16LE
// with a byte-order mark or UTF-8 with or without one; lines end in CR LF or LF. Lines:
//   [HKEY_...\path]       a key block: create the key, then set the values below
//   [-HKEY_...\path]      delete the key with its subkeys (values under it are ignored)
//   @=... / "name"=...    a value of the current key: "text", dword:1a2b, hex:00,ff,
//                         hex(N):.. with "\" continuation lines, or - to delete the value
//   ; comment, blank lines
// Inside quoted names and strings \\ is a backslash and \" a double quote; any other
// backslash is kept as it stands. Hive names may be long (HKEY_CURRENT_USER) or short
// (HKCU); key paths are stored without doubled or outer backslashes. In REGEDIT4 files
// the bytes of hex(1), hex(2) and hex(7) are 8-bit text (taken as UTF-8) and are widened
// to UTF-16LE, as regedit does when it imports them.
// Malformed input gives a status with the 1-based line number and a reason; nothing throws.
//
// Writing gives regedit's 5.00 export form: UTF-16LE with a byte-order mark, CR LF after
// every line, a blank line after the header and after every key block; REG_SZ as "text"
// (or hex(1): when the bytes are not one plain NUL-terminated line of text, so nothing is
// lost), REG_DWORD as dword:xxxxxxxx, REG_BINARY as hex:, every other type (REG_EXPAND_SZ
// included) as hex(N):, wrapped at 80 columns like regedit.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/reg_value.h"
#include "platform/registry.h"

namespace tavrel {

inline constexpr std::wstring_view kRegFileHeader = L"Windows Registry Editor Version 5.00";
inline constexpr std::wstring_view kRegFileHeader4 = L"REGEDIT4";

// One value line of a key block.
struct RegFileValue {
  std::wstring name;    // empty: the default value, written @
  bool remove = false;  // "name"=-
  RegValue value;       // unused when remove is set

  friend bool operator==(const RegFileValue&, const RegFileValue&) = default;
};

// One key line with its value lines.
struct RegFileKey {
  Hive hive = Hive::CurrentUser;
  std::wstring path;    // relative to the hive, single backslashes; empty: the hive's root
  bool remove = false;  // [-...]: a key deletion, which has no values
  std::vector<RegFileValue> values;

  // "HKEY_CURRENT_USER\Software\X", as the key line writes it.
  std::wstring FullPath() const;
  RegFileKey& Set(std::wstring_view name, RegValue value);
  RegFileKey& Remove(std::wstring_view name);

  friend bool operator==(const RegFileKey&, const RegFileKey&) = default;
};

enum class RegFileFormat { Version5, Regedit4 };

struct RegFile {
  RegFileFormat format = RegFileFormat::Version5;  // of the text read; writing always gives 5.00
  std::vector<RegFileKey> keys;

  RegFileKey& AddKey(Hive hive, std::wstring_view path);
  void RemoveKey(Hive hive, std::wstring_view path);
};

struct [[nodiscard]] RegFileStatus {
  int line = 0;         // 1-based line of a parse error; 0 when no line is concerned
  std::wstring reason;  // what went wrong, for people; empty on success
  RegStatus registry;   // the registry's error when applying or exporting failed

  bool ok() const { return reason.empty(); }
  explicit operator bool() const { return ok(); }
};

// Reading. The file is left empty on failure.
RegFileStatus ParseRegFile(std::span<const std::uint8_t> bytes, RegFile& file);
RegFileStatus ParseRegText(std::wstring_view text, RegFile& file);

// Writing.
std::wstring FormatRegText(const RegFile& file);             // lines each ending in CR LF
std::vector<std::uint8_t> WriteRegFile(const RegFile& file);  // FF FE + UTF-16LE of that text
// The value part of one value line ("text", dword:..., hex...:...), as the writer puts it
// after "name"=; continuation lines are joined with "\" CR LF and two blanks.
std::wstring FormatRegValueData(std::wstring_view name, const RegFileValue& value);
// Lines already built (a registry script): FF FE + UTF-16LE, CR LF after every line.
std::vector<std::uint8_t> EncodeRegLines(const std::vector<std::wstring>& lines);

// Carries the file out as "regedit /s" does: blocks in order, keys under HKEY_CLASSES_ROOT
// through the registry's merged view; deleting a missing key or value is no error; after a
// failure the rest still runs, and the first failure is returned (reason names the key).
RegFileStatus ApplyRegFile(const RegFile& file, Registry& registry);
// Appends the key, its values and all keys below it, in the registry's enumeration order
// (each key before its subkeys), as "regedit /e" exports them. A missing key: kNotFound.
RegFileStatus ExportRegTree(Registry& registry, Hive hive, std::wstring_view path, RegFile& file);
// For tests and fixtures: parses .reg text, with or without the header line, and applies
// it. Line numbers count the lines of the text given.
RegFileStatus LoadRegText(Registry& registry, std::wstring_view text);

}  // namespace tavrel
